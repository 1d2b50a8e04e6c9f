/*
 * Checks preset files, from their bytes on disk to the pictures drawn from them. A preset file
 * ends in a fixed-size trailer that locates its preview, thumbnail and text; loading needs the
 * trailer, while pictures and text are read when asked for. The server turns an index list into
 * palettes of such presets and offers the selected palette as its choices. The start-up test joins
 * index file, server, property registry and painter, and compares drawn pixels. The tests write
 * their files to temporary folders, and damaged files are made by overwriting trailer fields of a
 * good one.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/resources/global_server_registry.h"
#include "platform/jpeg_codec.h"
#include "resources/effect_presets/effect_painter.h"
#include "resources/effect_presets/effect_server.h"
#include "resources/effect_presets/effect_startup.h"
#include "resources/fake_prop_registry.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TFakePropRegistry;

// Encodes a picture of one ARGB colour at quality 90. JPEG is lossy, so the tests compare decoded
// colours with thresholds and not exact values.
std::string Jpeg(int32_t width, int32_t height, uint32_t color) {
  const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), color);
  std::string out;
  EXPECT_TRUE(EncodeJpeg(pixels.data(), width, height, 90, out));
  return out;
}

const std::vector<std::string> kText = {"<TEffectGroup>", "Outline 2.5", "</TEffectGroup>"};

// The preview is blue, 45 by 30, and the thumbnail red, 15 by 10, so a test can tell by size or
// colour which picture it was given.
std::string PresetBytes() { return EncodeEffectPresetFile(Jpeg(45, 30, 0xFF0000FF), Jpeg(15, 10, 0xFFFF0000), kText); }

// Overwrites one 32-bit trailer field, counted from 0, in little-endian order. The trailer is 32
// bytes long, so field 7 covers the last four bytes of the file, and 0x12345678 is written as 78
// 56 34 12.
std::string Patched(std::string bytes, int field, int32_t value) {
  const size_t at = bytes.size() - TEffectPresetTrailer::kStoredSize + 4 * static_cast<size_t>(field);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

TEST(EffectPresetFile, ReadsTrailerPicturesAndText) {
  test::TTempFolder folder;
  test::WriteTextFile(folder / "Glow Blue.fxp", PresetBytes());
  const TRef<TFileEffect> preset = TFileEffect::LoadFromFile(folder / "Glow Blue.fxp");
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->Trailer.Magic, kEffectPresetMagic);
  EXPECT_EQ(preset->Trailer.Version, 1);
  // The name is the file name without folder and extension.
  EXPECT_EQ(preset->GetName(), "Glow Blue");
  const std::unique_ptr<TBitmap32> preview = preset->LoadPreview();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->Width(), 45);
  EXPECT_EQ(preview->Height(), 30);
  const std::unique_ptr<TBitmap32> thumbnail = preset->LoadThumbnail();
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->Width(), 15);
  EXPECT_GT(thumbnail->Pixel(7, 5) >> 16 & 0xFF, 200u);  // red
  EXPECT_EQ(preset->ReadEffectText(), kText);

  const TRef<TFileEffect> copy = preset->Clone();
  // A clone refers to the same file and carries the same trailer, yet is an object of its own.
  EXPECT_TRUE(copy->SameFile(*preset));
  EXPECT_EQ(copy->Trailer, preset->Trailer);
  auto unnamed = MakeRef<TFileEffect>();
  // Two presets without a file do not count as the same file, although their paths are equally
  // empty.
  EXPECT_FALSE(unnamed->SameFile(*MakeRef<TFileEffect>()));
  EXPECT_EQ(unnamed->GetName(), "");
}

TEST(EffectPresetFile, RefusesFilesWithoutTrailer) {
  test::TTempFolder folder;
  const std::string good = PresetBytes();
  // A trailer takes 32 bytes, so the last 31 bytes of a good file are one too few. The second case
  // has the full length but fails on field 0, the magic number.
  const std::pair<const char*, std::string> cases[] = {
      {"shorter than a trailer", good.substr(good.size() - 31)},
      {"wrong magic", Patched(good, 0, 0x12345678)},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : cases) {
    test::WriteTextFile(folder / "p.fxp", bytes);
    EXPECT_FALSE(TFileEffect::LoadFromFile(folder / "p.fxp")) << name;
  }
  EXPECT_FALSE(TFileEffect::LoadFromFile(folder / "missing.fxp"));
  // A folder in place of a file must give no preset either.
  EXPECT_FALSE(TFileEffect::LoadFromFile(folder.Path()));
  // Only the trailer is needed.
  test::WriteTextFile(folder / "bare.fxp", good.substr(good.size() - 32));
  // The offsets in this trailer point at data that was cut away, and loading still succeeds
  // because it does not follow them.
  EXPECT_TRUE(TFileEffect::LoadFromFile(folder / "bare.fxp"));
}

TEST(EffectPresetFile, DamagedOffsetsGiveNothingOutsideTheFile) {
  test::TTempFolder folder;
  const std::string good = PresetBytes();
  struct TCase {
    const char* Name;
    int Field;
    int32_t Value;
    bool Thumbnail;
    size_t TextLines;
  };
  // Fields 4 and 5 are the thumbnail's offset and length, fields 6 and 7 those of the text. Damage
  // to one part must leave the other readable: a bad thumbnail still gives three text lines, and
  // bad text still gives the thumbnail.
  const TCase cases[] = {
      {"thumbnail past the end", 4, 0x7FFFFFF0, false, 3},
      {"negative thumbnail offset", 4, -5, false, 3},
      {"no thumbnail length", 5, 0, false, 3},
      {"negative thumbnail length", 5, -1, false, 3},
      {"text past the end", 6, 0x7FFFFFF0, true, 0},
      {"text longer than the file stops before the trailer", 7, 0x7FFFFFFF, true, 4},
  };
  for (const TCase& c : cases) {
    test::WriteTextFile(folder / "p.fxp", Patched(good, c.Field, c.Value));
    const TRef<TFileEffect> preset = TFileEffect::LoadFromFile(folder / "p.fxp");
    ASSERT_TRUE(preset) << c.Name;
    EXPECT_EQ(preset->LoadThumbnail() != nullptr, c.Thumbnail) << c.Name;
    // A text offset past the end gives a list with no lines, not a missing result; the assertion
    // below tells the two apart.
    const auto text = preset->ReadEffectText();
    ASSERT_TRUE(text) << c.Name;
    EXPECT_EQ(text->size(), c.TextLines) << c.Name;
    // The overlong length reads on past the three real lines and picks up one more that lies
    // before the trailer.
    if (c.TextLines == 4) {
      EXPECT_EQ(text->back(), "~fxgHeader") << c.Name;
    }
  }
  // A text length of 0 means that there is no text, so the result is missing rather than an empty
  // list.
  test::WriteTextFile(folder / "p.fxp", Patched(good, 7, 0));
  EXPECT_FALSE(TFileEffect::LoadFromFile(folder / "p.fxp")->ReadEffectText());
  // Pictures that are no JPEG.
  test::WriteTextFile(folder / "p.fxp", EncodeEffectPresetFile("not a jpeg", "nor this", kText));
  // The trailer is sound, so the preset loads; the failure shows up when a picture is decoded.
  const TRef<TFileEffect> broken = TFileEffect::LoadFromFile(folder / "p.fxp");
  EXPECT_FALSE(broken->LoadPreview());
  EXPECT_FALSE(broken->LoadThumbnail());
  // With the file gone the text can no longer be read, which shows that the preset goes back to
  // the disk for it and keeps no copy from loading.
  std::filesystem::remove(folder / "p.fxp");
  EXPECT_FALSE(broken->LoadPreview());
  EXPECT_FALSE(broken->ReadEffectText());
}

// Writes three good presets and one foreign file into the presets folder, and one good preset
// beside that folder. The server is declared after the folder, so its reference is released before
// the folder is removed.
class EffectServer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Glow.fxp", "Shadow.fxp", "Sub/Fire.fxp"})
      test::WriteTextFile(folder_ / (std::string("Presets/") + name), PresetBytes());
    test::WriteTextFile(folder_ / "Presets/Foreign.fxp", "no trailer here");
    test::WriteTextFile(folder_ / "Outside.fxp", PresetBytes());
  }
  void Load(const std::vector<std::string>& lines) { server_->LoadIndexList(folder_ / "Presets", &lines); }

  test::TTempFolder folder_;
  TRef<TGlobalEffectServer> server_ = MakeRef<TGlobalEffectServer>();
};

TEST_F(EffectServer, GroupsPresetsIntoPalettes) {
  // Entries before the first heading go to a palette named Default. The lone quote, the missing
  // file, the file without a trailer and the path that leaves the folder add nothing, so Default
  // keeps one preset. Outside.fxp is a good preset, so it is its place that rules it out. A
  // backslash in an entry works as a folder separator.
  Load({"\"Glow.fxp\"", "\"", "\"Missing.fxp\"", "\"Foreign.fxp\"", "\"../Outside.fxp\"", "[Shadows]",
        "\"Shadow.fxp\"", "\"Glow.fxp\"", "junk", "", "[Empty]", "[Fire]", "\"Sub\\Fire.fxp\""});
  ASSERT_EQ(server_->GetCategoryCount(), 4);
  const std::pair<const char*, size_t> palettes[] = {{"Default", 1}, {"Shadows", 2}, {"Empty", 0}, {"Fire", 1}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(server_->GetCategoryName(i), palettes[i].first);
    EXPECT_EQ(server_->GetPalette(i)->Presets.size(), palettes[i].second) << i;
    EXPECT_EQ(server_->GetPalette(i)->GetID(), i);
  }
  EXPECT_EQ(server_->GetCategoryName(4), "");
  EXPECT_EQ(server_->GetCategoryName(-1), "");
  // The same file in two palettes: two preset objects.
  EXPECT_NE(server_->GetPalette(0)->Presets[0].get(), server_->GetPalette(1)->Presets[1].get());
  EXPECT_TRUE(server_->GetPalette(0)->Presets[0]->SameFile(*server_->GetPalette(1)->Presets[1]));
  // Loading the list selects no palette, so there are no choices until a category is set.
  EXPECT_EQ(server_->GetCategoryIndex(), -1);
  EXPECT_EQ(server_->GetChoiceCount(), 0);
}

TEST_F(EffectServer, ShowsOnePaletteAsTheCatalogue) {
  Load({"[A]", "\"Glow.fxp\"", "\"Shadow.fxp\"", "[B]", "\"Glow.fxp\""});
  server_->SetCategoryIndex(0);
  ASSERT_EQ(server_->GetChoiceCount(), 2);
  EXPECT_EQ(server_->GetChoiceName(1), "Shadow");
  EXPECT_GT(server_->GetChoiceItem(0)->GetID(), 0);
  const int32_t changes = server_->GetChoiceChangeCount();
  server_->SetCategoryIndex(0);
  // Selecting the palette that is already shown must not count as a change of the choices.
  EXPECT_EQ(server_->GetChoiceChangeCount(), changes);
  // Applying a preset reads its text through the property's item ID.
  EXPECT_EQ(server_->ReadPresetText(server_->GetChoiceItem(1)->GetID()), kText);
  EXPECT_FALSE(server_->ReadPresetText(12345));
  server_->SetCategoryIndex(1);
  EXPECT_EQ(server_->GetChoiceCount(), 1);
  // An index without a palette is kept as given and leaves the catalogue empty.
  server_->SetCategoryIndex(7);
  EXPECT_EQ(server_->GetCategoryIndex(), 7);
  EXPECT_EQ(server_->GetChoiceCount(), 0);
  server_->ClearServer();
  EXPECT_EQ(server_->GetCategoryCount(), 0);
  EXPECT_EQ(server_->GetServerID(), 400);
}

TEST_F(EffectServer, StoredPresetsMatchByFileAndNameThemselves) {
  Load({"\"Glow.fxp\"", "\"Shadow.fxp\""});
  const TFileEffect& glow = *server_->GetPalette(0)->Presets[0];
  // The two items hold different clones of one preset, so their equality comes from the file and
  // not from the object.
  auto a = MakeRef<TStoredEffect>(glow.Clone());
  auto b = MakeRef<TStoredEffect>(glow.Clone());
  auto other = MakeRef<TStoredEffect>(server_->GetPalette(0)->Presets[1]);
  EXPECT_TRUE(a->Equals(*b));
  EXPECT_FALSE(a->Equals(*other));
  a->SetID(0x4000003);
  const TRef<TStorageItem> copy = a->MakeCopy();
  // Unlike the copy of a dash item, this copy keeps the ID.
  EXPECT_EQ(copy->GetID(), 0x4000003);
  EXPECT_TRUE(copy->Equals(*a));
  EXPECT_EQ(copy->GetName(), "Glow");
  auto unnamed = MakeRef<TStoredEffect>(MakeRef<TFileEffect>());
  unnamed->SetID(0x4000009);
  // Without a file name the item is named by its decimal ID: 0x4000009 = 67108864 + 9 = 67108873.
  EXPECT_EQ(unnamed->GetName(), "Effect #67108873");
  EXPECT_FALSE(unnamed->Equals(*MakeRef<TStoredEffect>(MakeRef<TFileEffect>())));
}

TEST_F(EffectServer, StartUpShowsTheFirstPaletteAndPainterDrawsThumbnails) {
  // The index file has CR LF line ends, which must not become part of the palette name or the file
  // name.
  test::WriteTextFile(folder_ / "effectlist.txt", "[Glows]\r\n\"Glow.fxp\"\r\n");
  TFakePropRegistry props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  const TRef<TGlobalEffectServer> server =
      InstallEffectServer(props, *servers, folder_ / "effectlist.txt", folder_ / "Presets");
  EXPECT_EQ(servers->FindServer(kEffectServerID).get(), static_cast<IGlobalServer*>(server.get()));
  EXPECT_EQ(server->GetCategoryIndex(), 0);
  EXPECT_EQ(server->GetChoiceCount(), 1);
  // The three numbers are the painter, the edit painter and the edit action. Painter 250 is the
  // one fetched from the registry below.
  EXPECT_EQ(props.Properties[100463], std::make_tuple(250, 0, 0));
  IDynamicPainter& painter = *props.Painters[250];
  EXPECT_EQ(painter.GetItemWidth(), 160);
  EXPECT_EQ(painter.GetItemHeight(), 155);
  EXPECT_EQ(painter.GetPreviewWidth(), 470);
  EXPECT_EQ(painter.GetColumns(), 3);
  EXPECT_EQ(dynamic_cast<ICategoryServer&>(painter).GetCategoryName(0), "Glows");

  QImage image(160, 155, QImage::Format_ARGB32);
  // Green appears in neither picture nor background, so a pixel the painter left out would show.
  image.fill(Qt::green);
  {
    // The block ends the painter before the pixels of the image are read.
    QPainter canvas(&image);
    painter.DrawItem(MakeChoiceRef(0), canvas, {0, 0, 160, 155}, false, false, false);
  }
  // The thumbnail is 15 by 10, so from (5, 5) it covers x 5 to 20 and y 5 to 15, with (10, 10)
  // inside it and (100, 60) well outside.
  EXPECT_GT(qRed(image.pixel(10, 10)), 200);  // the red thumbnail at (5, 5)
  EXPECT_LT(qGreen(image.pixel(10, 10)), 60);
  EXPECT_EQ(image.pixel(100, 60), 0xFFFFFFFFu);  // white around it
  QImage preview(470, 320, QImage::Format_ARGB32);
  preview.fill(Qt::green);
  {
    QPainter canvas(&preview);
    painter.DrawPreview(MakeChoiceRef(0), canvas, {0, 0, 470, 320});
  }
  // A 45 by 30 picture centred in 470 by 320 spans y 145 to 175, so (235, 160) is its middle.
  EXPECT_GT(qBlue(preview.pixel(235, 160)), 200);  // the blue preview, centred
  EXPECT_EQ(preview.pixel(5, 5), 0xFFFFFFFFu);
  servers->ClearServers();

  // Without an index list the server has no palettes.
  auto empty = MakeRef<TGlobalServerRegistry>();
  EXPECT_EQ(InstallEffectServer(props, *empty, folder_ / "none.txt", folder_ / "Presets")->GetCategoryCount(), 0);
  empty->ClearServers();
}

}  // namespace
}  // namespace zn
