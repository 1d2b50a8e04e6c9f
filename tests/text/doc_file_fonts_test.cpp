// The fonts' side of the document file on this host's fonts (DejaVu and
// Liberation, installed by bootstrap).
#include "text/doc_file_fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/stream/data_stream.h"
#include "text/font_obj_ttf.h"
#include "text/font_server.h"
#include "text/renamed_font.h"
#include "text/stored_font.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Each test gets its own server with the host's fonts loaded. The service reaches it through a raw
// pointer, so the server is declared first and outlives the service when the fixture is torn down.
class DocFileFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    server->LoadFonts();
    service.Fonts = server.get();
  }
  void TearDown() override { server->ClearServer(); }

  // A null item becomes an empty string, so the case tables can write "nothing found" as "".
  static std::string FaceOf(const TRef<TStorageItem>& item) { return item ? item->GetName() : std::string(); }

  TRef<TFontObjServer> server = MakeRef<TFontObjServer>();
  TDocFileFontService service;
};

TEST_F(DocFileFonts, MissingFontFromTheStoreIsRegisteredAndThenFound) {
  // The process ID keeps test runs that overlap out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("zn_doc_fonts_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "lib");
  fs::create_directories(root / "store");
  test::RenamedFontFile(root / "store", "DejaVu Sanq", "DejaVu Sanq.ttf");
  service.Storage = MakeRef<TFontStorage>((root / "lib").string(), (root / "store").string());
  ASSERT_TRUE(service.Storage->OpenIndex());
  // The index entry ties the face name to the file placed in the store above. It is added while
  // the index is open.
  service.Storage->SetEntry("DejaVu Sanq", "DejaVu Sanq.ttf", 0);
  service.Storage->CloseIndex();

  // The same lookup is made before and after the install, so only the install can explain the face
  // being found.
  EXPECT_EQ(service.FindInstalledFont("DejaVu Sanq", false), nullptr);
  EXPECT_FALSE(service.InstallMissingFont("Not Stored Face"));
  ASSERT_TRUE(service.InstallMissingFont("DejaVu Sanq"));
  const TRef<TStorageItem> found = service.FindInstalledFont("DejaVu Sanq", false);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetName(), "DejaVu Sanq");
  fs::remove_all(root);
}

TEST_F(DocFileFonts, CutNamesFindTheOnlyInstalledFaceThatBeginsWithThem) {
  const struct {
    const char* Name;
    bool AllowPrefix;
    const char* Found;
  } cases[] = {
      {"DejaVu Sans", false, "DejaVu Sans"},
      {"DejaVu Sans Mon", false, ""},
      {"DejaVu Sans Mon", true, "DejaVu Sans Mono"},
      {"DejaVu", true, ""},  // several faces begin with it
      {"", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FaceOf(service.FindInstalledFont(c.Name, c.AllowPrefix)), c.Found);
  }
}

TEST_F(DocFileFonts, UsedGlyphsTravelAsCacheAndShowWhereTheFontIsMissing) {
  const TRef<TStorageItem> item = service.FindInstalledFont("DejaVu Sans", false);
  ASSERT_TRUE(item);
  std::string face;
  // 0xFF lies outside the range checked below, so the check passes only if DescribeFont really
  // wrote the kind.
  uint8_t kind = 0xFF;
  ASSERT_TRUE(service.DescribeFont(*item, face, kind));
  EXPECT_EQ(face, "DejaVu Sans");
  EXPECT_LT(kind, 6);
  ASSERT_TRUE(service.HasGlyphCaches(*item));
  auto* font = static_cast<TStoredFont*>(item.get())->FontObj.get();
  TDataStream unused(std::make_unique<TMemoryStream>());
  EXPECT_FALSE(service.SaveGlyphCache(*item, 0, unused)) << "no glyph shown";
  // What a text object does before a save: count the characters it shows.
  const TRef<TGlyphBox> shown = font->GetCharGlyph(u'A', 0);
  ASSERT_TRUE(shown);
  // A save takes only glyphs with a use count. The glyph being cached by GetCharGlyph is not
  // enough.
  shown->AddUse(1);

  TDataStream stream(std::make_unique<TMemoryStream>());
  ASSERT_TRUE(service.SaveGlyphCache(*item, 0, stream));
  // The second argument is the style, and the use was counted for style 0 alone.
  EXPECT_FALSE(service.SaveGlyphCache(*item, 1, unused)) << "the bold face showed nothing";
  EXPECT_FALSE(service.SaveGlyphCache(*item, 4, unused));
  // Writing left the position at the end, and the reader starts wherever the stream stands.
  stream.SetPosition(0);
  // The name and the ID come from the arguments: the glyphs were saved from "DejaVu Sans", yet the
  // rebuilt font answers as "Gone Sans" with ID 12.
  const TRef<TStorageItem> rebuilt = service.FontFromCache(stream, "Gone Sans", 12);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->GetID(), 12);
  const auto* cached = dynamic_cast<TZNFontObjTTF*>(static_cast<TStoredFont*>(rebuilt.get())->FontObj.get());
  ASSERT_TRUE(cached);
  EXPECT_TRUE(cached->CacheOnly());
  EXPECT_EQ(cached->GetFaceName(), "Gone Sans");
  EXPECT_EQ(cached->GetID(), 12);
  EXPECT_TRUE(cached->GetCharGlyph(u'A', 0));
  EXPECT_EQ(cached->GetCharGlyph(u'B', 0), nullptr) << "glyphs not shown when saved are missing";

  // A stream with a single integer is no complete cache, and the answer is null rather than a
  // half-built font.
  TDataStream damaged(std::make_unique<TMemoryStream>());
  damaged.WriteInteger(7);
  damaged.SetPosition(0);
  EXPECT_EQ(service.FontFromCache(damaged, "Gone Sans", 12), nullptr);
  // The mapper gives an item even for a face that is not installed, and it carries the ID asked
  // for.
  const TRef<TStorageItem> mapped = service.FontFromMapper("No Such Face Zq", 4);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->GetID(), 4);
}

}  // namespace
}  // namespace zn
