// The CMYK proof table the program ships for "View in CMYK": read whole,
// grey balanced like a press, white and black where paper and ink put them,
// and screen colours beyond the press duller than on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "output/printing/color_lut33.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

const std::string& ShippedCmykTable() {
  static const std::string file = test::TestDataDir() + "/../../data/System/Data/cmyk.lut33";
  return file;
}

int Channel(TColor32 c, int shift) { return static_cast<int>(c >> shift & 0xFF); }
int Spread(TColor32 c) {
  const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
  return std::max({r, g, b}) - std::min({r, g, b});
}

TEST(CmykProofTable, ShippedTableIsGreyBalancedWithPaperAndInkEnds) {
  ASSERT_EQ(std::filesystem::file_size(ShippedCmykTable()), uintmax_t(kLutBodyBytes));
  TColorLut33Obj lut;
  ASSERT_TRUE(lut.LoadFromFile(ShippedCmykTable()));
  // Every grey of the grid prints neutral, and lighter greys print lighter.
  int previous = -1;
  for (int32_t i = 0; i < kLutGridSize; ++i) {
    const TColor32 grey = lut.Entry(i, i, i);
    EXPECT_LE(Spread(grey), 1) << "grey level " << i;
    EXPECT_GT(Channel(grey, 8), previous) << "grey level " << i;
    previous = Channel(grey, 8);
  }
  EXPECT_GE(Channel(lut.Entry(32, 32, 32), 8), 240) << "white is the paper";
  EXPECT_LE(Channel(lut.Entry(0, 0, 0), 8), 60) << "black is the ink's black";
  // Between grid points the table blends: a grey stays neutral.
  EXPECT_LE(Spread(lut.Apply(0xFF7B7B7Bu)), 1);
}

TEST(CmykProofTable, ColoursBeyondThePressComeOutDuller) {
  TColorLut33Obj lut;
  ASSERT_TRUE(lut.LoadFromFile(ShippedCmykTable()));
  const struct {
    const char* name;
    TColor32 screen;
    int shift;  // the channel that carries the colour
  } colours[] = {{"green", 0xFF00FF00u, 8}, {"blue", 0xFF0000FFu, 0}, {"red", 0xFFFF0000u, 16}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.name);
    const TColor32 proof = lut.Apply(c.screen);
    // The hue stays: its own channel leads; it is weaker than the screen's.
    for (int shift : {0, 8, 16}) {
      if (shift != c.shift) { EXPECT_GT(Channel(proof, c.shift), Channel(proof, shift) + 100); }
    }
    EXPECT_LT(Channel(proof, c.shift), 245);
  }
}

}  // namespace
}  // namespace zn
