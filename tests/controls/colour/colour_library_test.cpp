// The colour library behind its dialog: finding colours by closeness and by
// name, the edits of palettes and colours, and opening and saving library
// files.
#include "resources/colour/colour_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/colour/colour_library_editor.h"
#include "controls/colour/colour_search.h"
#include "platform/file_bytes.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_name_paths.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1, so 0x80 becomes 128 / 255. The name is in stored
// form, with a bar between name and code.
TRef<TuniColorObj> Rgb(uint32_t color, std::u16string name) {
  TUniColorRec c;
  TStandardColorConverter::MakeRGBColor(c, static_cast<float>(color >> 16 & 0xFF) / 255.0f,
                                        static_cast<float>(color >> 8 & 0xFF) / 255.0f,
                                        static_cast<float>(color & 0xFF) / 255.0f);
  return MakeRef<TuniColorObj>(c, std::move(name));
}

// Two vinyl palettes: "Oracal 651" (red, dark red, blue) and "Avery 900"
// (a red a little off, green).
void FillLibrary(TColorLib& lib) {
  auto add = [&](std::u16string vendor, std::u16string name, std::initializer_list<TRef<TuniColorObj>> colours) {
    auto palette = MakeRef<TUniColorPalette>();
    palette->Header.Group = kGroupVinyl;
    palette->Vendor = std::move(vendor);
    palette->PaletteName = std::move(name);
    for (const auto& colour : colours) palette->AddColor(colour.get());
    lib.AddPalette(palette.get());
  };
  add(u"Oracal", u"651", {Rgb(0xFF0000, u"Red|031"), Rgb(0x800000, u"Dark Red|030"), Rgb(0x0000FF, u"Blue|050")});
  add(u"Avery", u"900", {Rgb(0xF00A00, u"Cardinal Red|A-12"), Rgb(0x00FF00, u"Green|A-40")});
  // The tests address palettes by index, and those indices hold only after this sort, because the
  // palettes are added in the opposite order.
  lib.SortPalettes();
  lib.NumberPalettes();
}

class ColourLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { FillLibrary(lib); }
  // Counted objects live on the heap.
  TRef<TColorLib> libRef = MakeRef<TColorLib>();
  // Members are initialised in declaration order, so libRef must stay above this reference. The
  // same holds for converterRef and converter below.
  TColorLib& lib = *libRef;
  std::u16string NameAt(int32_t palette, int32_t colour) { return lib.GetPalette(palette)->GetColor(colour)->Name; }

  TRef<TStandardColorConverter> converterRef = MakeRef<TStandardColorConverter>();
  TStandardColorConverter& converter = *converterRef;
};

TEST_F(ColourLibraryTest, MatchingColoursAreListedNearestFirstWithinTheTolerance) {
  // Avery sorts first: palette 0 is "Avery 900", palette 1 "Oracal 651".
  auto found = FindMatchingColours(lib, converter, 0xFF0000, 0);
  // Tolerance 0 accepts only the identical colour, so Cardinal Red is left out.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].PaletteIndex, 1);
  EXPECT_EQ(found[0].ColorIndex, 0);
  EXPECT_EQ(MatchPaletteText(*found[0].Palette), u"Oracal 651");

  found = FindMatchingColours(lib, converter, 0xFF0000, 20);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(MatchDifference(found[0]), 0);
  // Cardinal Red is 0xF00A00: red differs by 255 - 240 = 15 and green by 10. The squared distance
  // is 325, whose root of about 18.03 shows as 18 and lies within the tolerance of 20.
  EXPECT_EQ(found[1].Distance2, 15 * 15 + 10 * 10);
  EXPECT_EQ(MatchDifference(found[1]), 18);
  // Distance 127 from red to dark red lies beyond the largest tolerance.
  EXPECT_EQ(FindMatchingColours(lib, converter, 0xFF0000, 100).size(), 2u);
  // From dark red, Cardinal Red is 112 away in red and 10 in green, about 112.4 in all, so only
  // dark red itself is within 100.
  EXPECT_EQ(FindMatchingColours(lib, converter, 0x800000, 100).size(), 1u);
  EXPECT_TRUE(FindMatchingColours(*MakeRef<TColorLib>(), converter, 0xFF0000, 100).empty());
}

TEST_F(ColourLibraryTest, NamesAndCodesAreFoundExactlyFirstThenInPart) {
  // Joins the display names in the order found, so one string comparison checks both the hits and
  // their ranking.
  auto names = [&](const std::u16string& text) {
    std::u16string out;
    for (const TColMatch& m : FindColoursByName(lib, converter, text)) {
      std::u16string display;
      ColorDisplayName(*m.Color, display);
      out += display + u";";
    }
    return out;
  };
  // Case is ignored. The exact name Red leads although its palette comes second, then the partial
  // hits follow. The next two searches match codes, one in part and one whole, and empty text
  // finds nothing instead of everything.
  EXPECT_EQ(names(u"red"), u"031 - Red;A-12 - Cardinal Red;030 - Dark Red;");
  EXPECT_EQ(names(u"a-4"), u"A-40 - Green;");
  EXPECT_EQ(names(u"050"), u"050 - Blue;");
  EXPECT_EQ(names(u"purple"), u"");
  EXPECT_EQ(names(u""), u"");
}

TEST_F(ColourLibraryTest, PaletteEditsKeepTheLibrarySortedAndTheCurrentPalette) {
  TColourLibraryEditor editor(lib);
  lib.CurrentIndex = 1;  // Oracal
  // An empty name is refused with -1 and must not mark the library as modified.
  EXPECT_EQ(editor.NewPalette(u""), -1);
  EXPECT_FALSE(editor.Modified());
  const int32_t mine = editor.NewPalette(u"Mine");
  EXPECT_EQ(mine, 2);  // custom palettes sort after the vinyl ones
  EXPECT_EQ(lib.GetPalette(mine)->Header.Group, kGroupCustom);
  EXPECT_EQ(lib.GetPalette(mine)->Header.UserFlag, 1);
  // Adding a palette does not select it: Oracal stays current.
  EXPECT_EQ(lib.GetCurrentPalette()->Vendor, u"Oracal");
  EXPECT_TRUE(editor.Modified());

  // This deletes the current palette. Mine moves from index 2 to 1, becomes current and has its ID
  // renumbered to match.
  EXPECT_TRUE(editor.DeletePalette(1));
  EXPECT_EQ(lib.GetPaletteCount(), 2);
  EXPECT_EQ(lib.GetCurrentPalette()->PaletteName, u"Mine");
  EXPECT_EQ(lib.GetPalette(1)->GetID(), 1);
  EXPECT_FALSE(editor.DeletePalette(5));
}

TEST_F(ColourLibraryTest, ColourEditsNameMoveAndCopyColours) {
  TColourLibraryEditor editor(lib);
  TUniColorRec grey;
  TStandardColorConverter::MakeGrayColor(grey, 0.5f);
  // Oracal holds three colours, so the new one lands at index 3 and its default name counts from
  // one: Color 4. An unknown palette gives -1.
  EXPECT_EQ(editor.NewColour(1, grey), 3);
  EXPECT_EQ(NameAt(1, 3), u"Color 4");
  EXPECT_EQ(editor.NewColour(7, grey), -1);

  // Details equal to the palette's own leave the origin empty.
  EXPECT_TRUE(editor.UpdateColour(1, 3, {u"Silver", u"090", u"Oracal", u"651"}, grey));
  EXPECT_EQ(NameAt(1, 3), u"Silver|090|");
  // Bars and backslashes separate the parts of a stored name, so typed ones are replaced: the bar
  // in the colour name by an exclamation mark, the backslash in the palette name by a comma.
  // DetailsOf does not turn them back, and it reports the stored origin, not the palette holding
  // the colour.
  EXPECT_TRUE(editor.UpdateColour(1, 3, {u"Silver|Grey", u"090", u"3M", u"IJ180\\c"}, grey));
  EXPECT_EQ(NameAt(1, 3), u"Silver!Grey|090|3M\\IJ180,c");
  const TColourDetails details = DetailsOf(*lib.GetPalette(1), *lib.GetPalette(1)->GetColor(3));
  EXPECT_EQ(details.Vendor, u"3M");
  EXPECT_EQ(details.PaletteName, u"IJ180,c");

  // Moving from 3 to 0 shifts the colours in between up by one, so Red goes from 0 to 1, where the
  // copy below picks it up.
  EXPECT_TRUE(editor.MoveColour(1, 3, 0));
  EXPECT_EQ(NameAt(1, 0), u"Silver!Grey|090|3M\\IJ180,c");
  EXPECT_EQ(NameAt(1, 1), u"Red|031");
  EXPECT_FALSE(editor.MoveColour(1, 0, 9));

  // A copy remembers where it came from.
  EXPECT_TRUE(editor.CopyColour(1, 1, 0));
  EXPECT_EQ(NameAt(0, 2), u"Red|031|Oracal\\651");
  // Copying into the same palette is refused.
  EXPECT_FALSE(editor.CopyColour(1, 1, 1));
  EXPECT_TRUE(editor.DeleteColour(1, 0));
  EXPECT_EQ(lib.GetPalette(1)->GetCount(), 3);
  // The palette had four colours, as the copy left its source in place. After the deletion, index
  // 3 is just past the end.
  EXPECT_FALSE(editor.DeleteColour(1, 3));
}

TEST_F(ColourLibraryTest, LibraryFilesRoundTripAndDamagedOnesAreRefused) {
  TTempFolder dir;
  const std::string file = (dir / "Mine.ColLib");
  lib.SaveToFile(file);
  const TRef<TColorLib> readRef = MakeRef<TColorLib>();
  TColorLib& read = *readRef;
  std::string message;
  ASSERT_TRUE(ReadLibraryFile(file, read, message)) << message;
  // Comparing the saved bytes checks everything the format stores, without naming single fields.
  EXPECT_EQ(read.SaveToBytes(), lib.SaveToBytes());
  EXPECT_EQ(read.CurrentIndex, 0);

  std::string bytes;
  // Read before the loop, which overwrites this same file with each damaged version.
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  struct TCase {
    std::string Bytes;
    std::string Message;
  };
  // Losing the last 7 bytes spoils the second palette, so the message counts one readable palette.
  // The other cases, foreign text and an empty file, are not recognised as libraries.
  for (const TCase& c : {TCase{bytes.substr(0, bytes.size() - 7), "damaged: only 1 palettes"},
                         TCase{"not a colour library at all", "is not a color library"}, TCase{"", "is not a color"}}) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // ReadLibraryFile opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.Bytes;
    message.clear();
    EXPECT_FALSE(ReadLibraryFile(file, read, message));
    EXPECT_NE(message.find(c.Message), std::string::npos) << message;
    EXPECT_EQ(read.GetPaletteCount(), 2);  // the library read before stays
  }
  EXPECT_FALSE(ReadLibraryFile((dir / "missing.ColLib"), read, message));
  EXPECT_NE(message.find("cannot be read"), std::string::npos);
}

// An empty save target means there is no file to write without asking, which holds for the default
// library and for no current file. The proposed name then stays in the default's folder but
// changes the file name, while a user's own library keeps its path.
TEST(ColourLibraryFiles, TheDefaultLibraryIsNeverTheSaveTarget) {
  const std::string fallback = "/opt/zn/Resources/System/_ColLib.dat";
  EXPECT_EQ(SaveTarget(fallback, fallback), "");
  EXPECT_EQ(SaveTarget("/home/u/Mine.ColLib", fallback), "/home/u/Mine.ColLib");
  EXPECT_EQ(SaveTarget("", fallback), "");
  EXPECT_EQ(ProposedSaveName(fallback, fallback), "/opt/zn/Resources/System/CustomLibrary.ColLib");
  EXPECT_EQ(ProposedSaveName("/home/u/Mine.ColLib", fallback), "/home/u/Mine.ColLib");
}

}  // namespace
}  // namespace zn::test
