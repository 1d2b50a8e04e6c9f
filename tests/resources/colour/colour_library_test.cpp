/*
 * Exercises a library of colour palettes kept as one file. Loading reads palette records one after
 * another until one fails, then sorts what it has by group, vendor and name and numbers the
 * palettes by position. Saving makes names fit for name paths and keeps the previous file as a
 * backup. The helpers build library bytes from short keys and read the keys back in library order,
 * so one comparison checks both content and sorting.
 */
#include "resources/colour/colour_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "resources/colour/colour_test_support.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::MakePalette;
using test::PaletteBytes;
using test::ReadTextFile;
using test::TTempFolder;
using test::WriteTextFile;

struct TKey {
  int32_t group;
  std::u16string vendor, name;
  friend bool operator==(const TKey&, const TKey&) = default;
};

// The keys keep the order of the palette list, so comparing them with an expected list tests the
// sort as well.
std::vector<TKey> KeysOf(const TColorLib& lib) {
  std::vector<TKey> keys;
  for (const TUniColorPalette* p : lib.Palettes) keys.push_back({p->Header.Group, p->Vendor, p->PaletteName});
  return keys;
}

// A library is just palette records placed end to end, with no count or header in front, which is
// why the tests can append or cut bytes freely.
std::string LibraryBytes(const std::vector<TKey>& keys) {
  std::string bytes;
  for (const TKey& k : keys) bytes += PaletteBytes(*MakePalette(k.group, k.vendor, k.name, 2));
  return bytes;
}

TRef<TColorLib> Loaded(const std::string& bytes) {
  auto lib = MakeRef<TColorLib>();
  lib->LoadFromBytes(bytes);
  return lib;
}

// After loading, a palette's ID is its index in the sorted list, whatever order the records had in
// the file.
void ExpectNumbered(const TColorLib& lib) {
  for (int32_t i = 0; i < lib.GetPaletteCount(); ++i) EXPECT_EQ(lib.GetPalette(i)->GetID(), i);
}

TEST(ColourLibrary, SortsByGroupThenVendorThenName) {
  auto lib = Loaded(LibraryBytes({{1, u"B", u"X"}, {1, u"A", u"Y"}, {0, u"Z", u"W"}}));
  EXPECT_EQ(KeysOf(*lib), (std::vector<TKey>{{0, u"Z", u"W"}, {1, u"A", u"Y"}, {1, u"B", u"X"}}));
  ExpectNumbered(*lib);
  EXPECT_EQ(lib->CurrentIndex, 0);
  EXPECT_EQ(lib->GetCurrentPalette(), lib->GetPalette(0));
}

TEST(ColourLibrary, SortKeyComparesCodeUnitsOrdinally) {
  struct TCase {
    TKey a, b;
  };
  const TCase cases[] = {
      {{1, u"A", u"b"}, {1, u"a", u"B"}},    // upper case before lower case
      {{1, u"Ab", u""}, {1, u"Abc", u""}},   // a prefix first
      {{10, u"A", u"A"}, {1, u"B", u"A"}},   // "10A" before "1B"
      {{-1, u"Z", u"Z"}, {0, u"A", u"A"}},   // "-" before digits
      {{3, u"z", u""}, {3, u"\u00e4", u""}}, // beyond ASCII by code unit
  };
  for (const TCase& c : cases) {
    auto a = MakePalette(c.a.group, c.a.vendor, c.a.name);
    auto b = MakePalette(c.b.group, c.b.vendor, c.b.name);
    // Checking both directions makes sure the order is strict, which sorting needs.
    EXPECT_TRUE(ComparePalettes(*a, *b));
    EXPECT_FALSE(ComparePalettes(*b, *a));
  }
}

TEST(ColourLibrary, ReadingStopsAtGarbageAndKeepsTheRecordsBefore) {
  const std::string good = LibraryBytes({{2, u"C", u"c"}, {1, u"B", u"b"}, {0, u"A", u"a"}});
  // The long tail has enough bytes to be read as a header and is refused for its content; the
  // five-byte one cannot fill a header at all.
  for (const std::string& tail : {std::string("garbage that is no palette header at all, but long enough") +
                                      std::string(100, 'x'),
                                  std::string("short")}) {
    auto lib = Loaded(good + tail);
    EXPECT_EQ(lib->GetPaletteCount(), 3);
    EXPECT_EQ(lib->CurrentIndex, 0);
    EXPECT_EQ(lib->GetPalette(0)->Vendor, u"A");
    ExpectNumbered(*lib);
  }
}

// A record cut short after its header (inside its names or colours) is
// dropped like any record that does not load; the others stay, sorted and
// numbered.
TEST(ColourLibrary, RecordCutShortAfterItsHeaderIsDropped) {
  const std::string good = LibraryBytes({{1, u"B", u"b"}, {0, u"A", u"a"}});
  // Group 0 and vendor "0" would sort to the front, so the cut record would change the expected
  // keys at once if it were kept.
  const std::string third = PaletteBytes(*MakePalette(0, u"0", u"0", 3));
  // The cuts run from just behind the header to a record lacking only its last byte.
  for (const size_t cut : {size_t{116}, size_t{119}, size_t{130}, third.size() - 1}) {
    auto lib = Loaded(good + third.substr(0, cut));
    ASSERT_EQ(lib->GetPaletteCount(), 2) << cut;
    EXPECT_EQ(KeysOf(*lib), (std::vector<TKey>{{0, u"A", u"a"}, {1, u"B", u"b"}}));
    ExpectNumbered(*lib);
  }
}

TEST(ColourLibrary, EmptyAndMissingFiles) {
  TTempFolder temp;
  auto lib = MakeRef<TColorLib>();
  EXPECT_EQ(lib->CurrentIndex, 0);
  lib->LoadFromFile(temp / "missing.ColLib");
  EXPECT_EQ(lib->GetPaletteCount(), 0);
  // A missing file leaves the index at 0, while an existing but empty file sets it to -1 below.
  EXPECT_EQ(lib->CurrentIndex, 0);
  EXPECT_EQ(lib->GetCurrentPalette(), nullptr);

  WriteTextFile(temp / "empty.ColLib", "");
  lib->LoadFromFile(temp / "empty.ColLib");
  EXPECT_EQ(lib->CurrentIndex, -1);

  // Set back to 0 so that the -1 checked below must come from this load and not from the one
  // before.
  lib->CurrentIndex = 0;
  lib->LoadFromFile(temp.Path());  // a folder cannot be read
  EXPECT_EQ(lib->GetPaletteCount(), 0);
  EXPECT_EQ(lib->CurrentIndex, -1);
  EXPECT_EQ(lib->GetPalette(-1), nullptr);
}

TEST(ColourLibrary, FileRoundTripsAndSavingKeepsABackup) {
  TTempFolder temp;
  const std::string file = temp / "Mine.ColLib";
  auto lib = Loaded(LibraryBytes({{3, u"Me", u"One"}, {1, u"Vinyl", u"Gloss"}}));
  lib->SaveToFile(file);
  // The first save has no earlier file to keep, so no backup appears.
  EXPECT_FALSE(std::filesystem::exists(temp / "Mine.~ColLib"));
  const std::string first = ReadTextFile(file);

  auto back = MakeRef<TColorLib>();
  back->LoadFromFile(file);
  EXPECT_EQ(KeysOf(*back), KeysOf(*lib));
  // Saving what was loaded gives the same bytes again, so a load and save cycle changes nothing by
  // itself.
  EXPECT_EQ(back->SaveToBytes(), first);

  // Names are made safe for the name paths on saving.
  back->GetPalette(1)->PaletteName = u"A|B\\C";
  // Group 3 still sorts after group 1 whatever the new names are, so the palette is at index 1
  // again after reloading.
  back->GetPalette(1)->Vendor = u"V\\W";
  back->SaveToFile(file);
  // The backup holds the complete file from before this save.
  EXPECT_EQ(ReadTextFile(temp / "Mine.~ColLib"), first);
  back->LoadFromFile(file);
  // On saving, a bar becomes an exclamation mark and a backslash becomes a comma.
  EXPECT_EQ(back->GetPalette(1)->PaletteName, u"A!B,C");
  EXPECT_EQ(back->GetPalette(1)->Vendor, u"V,W");
}

TEST(ColourLibrary, FailedSaveLeavesTheFileAsItWas) {
  TTempFolder temp;
  auto lib = Loaded(LibraryBytes({{0, u"A", u"a"}}));
  EXPECT_ANY_THROW(lib->SaveToFile(temp / "no/such/folder/x.ColLib"));
  // Saving does not create missing folders on the way to its error.
  EXPECT_FALSE(std::filesystem::exists(temp / "no"));
}

}  // namespace
}  // namespace zn
