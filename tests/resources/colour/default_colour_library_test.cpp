// The default colour library shipped in data/ loads whole and fills the
// palette tree.
#include <gtest/gtest.h>

#include "resources/colour/colour_library.h"
#include "resources/colour/colour_name_paths.h"
#include "resources/colour/colour_palette_tree.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

// Checks the real data file, so changing the palettes in it means updating the counts and names
// here. The asserted palette count stops the test before a missing palette would be used.
TEST(DefaultColourLibrary, LoadsIntoThePaletteTree) {
  auto lib = MakeRef<TColorLib>();
  lib->LoadFromFile(zn::test::TestDataDir() + "/../../data/_ColLib.dat");
  ASSERT_EQ(lib->GetPaletteCount(), 3);
  // Loading leaves the first palette selected.
  EXPECT_EQ(lib->CurrentIndex, 0);
  EXPECT_EQ(lib->GetPalette(0)->PaletteName, u"Default Colors");
  EXPECT_EQ(lib->GetPalette(0)->GetCount(), 11);
  EXPECT_EQ(lib->GetPalette(1)->Vendor, u"Sign Vinyl");
  EXPECT_EQ(lib->GetPalette(1)->GetCount(), 60);
  EXPECT_EQ(lib->GetPalette(2)->Header.Group, 2);
  EXPECT_EQ(lib->GetPalette(2)->GetCount(), 12);

  std::u16string shown;
  // Indexes start at 0 and the codes at 1, so colour 13 is V-014. The code is shown because it
  // differs from the name.
  ColorDisplayName(*lib->GetPalette(1)->GetColor(13), shown);
  EXPECT_EQ(shown, u"V-014 - Signal Red");
  // Every colour is of its own: no two alike within one palette.
  for (const TUniColorPalette* palette : lib->Palettes)
    for (int32_t i = 0; i < palette->GetCount(); ++i)
      for (int32_t j = i + 1; j < palette->GetCount(); ++j)
        EXPECT_FALSE(palette->GetColor(i)->Equals(*palette->GetColor(j))) << i << " " << j;

  const auto root = BuildPaletteTree(*lib);
  // The default palette has no vendor node and hangs directly under its group, whereas the vinyl
  // and ink palettes sit one level deeper, under their vendor.
  EXPECT_EQ(root->GetItem(0)->GetItem(0)->GetText(), u"Default Colors");
  EXPECT_EQ(root->GetItem(1)->GetItem(0)->GetText(), u"Sign Vinyl");
  EXPECT_EQ(root->GetItem(1)->GetItem(0)->GetItem(0)->Palette.get(), lib->GetPalette(1));
  EXPECT_EQ(root->GetItem(2)->GetItem(0)->GetItem(0)->GetText(), u"Process Inks");
  EXPECT_EQ(root->GetItem(3)->GetCount(), 0);
}

}  // namespace
}  // namespace zn
