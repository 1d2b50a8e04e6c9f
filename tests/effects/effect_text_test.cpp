// The effect group's text form and the preset file written from it.
#include "effects/objects/effect_group_text.h"

#include <gtest/gtest.h>

#include "effects/objects/effect_obj.h"
#include "document/document_fixture.h"
#include "effects/objects/effect_preset_writer.h"
#include "effects/raster/shading_effect.h"
#include "effects/vector/outline_effect.h"
#include "foundation/document_lock.h"
#include "platform/jpeg_codec.h"
#include "resources/effect_presets/effect_preset_file.h"

namespace zn {
namespace {

// A template group: a drop shadow (behind) and an outline of distance 3.
TRef<TznEffectGroup> Template() {
  auto group = MakeRef<TznEffectGroup>();
  group->AddChild(TznEffectObj::Create(kEffectDropShadow, nullptr).Detach(), -1, false);
  TRef<TznEffectObj> outline = TznEffectObj::Create(kEffectOutline, nullptr);
  // The distance is set while outline still points to the object, because Detach below hands it to
  // the group. A value other than the default lets the loading test tell a restored slot from a
  // freshly created effect.
  outline->GetEngine()->SetFloat(TGeoOutlineEffect::kSlotDistance, 3);
  group->AddChild(outline.Detach(), -1, false);
  return group;
}

TEST(EffectGroupText, SavesOneCommentAndRecordPerEffectInChildOrder) {
  const TRef<TznEffectGroup> group = Template();
  const std::vector<std::string> lines = SaveEffectGroupToText(*group);
  // The checks below index from both ends of the list, so a result that is too short has to stop
  // the test here.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines.front(), "~BeginEffectGroupData");
  EXPECT_EQ(lines[lines.size() - 2], "~EndEffectGroupData");
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[1].rfind("~FillPosInfo=<$", 0), 0u);
  std::vector<std::string> effects;
  // Only the first eight characters of comment and record lines are kept, enough for "//fxDrop"
  // and for "~FxData=". The resulting list proves the pairing and the order of the effects without
  // depending on the slot values.
  for (const std::string& line : lines)
    if (line.rfind("//", 0) == 0 || line.rfind("~FxData=", 0) == 0) effects.push_back(line.substr(0, 8));
  EXPECT_EQ(effects, (std::vector<std::string>{"//fxDrop", "~FxData=", "//fxOutl", "~FxData="}));
  // The outline's record: kind 1, relative units, size reference 1, slots.
  const std::string& record = lines[lines.size() - 3];
  // Ten characters of prefix and 18 hex digits make up the 28. The digits are little-endian:
  // 01000000 is kind 1, 01 the relative flag and 0000803F the float 1.0 (0x3F800000).
  EXPECT_EQ(record.substr(0, 28), "~FxData=<$01000000010000803F");
  group->ClearChildren();
}

TEST(EffectGroupText, LoadsTheEffectsBackSkippingCommentsAndStrayLines) {
  const TRef<TznEffectGroup> group = Template();
  // Both lines stand before the begin marker, so the record among them must not count as an
  // effect.
  std::vector<std::string> lines = {"~FxData=<$0100$>", "noise"};
  for (const std::string& line : SaveEffectGroupToText(*group)) lines.push_back(line);
  // After the two stray lines, the begin marker is at index 2 and the fill line at 3, so index 4
  // puts the damaged record inside the block, ahead of the first effect. Its single byte cannot
  // hold even the four-byte kind, yet the two good effects must still load.
  lines.insert(lines.begin() + 4, "~FxData=<$FF$>");  // damaged: skipped
  TGroupAttrs attrs;
  const TRef<TznEffectGroup> back = LoadEffectGroupFromText(lines, attrs);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->GetChildCount(), 2);
  EXPECT_EQ(AsEffectObj(back->GetChildObj(0))->GetEffectKind(), kEffectDropShadow);
  TGeoEffect* outline = AsEffectObj(back->GetChildObj(1))->GetEngine();
  EXPECT_FLOAT_EQ(outline->GetFloat(TGeoOutlineEffect::kSlotDistance), 3);
  EXPECT_EQ(attrs.FillRef, -1);
  // A block without effects gives a null group rather than an empty one, so callers have to test
  // the result.
  EXPECT_FALSE(LoadEffectGroupFromText({"~BeginEffectGroupData", "~EndEffectGroupData", ""}, attrs));
  EXPECT_FALSE(LoadEffectGroupFromText({"~BeginEffectGroupData"}, attrs));
  back->ClearChildren();
  group->ClearChildren();
}

// A shading's textures leave the document as the library items they came
// from, so that another document (or a preset) can take them in; a
// texture of no library item keeps its reference, a non-texture none.
using EffectGroupTextures = zn::test::DocumentFixture;
TEST_F(EffectGroupTextures, AShadingNamesItsTexturesByTheirLibraryItems) {
  const int32_t library = AddTexture(document, zn::test::MemoryTexture(4, 4, 0xFF808080, 57));
  const int32_t ownPicture = AddTexture(document, zn::test::MemoryTexture(4, 4, 0xFF404040, 0));
  struct TCase {
    int32_t Ref, Written;
  };
  // Traced by case: the texture of library item 57 is written as the bare 57; the document's own
  // picture keeps its whole reference, flag included; 42 has no texture flag and passes through
  // unchanged; 0x10FF0000 is no texture and becomes -1.
  for (const TCase& c : {TCase{kTextureFillRef | library, 57}, TCase{kTextureFillRef | ownPicture, kTextureFillRef | ownPicture},
                         TCase{42, 42}, TCase{0x10FF0000, -1}}) {
    SCOPED_TRACE(c.Ref);
    auto group = MakeRef<TznEffectGroup>();
    TRef<TznEffectObj> shading = TznEffectObj::Create(kEffectShading, nullptr);
    // Fetched before Detach gives the object to the group; the last check of the round still reads
    // the original slot through this reference.
    TGeoEffect& engine = *shading->GetEngine();
    engine.SetBool(TGeoTintMapEffect::kSlotBump, true);
    engine.SetInt(TGeoTintMapEffect::kSlotBumpTexture, c.Ref);
    group->AddChild(shading.Detach(), -1, false);
    // A second reference is made and detached for the document, so group stays usable here. The
    // save gets only the group, and its place under the document ties the texture references to
    // that document's textures.
    document->AddChild(TRef<TznEffectGroup>(group).Detach(), -1, false);
    TGroupAttrs attrs;
    const TRef<TznEffectGroup> read = LoadEffectGroupFromText(SaveEffectGroupToText(*group), attrs);
    ASSERT_TRUE(read);
    auto* copy = dynamic_cast<TznEffectObj*>(read->GetChildObj(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEngine()->GetInt(TGeoTintMapEffect::kSlotBumpTexture), c.Written);
    // The document's own effect is left as it was.
    EXPECT_EQ(engine.GetInt(TGeoTintMapEffect::kSlotBumpTexture), c.Ref);
    read->ClearChildren();
    group->ClearChildren();
    // The next case starts without this round's group in the document.
    document->ClearChildren();
  }
}

TEST(EffectPresetWriter, FileLaysOutPreviewThumbnailAndText) {
  // This test has no document fixture, so it sets up the lock itself for the time the writer runs.
  // Reading the file back happens after the lock is freed.
  CreateDocumentLock();
  const TRef<TznEffectGroup> group = Template();
  const std::string file = SaveEffectPreset(*group, {0, 0, 150, 100});
  FreeDocumentLock();
  const std::optional<TEffectPresetTrailer> trailer = ReadEffectTrailer(file);
  ASSERT_TRUE(trailer);
  EXPECT_EQ(trailer->PreviewOffset, 0);
  // The parts are separated by fixed gaps: 19 bytes after the preview, 17 after the thumbnail.
  // With a preview of 1000 bytes and a thumbnail of 200, the thumbnail starts at 1019 and the text
  // at 1236.
  EXPECT_EQ(trailer->ThumbnailOffset, trailer->PreviewLength + 19);
  EXPECT_EQ(trailer->TextOffset, trailer->ThumbnailOffset + trailer->ThumbnailLength + 17);
  // After the text come 10 and then 32 more bytes up to the end of the file. Widening the first
  // term makes the whole sum 64-bit.
  EXPECT_EQ(static_cast<int64_t>(file.size()), int64_t{trailer->TextOffset} + trailer->TextLength + 10 + 32);
  // The file opens as the 450 x 300 preview.
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  std::string error;
  // The decoder is given the whole file, so the preview has to come first and the bytes behind it
  // must not disturb decoding. Its 450 x 300 pixels are three times the 150 x 100 rectangle passed
  // to the writer.
  ASSERT_TRUE(DecodeJpeg(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 1 << 20, pixels, width, height,
                         error));
  EXPECT_EQ(width, 450);
  EXPECT_EQ(height, 300);
  const std::vector<std::string> lines = EffectTextLines(file, *trailer);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "~BeginEffectGroupData");
  TGroupAttrs attrs;
  // The embedded text is in the same form as SaveEffectGroupToText gives, so the ordinary loader
  // must get both template effects back from it.
  const TRef<TznEffectGroup> back = LoadEffectGroupFromText(lines, attrs);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetChildCount(), 2);
  back->ClearChildren();
  group->ClearChildren();
}

}  // namespace
}  // namespace zn
