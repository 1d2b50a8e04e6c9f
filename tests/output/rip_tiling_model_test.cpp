/*
 * Checks the arithmetic of scaling, cropping and tiling an artwork, driving the model through its
 * setters as a user's entries would. The setters depend on each other: scale changes the output
 * size, the crop is held as fractions of the artwork, and the tiles divide the crop that results.
 * Fixed cases pin down limits and rounding, and a shared set of invariants is checked after odd
 * input and after long random sequences. A counting view shows which changes are reported and
 * which are silently ignored.
 */
#include "output/rip/rip_tiling_model.h"

#include <gtest/gtest.h>

#include <random>

namespace zn {
namespace {

// Stands in for the dialog and counts calls, so a test can tell a full update from a mere repaint.
struct TCountingView : IRipTilingView {
  void UpdateControls() override { ++updates; }
  void PaintPreview() override { ++paints; }
  int updates = 0;
  int paints = 0;
};

// A page of Width x Height from the origin, tiling on.
TRipTilingModel Tiled(float width, float height) {
  TRipTilingModel m;
  m.InitArtworkGeometry({0, 0, width, height});
  m.SetTileToMedia(true);
  return m;
}

// What must hold after any operation. CropLeft, CropTop, CropWidth and CropHeight are fractions of
// the artwork, while CropRect, ScaledRect and the tile size are in output units. A value that is
// not a number fails here too, since comparisons with it are false.
void ExpectInvariants(const TRipTilingModel& m, const std::string& where) {
  EXPECT_GE(m.CropLeft, 0) << where;
  EXPECT_GE(m.CropTop, 0) << where;
  EXPECT_LE(m.CropLeft + m.CropWidth, 1.0f) << where;
  EXPECT_LE(m.CropTop + m.CropHeight, 1.0f) << where;
  EXPECT_GE(m.CropRect.Left, m.ScaledRect.Left) << where;
  EXPECT_GE(m.CropRect.Top, m.ScaledRect.Top) << where;
  EXPECT_LE(m.CropRect.Right, m.ScaledRect.Right) << where;
  EXPECT_LE(m.CropRect.Bottom, m.ScaledRect.Bottom) << where;
  EXPECT_LE(m.TileWidth, RectWidth(m.CropRect)) << where;
  EXPECT_LE(m.TileHeight, RectHeight(m.CropRect)) << where;
  EXPECT_GE(m.TilesAcross, 1) << where;
  EXPECT_GE(m.TilesDown, 1) << where;
  // One more than the limit is allowed because a tile size, unlike a tile count, can leave a
  // narrow remainder that needs a tile of its own.
  EXPECT_LE(m.TilesAcross, kMaxTileCount + 1) << where;
}

TEST(RipTilingModel, StartsWithOneTileOfTheWholeArtwork) {
  TRipTilingModel m;
  m.InitArtworkGeometry({0, 0, 400, 300});
  EXPECT_EQ(m.ScaleX, 1.0f);
  EXPECT_FALSE(m.HasCrop() || m.TileToMedia || m.NumberTiles);
  EXPECT_EQ(m.CropRect, (TRect2D{0, 0, 400, 300}));
  EXPECT_EQ(m.TileWidth, 400.0f);
  EXPECT_EQ(m.TileHeight, 300.0f);
  EXPECT_EQ(m.TileNumberFontSize, 8);
  EXPECT_EQ(m.GetTileRect(0, 0), (TRect2D{0, 0, 400, 300}));
}

// Typed edges are first put in order, then cut to the artwork, and a remaining overlap of 1 unit
// or less counts as no crop. Edges 399 to 450 on a width of 400 leave 1 unit and give the whole
// artwork; 398.5 to 450 leave 1.5 and stand.
TEST(RipTilingModel, CropEdges) {
  struct Case {
    const char* what;
    TRect2D typed;
    TRect2D expected;  // CropRect, output units
  };
  const Case cases[] = {
      {"in order", {100, 50, 300, 250}, {100, 50, 300, 250}},
      {"right left of left: swapped", {300, 250, 100, 50}, {100, 50, 300, 250}},
      {"beyond the artwork: cut", {-50, -50, 500, 200}, {0, 0, 400, 200}},
      {"overlap of 1 unit: whole", {399, 0, 450, 300}, {0, 0, 400, 300}},
      {"overlap of 1 unit above: whole", {0, -40, 400, 1}, {0, 0, 400, 300}},
      {"overlap just over 1 unit", {398.5f, 0, 450, 300}, {398.5f, 0, 400, 300}},
      {"reset", {0, 0, 0, 0}, {0, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    TRipTilingModel m;
    m.InitArtworkGeometry({0, 0, 400, 300});
    m.SetCrop(c.typed.Left, c.typed.Top, c.typed.Right, c.typed.Bottom);
    EXPECT_EQ(m.CropRect, c.expected) << c.what;
    ExpectInvariants(m, c.what);
  }
}

TEST(RipTilingModel, CropIsKeptAcrossScaleAndGivenInArtworkUnits) {
  TRipTilingModel m;
  m.InitArtworkGeometry({0, 0, 400, 300});
  m.SetCrop(100, 0, 300, 150);
  ASSERT_TRUE(m.HasCrop());
  m.SetScale(2);
  // The crop from 100 to 300 is a quarter to three quarters of the width, so on the doubled width
  // of 800 it becomes 200 to 600. The next check divides the scale out again.
  EXPECT_EQ(m.CropRect, (TRect2D{200, 0, 600, 300}));
  EXPECT_EQ(m.GetCroppedArtworkRect(), (TRect2D{100, 0, 300, 150}));
  m.ResetCrop();
  EXPECT_FALSE(m.HasCrop());
}

TEST(RipTilingModel, TileWidthsToCounts) {
  struct Case {
    float tileWidth;
    int32_t across;
    float lastWidth;  // of the last column, overlap 0, output units
  };
  const Case cases[] = {
      {0, 1, 300},                                              // under 1 % of the crop: one tile
      {4.5f, 67, 3},                                            // 1.5 % of the crop
      {100, 3, 100}, {99, 4, 3}, {300, 1, 300}, {500, 1, 300},  // wider than the crop: clamped
      {-20, 1, 300},
  };
  // The count is rounded up and the last column takes what is left. A width of 4.5 goes 66.7 times
  // into 300, which gives 67 columns, the last being 300 - 66 x 4.5 = 3 wide. Zero and negative
  // widths fall back to one tile.
  for (const Case& c : cases) {
    TRipTilingModel m = Tiled(300, 100);
    m.SetTileSize(c.tileWidth, 100, 0);
    EXPECT_EQ(m.TilesAcross, c.across) << c.tileWidth;
    EXPECT_FLOAT_EQ(RectWidth(m.GetTileRect(m.TilesAcross - 1, 0)), c.lastWidth) << c.tileWidth;
    ExpectInvariants(m, "tile width " + std::to_string(c.tileWidth));
  }
}

TEST(RipTilingModel, TileCountsAreLimitedAndNeedTiling) {
  TRipTilingModel m = Tiled(300, 200);
  // Counts are held between 1 and 99, so 0 becomes 1 and 150 becomes 99. The two flags say which
  // of the counts is to be applied.
  m.SetTileCounts(0, 150, true, true);
  EXPECT_EQ(m.TilesAcross, 1);
  EXPECT_EQ(m.TilesDown, 99);
  m.SetTileCounts(3, 7, true, false);  // down stays
  EXPECT_EQ(m.TilesAcross, 3);
  EXPECT_EQ(m.TilesDown, 99);
  EXPECT_FLOAT_EQ(m.TileWidth, 100);

  // Without tiling there is a single tile as large as the crop.
  m.SetTileToMedia(false);
  EXPECT_EQ(m.TilesAcross, 1);
  EXPECT_EQ(m.TileWidth, 300.0f);
}

TEST(RipTilingModel, OverlapGrowsEveryTile) {
  TRipTilingModel m = Tiled(300, 200);
  m.SetTileSize(100, 50, 5);
  // The overlap is added on both sides: 100 + 2 x 5 = 110.
  EXPECT_EQ(m.EffectiveTileSize(), (TPoint2D{110, 60}));
  EXPECT_EQ(m.GetTileRect(0, 0), (TRect2D{-5, -5, 105, 55}));
  // Column 2 starts at 200 and row 3 at 150, and each edge moves out by 5. Tiles with overlap are
  // not cut at the artwork's edge, which is why the first one starts at -5.
  EXPECT_EQ(m.GetTileRect(2, 3), (TRect2D{195, 145, 305, 205}));

  m.SetScale(2);  // the tile size stays in output units
  m.SetTileSize(100, 50, 5);
  // Tile rectangles are in artwork units: at scale 2, a tile of 100 covers 50 units and the
  // overlap of 5 covers 2.5.
  EXPECT_EQ(m.GetTileRect(0, 0), (TRect2D{-2.5f, -2.5f, 52.5f, 27.5f}));
}

TEST(RipTilingModel, ScaleRangeAndSizeEntries) {
  TRipTilingModel m = Tiled(620, 100);
  // A scale outside the range is ignored and the old one stays; it is not moved to the nearest
  // limit.
  for (const float bad : {0.0005f, 20000.0f, 0.0f, -1.0f}) {
    m.SetScale(bad);
    EXPECT_EQ(m.ScaleX, 1.0f) << bad;
  }
  EXPECT_EQ(m.SetArtworkWidth(0.2f), 620.0f);      // below 1: scale 1
  // 10000000 / 620 is about 16129, so the entry is refused and the width in force is returned.
  EXPECT_EQ(m.SetArtworkWidth(10000000), 620.0f);  // would need a scale beyond the range
  // Half the height of 100 means scale 0.5 for both axes, so the width follows to 310.
  EXPECT_EQ(m.SetArtworkHeight(50), 50.0f);
  EXPECT_EQ(m.ScaleX, 0.5f);
  EXPECT_EQ(m.ScaledWidth, 310.0f);
  m.SetScalePercent(250);
  EXPECT_EQ(m.ScaleY, 2.5f);
  m.ResetScale();
  EXPECT_EQ(m.ScaleX, 1.0f);

  m.SetTileSize(100, 100, 10);
  m.MediaWidthEntry = 1200;
  m.FitToPrinter();
  // The plain quotient 1200 / 620 would be about 1.94, so more than the media and artwork widths
  // enters the fit.
  EXPECT_EQ(m.ScaleX, 2.0f);
  // A media width this small is not accepted, and the default takes its place.
  m.MediaWidthEntry = 0.5f;
  EXPECT_EQ(m.GetMediaWidth(), kDefaultRipMediaWidth);
}

TEST(RipTilingModel, FittingTileCommands) {
  TRipTilingModel m = Tiled(3000, 500);
  m.MediaWidthEntry = 1000;
  // The tile width comes from the media width entry: 3000 / 1000 gives three columns.
  m.SetHorizontalTilesToPrinter(500, 0);
  EXPECT_EQ(m.TilesAcross, 3);
  m.SetVerticalTilesToPrinter(1000, 0);  // clamped to the crop's height
  EXPECT_EQ(m.TilesDown, 1);
  m.ResetHorizontalTiles(500, 0);
  EXPECT_EQ(m.TilesAcross, 1);
  // Five rows are set first so that the reset below has something to undo.
  m.SetTileCounts(1, 5, false, true);
  m.ResetVerticalTiles(3000, 0);
  EXPECT_EQ(m.TilesDown, 1);
}

TEST(RipTilingModel, NumbersRunRowByRow) {
  TRipTilingModel m = Tiled(300, 200);
  m.SetTileCounts(3, 2, true, true);
  ASSERT_EQ(m.TilesAcross, 3);
  ASSERT_EQ(m.TilesDown, 2);
  // A number is row x columns + column + 1; row 1, column 2 gives 1 x 3 + 2 + 1 = 6.
  const int32_t expected[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t column = 0; column < 3; ++column) EXPECT_EQ(m.TileNumber(column, row), expected[row][column]);
}

TEST(RipTilingModel, ViewIsToldOnlyOfChanges) {
  TCountingView view;
  TRipTilingModel m;
  m.InitArtworkGeometry({0, 0, 100, 100});
  // Attached only after the artwork is set, so that the setup does not count as a change.
  m.View = &view;
  m.SetScale(1);              // unchanged
  m.SetScale(20000);          // out of range
  m.SetCrop(0, 0, 100, 100);  // the crop in force
  EXPECT_EQ(view.updates + view.paints, 0);
  m.SetScale(2);
  m.SetCrop(0, 0, 50, 50);
  m.SetTileSize(10, 10, 0);
  EXPECT_EQ(view.updates, 3);
  EXPECT_EQ(view.paints, 3);
  // Tile numbers alter only the picture, so the view repaints but its controls are not refreshed.
  m.SetNumberTiles(true);
  EXPECT_EQ(view.updates, 3);
  EXPECT_EQ(view.paints, 4);
}

TEST(RipTilingModel, DegenerateArtworkAndNonNumbersKeepTheInvariants) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // With no width there is nothing to divide by when edges become fractions; the results must
  // still be ordinary numbers within their ranges.
  TRipTilingModel m = Tiled(0, 100);
  m.SetCrop(0, 0, 10, 10);
  m.SetTileSize(nan, nan, nan);
  ExpectInvariants(m, "empty width");
  EXPECT_EQ(m.TileOverlap, 0.0f);

  m = Tiled(300, 200);
  // One edge that is not a number is enough to drop the whole crop.
  m.SetCrop(nan, 0, 100, 100);
  EXPECT_FALSE(m.HasCrop());
  m.SetTileSize(nan, 50, 0);
  EXPECT_EQ(m.TilesAcross, 1);
  ExpectInvariants(m, "not a number");
}

// Random sequences of the user's operations, on a small integer grid (edges
// that touch and repeat) and in floating point.
TEST(RipTilingModel, InvariantsHoldOverRandomOperations) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    std::mt19937 rng(seed);
    // Even seeds draw whole numbers with both limits included, so zero sizes and equal edges
    // really occur.
    const bool grid = seed % 2 == 0;
    auto value = [&](float lo, float hi) {
      return grid ? static_cast<float>(std::uniform_int_distribution<int>(int(lo), int(hi))(rng))
                  : std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    TRipTilingModel m;
    m.InitArtworkGeometry({0, 0, value(0, 40), value(0, 40)});
    for (int step = 0; step < 40; ++step) {
      switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0:
          m.SetScale(value(0, 4));
          break;
        case 1:
          m.SetCrop(value(-10, 90), value(-10, 90), value(-10, 90), value(-10, 90));
          break;
        case 2:
          m.SetTileSize(value(-5, 50), value(-5, 50), value(0, 5));
          break;
        case 3:
          // The flags depend on the seed, so some sequences set only one direction and those for
          // multiples of 15 set neither.
          m.SetTileCounts(int(value(-5, 120)), int(value(-5, 120)), seed % 3 != 0, seed % 5 != 0);
          break;
        case 4:
          m.SetTileToMedia(!m.TileToMedia);
          break;
        default:
          m.FitToPrinter();
          break;
      }
      ExpectInvariants(m, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      // Stops at the first broken step; later ones would only repeat the failure, and the seed and
      // step printed are enough to replay it.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace zn
