/*
 * Checks how font names are read from the bytes of a font file, how the listed name and the face
 * style are derived, and how a folder of fonts is listed. The name tests build their bytes in
 * memory, so that each case varies one record or damages one field. The file and folder tests use
 * the DejaVu Sans installed on the host. The folder listing comes last because it brings together
 * the name and style rules tested before it.
 */
#include "text/font_file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sfnt_name_builder.h"
#include "text/font_inspector.h"

namespace zn {
namespace {

using test::LatinNames;
using test::SfntWithNames;

constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontFileUtils, DecodesUtf16NamesAndPrefersEnglish) {
  // The records follow the OpenType name table: ID 1 is the family and ID 4 the full name, 0x407
  // is German, and platform 1 is Macintosh.
  struct TCase {
    const char* What;
    std::vector<test::TNameRec> Records;
    bool Collection;
    const char* Family;
    const char* Subfamily;
    // This can differ from Family: without a full name record the family is still read, but the
    // listed name is kFontNameNotFound.
    const char* Listed;
  };
  const TCase cases[] = {
      {"latin", LatinNames(u"Sign Sans", u"Bold"), false, "Sign Sans", "Bold", "Sign Sans"},
      {"non-latin family", {{1, u"\u6587\u5B57"}, {4, u"\u6587\u5B57 R"}}, false, "\u6587\u5B57", "", "\u6587\u5B57"},
      {"english wins over a later language",
       {{1, u"Sign Sans"}, {1, u"Zeichen", 0x407}, {4, u"Full"}}, false, "Sign Sans", "", "Sign Sans"},
      {"later english record wins", {{1, u"Old"}, {1, u"New"}, {4, u"Full"}}, false, "New", "", "New"},
      {"no full name", {{1, u"Sign Sans"}}, false, "Sign Sans", "", kFontNameNotFound},
      {"mac records only", {{1, u"Mac", 0, 1}, {4, u"Mac", 0, 1}}, false, "", "", kFontNameNotFound},
      {"collection", LatinNames(u"Sign Serif", u"Italic"), true, "Sign Serif", "Italic", "Sign Serif"},
  };
  for (const auto& c : cases) {
    TFontNames names;
    // Reading succeeds even where no record is usable: the case with Macintosh records only
    // returns true with empty names.
    EXPECT_TRUE(ReadFontNamesFromBytes(SfntWithNames(c.Records, c.Collection), names)) << c.What;
    EXPECT_EQ(names.Family, c.Family) << c.What;
    EXPECT_EQ(names.Subfamily, c.Subfamily) << c.What;
    EXPECT_EQ(ListedFamilyName(names), c.Listed) << c.What;
  }
}

// Each damage leaves the reader with no names (or the names that are whole),
// never with bytes from outside the table.
TEST(FontFileUtils, SurvivesDamagedTables) {
  // The file has one table, so 12 header bytes and one 16-byte directory entry put the name table
  // at byte 28. The entry's tag is at 12, its offset at 20 and its length at 24.
  const std::string good = SfntWithNames(LatinNames(u"Sign Sans", u"Bold"));
  // Overwrites as many bytes as it is given, so the file keeps its size and the other fields stay
  // in place.
  const auto with = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct TCase {
    const char* What;
    std::string Bytes;
    // False means that no name table could be reached. Damage inside the table still reads as true
    // and costs only the names it touches.
    bool Readable;
    const char* Family;
  };
  // In the name table the record count is at +2, the string offset at +4 and the first record at
  // +6, with its length field 8 bytes in. An inflated count still yields "Sign Sans", since the
  // whole records come first.
  const TCase cases[] = {
      {"empty", "", false, ""},
      {"header only", good.substr(0, 10), false, ""},
      {"directory cut", good.substr(0, 20), false, ""},
      {"table count beyond the file", with(4, std::string("\xFF\xFF", 2)), false, ""},
      {"name offset beyond the file", with(20, std::string("\x7F\x00\x00\x00", 4)), false, ""},
      {"name length beyond the file", with(24, std::string("\x00\x01\x00\x00", 4)), false, ""},
      {"record count beyond the table", with(28 + 2, std::string("\xFF\xFF", 2)), true, "Sign Sans"},
      {"string offset beyond the table", with(28 + 4, std::string("\xFF\x00", 2)), true, ""},
      {"string length beyond the table", with(28 + 6 + 8, std::string("\xFF\xFF", 2)), true, ""},
      {"collection offset beyond the file", "ttcf" + std::string(8, '\0') + std::string("\x7F\xFF\xFF\xFF", 4), false, ""},
      {"no name table", with(12, "kern"), false, ""},
  };
  for (const auto& c : cases) {
    TFontNames names;
    EXPECT_EQ(ReadFontNamesFromBytes(c.Bytes, names), c.Readable) << c.What;
    EXPECT_EQ(names.Family, c.Family) << c.What;
  }
}

TEST(FontFileUtils, OddLengthAndZeroUnitsAreDropped) {
  // The explicit length 3 keeps the zero unit in the string, which would otherwise end at "A". The
  // reader skips that unit and goes on, giving "AB".
  std::string bytes = SfntWithNames({{1, std::u16string(u"A\0B", 3)}, {4, u"AB"}});
  TFontNames names;
  ASSERT_TRUE(ReadFontNamesFromBytes(bytes, names));
  EXPECT_EQ(names.Family, "AB");
}

TEST(FontFileUtils, ReadsAnInstalledFontFile) {
  std::string family;
  ASSERT_TRUE(GetFontFamilyName(kDejaVuSans, family));
  EXPECT_EQ(family, "DejaVu Sans");
  const auto info = ReadFontFileInfo(kDejaVuSans);
  ASSERT_TRUE(info);
  // "Book" names no style and the path has no marker, which is why the item below comes out
  // regular.
  EXPECT_EQ(info->SubfamilyName, "Book");
  const auto item = MakeFontItem(kDejaVuSans);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->FaceName, "DejaVu Sans");
  EXPECT_EQ(item->Style, kFaceRegular);
}

TEST(FontFileUtils, MissingFileGivesNothing) {
  std::string family;
  EXPECT_FALSE(GetFontFamilyName("/nonexistent/font.ttf", family));
  // On failure the output is set to the placeholder name, not left empty.
  EXPECT_EQ(family, kFontNameNotFound);
  EXPECT_FALSE(ReadFontFileInfo("/nonexistent/font.ttf"));
  EXPECT_FALSE(MakeFontItem("/nonexistent/font.ttf"));
}

TEST(FontFileUtils, StyleFromSubfamilyThenFileName) {
  struct TCase {
    const char* Subfamily;
    const char* Path;
    int32_t Style;
  };
  // Subfamily words match in any case, and a hyphen counts like a space. "Book" and "Oblique"
  // decide nothing, so there the bracketed marker in the file name sets the style.
  const TCase cases[] = {
      {"Bold", "a.ttf", kFaceBold},
      {"ITALIC", "a.ttf", kFaceItalic},
      {"bold italic", "a.ttf", kFaceBoldItalic},
      {"Bold-Italic", "a.ttf", kFaceBoldItalic},
      {"Book", "a.ttf", kFaceRegular},
      {"Oblique", "Face[Italic].ttf", kFaceItalic},
      {"Book", "Face[Bold].ttf", kFaceBold},
      {"Book", "Face[Bold-Italic].ttf", kFaceBoldItalic},
      {"Regular", "Face[bold].ttf", kFaceRegular},  // the markers are case-sensitive
      {"Bold", "Face[Italic].ttf", kFaceBold},       // a known subfamily wins
  };
  for (const auto& c : cases) EXPECT_EQ(FaceStyleOf(c.Subfamily, c.Path), c.Style) << c.Subfamily << " " << c.Path;
}

TEST(FontInspector, ListsTheTrueTypeFilesOfAFolder) {
  const auto folder = std::filesystem::temp_directory_path() / ("zn_inspector_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // A folder with a font's extension shows that the listing checks for files and not just for
  // names.
  std::filesystem::create_directories(folder / "sub.ttf");
  // The capital extension must match too. The font's own subfamily is "Book", so the italic style
  // expected below can only come from the marker.
  std::filesystem::copy_file(kDejaVuSans, folder / "Sign[Italic].TTF");
  std::ofstream(folder / "broken.ttf") << "not a font";
  std::ofstream(folder / "notes.txt") << "x";

  const auto inspector = MakeRef<TFontInspector>();
  EXPECT_FALSE(inspector->Open(""));
  ASSERT_TRUE(inspector->Open(folder.string()));
  // The folder was passed without a trailing slash, and Open adds it.
  EXPECT_EQ(inspector->GetFolder().back(), '/');
  std::vector<int32_t> results;
  while (inspector->IsSearching()) results.push_back(inspector->Next());
  // "Sign[Italic].TTF" sorts before "broken.ttf"; the damaged file is
  // listed under "Not Found", the folder and the text file not at all.
  ASSERT_EQ(inspector->GetCount(), 2);
  // The name comes from the font's data, not from the file name "Sign[Italic]".
  EXPECT_EQ(inspector->GetItem(0)->FaceName, "DejaVu Sans");
  EXPECT_EQ(inspector->GetItem(0)->Style, kFaceItalic);
  EXPECT_EQ(inspector->GetItem(1)->FaceName, kFontNameNotFound);
  EXPECT_EQ(inspector->GetItem(2), nullptr);
  // Once the search is over, further calls return -1 and add nothing.
  EXPECT_EQ(inspector->Next(), -1);
  inspector->Close();
  EXPECT_EQ(inspector->GetCount(), 0);
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(inspector->Open(folder.string()));
}

}  // namespace
}  // namespace zn
