#include "text/poly_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {
namespace {

// An axis-parallel rectangle; Clockwise on screen (y down) gives the
// negative-sum inside of glyph outlines, the other way round fills nothing.
void AddRect(TPolyMask& m, float l, float t, float r, float b, bool clockwise) {
  if (clockwise) {
    m.AddEdge(l, t, r, t);
    m.AddEdge(r, t, r, b);
    m.AddEdge(r, b, l, b);
    m.AddEdge(l, b, l, t);
  } else {
    m.AddEdge(l, t, l, b);
    m.AddEdge(l, b, r, b);
    m.AddEdge(r, b, r, t);
    m.AddEdge(r, t, l, t);
  }
}

int32_t Filled(const TByteMap& map) {
  int32_t n = 0;
  for (int32_t y = 0; y < map.Height(); ++y)
    for (int32_t x = 0; x < map.Width(); ++x) n += map.Value(x, y) == 255;
  return n;
}

TEST(PolyMask, OnlyTheNegativeSumIsInside) {
  for (bool clockwise : {false, true}) {
    TPolyMask mask(20, 20);
    AddRect(mask, 2, 3, 12, 9, clockwise);
    TByteMap map(20, 20);
    mask.FillMap(map);
    // Rows 3..8 and columns 2..11 when the sum inside is -1.
    EXPECT_EQ(Filled(map), clockwise ? 6 * 10 : 0) << clockwise;
  }
}

TEST(PolyMask, FillRowSpansWithNestedContours) {
  TPolyMask mask(30, 10);
  AddRect(mask, 2, 1, 20, 8, true);
  AddRect(mask, 6, 1, 10, 8, false);  // a hole
  TByteMap map(30, 10);
  mask.FillRow(4, map);
  std::string row;
  for (int32_t x = 0; x < 22; ++x) row += map.Value(x, 4) ? '#' : '.';
  EXPECT_EQ(row, "..####....##########..");
}

TEST(PolyMask, EdgesOutsideOrHorizontalAddNothing) {
  TPolyMask mask(10, 10);
  mask.AddEdge(0, 2, 9, 2);     // horizontal
  mask.AddEdge(3, -5, 3, 0);    // above the mask
  mask.AddEdge(3, 9, 3, 20);    // at or below the last row
  mask.AddEdge(3, 4.2f, 3, 4.4f);  // crosses no row centre
  EXPECT_EQ(mask.MinRow(), INT32_MAX);
  EXPECT_EQ(mask.MaxRow(), -1);
  for (int32_t row = 0; row < 10; ++row) EXPECT_TRUE(mask.Crossings(row).empty());
  TByteMap map(10, 10);
  mask.FillMap(map);
  EXPECT_EQ(Filled(map), 0);
}

TEST(PolyMask, CrossingsAtRowCentresSortedWithDirection) {
  TPolyMask mask(10, 10);
  mask.AddEdge(8, 0, 8, 4);  // down
  mask.AddEdge(2, 4, 0, 0);  // up, slanted
  EXPECT_EQ(mask.MinRow(), 0);
  EXPECT_EQ(mask.MaxRow(), 3);
  const auto& row1 = mask.Crossings(1);
  ASSERT_EQ(row1.size(), 2u);
  EXPECT_FLOAT_EQ(row1[0].X, 0.75f);  // 2 (1.5 / 4)
  EXPECT_EQ(row1[0].Direction, -1);
  EXPECT_FLOAT_EQ(row1[1].X, 8);
  EXPECT_EQ(row1[1].Direction, 1);
}

TEST(PolyMask, RowAndMaskStatistics) {
  TPolyMask mask(40, 10);
  AddRect(mask, 4, 0, 10, 10, true);
  AddRect(mask, 20, 5, 30, 10, true);
  float lo, hi;
  ASSERT_TRUE(mask.RowExtent(2, lo, hi));
  EXPECT_FLOAT_EQ(lo, 4);
  EXPECT_FLOAT_EQ(hi, 10);
  float centre, length;
  ASSERT_TRUE(mask.RowCoverage(6, centre, length));
  EXPECT_FLOAT_EQ(length, 16);
  EXPECT_FLOAT_EQ(centre, (6 * 7 + 10 * 25) / 16.0f);
  EXPECT_FALSE(mask.RowCoverage(9, centre, length));  // the last row gets no crossings
  float minX, maxX, centroid;
  ASSERT_TRUE(mask.MaskStats(minX, maxX, centroid));
  EXPECT_FLOAT_EQ(minX, 4);
  EXPECT_FLOAT_EQ(maxX, 30);
  // Rows 0..8 of the first box (6 wide), rows 5..8 of the second (10 wide).
  EXPECT_NEAR(centroid, (9 * 6 * 7 + 4 * 10 * 25) / (9 * 6 + 4 * 10.0f), 1e-4);

  TPolyMask empty(40, 10);
  EXPECT_FALSE(empty.MaskStats(minX, maxX, centroid));
  EXPECT_FLOAT_EQ(centroid, 39 / 2.0f);
}

// A circle of four cubic arcs, flattened to chords within 1 pixel of the
// arc, covers at least the disc 1 pixel smaller and at most the whole
// disc (plus rounding at the pixel edges); seeded positions on and off the
// pixel grid.
TEST(PolyMask, FlattenedCirclesCoverTheirArea) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coord(20, 44);
  for (int i = 0; i < 50; ++i) {
    const float cx = i % 2 ? std::round(coord(random)) : coord(random);
    const float cy = i % 2 ? std::round(coord(random)) : coord(random);
    const float r = 12, k = 0.5523f * r;
    TPolyMask mask(64, 64);
    // Clockwise on screen: right, bottom, left, top.
    mask.AddBezier(cx, cy - r, cx + k, cy - r, cx + r, cy - k, cx + r, cy, 1.0f);
    mask.AddBezier(cx + r, cy, cx + r, cy + k, cx + k, cy + r, cx, cy + r, 1.0f);
    mask.AddBezier(cx, cy + r, cx - k, cy + r, cx - r, cy + k, cx - r, cy, 1.0f);
    mask.AddBezier(cx - r, cy, cx - r, cy - k, cx - k, cy - r, cx, cy - r, 1.0f);
    TByteMap map(64, 64);
    mask.FillMap(map);
    const int32_t filled = Filled(map);
    EXPECT_GE(filled, 3.14159f * (r - 1) * (r - 1)) << "seed case " << i;
    EXPECT_LE(filled, 3.14159f * (r + 0.5f) * (r + 0.5f)) << "seed case " << i;
  }
}

// Independent model: a pixel is inside when the edges crossing its row's
// centre line strictly left of the pixel centre sum to a negative winding.
bool ModelInside(const std::vector<TPoint2D>& poly, int32_t x, int32_t row) {
  const float cx = x + 0.5f, cy = row + 0.5f;
  int32_t winding = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const TPoint2D& p = poly[i];
    const TPoint2D& q = poly[(i + 1) % poly.size()];
    if (std::min(p.Y, q.Y) >= cy || std::max(p.Y, q.Y) <= cy) continue;
    const float at = p.X + (q.X - p.X) * (cy - p.Y) / (q.Y - p.Y);
    if (at < cx) winding += q.Y > p.Y ? 1 : -1;
  }
  return winding < 0;
}

std::string Describe(const std::vector<TPoint2D>& poly) {
  std::string text;
  for (const TPoint2D& p : poly) text += "(" + std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)) + ")";
  return text;
}

// Seeded polygons on a small integer grid, reaching past the mask, with
// repeated points, touching and crossing edges: every pixel as the model
// says (the last row never receives crossings).
TEST(PolyMask, GridPolygonsFillAsTheWindingModel) {
  constexpr int32_t kSize = 12;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coord(-2, kSize + 1), count(3, 8);
  for (int seed = 0; seed < 2000; ++seed) {
    std::vector<TPoint2D> poly(static_cast<size_t>(count(random)));
    for (auto& p : poly) p = {float(coord(random)), float(coord(random))};
    TPolyMask mask(kSize, kSize);
    for (size_t i = 0; i < poly.size(); ++i) {
      const TPoint2D& p = poly[i];
      const TPoint2D& q = poly[(i + 1) % poly.size()];
      mask.AddEdge(p.X, p.Y, q.X, q.Y);
    }
    TByteMap map(kSize, kSize);
    mask.FillMap(map);
    for (int32_t row = 0; row < kSize; ++row)
      for (int32_t x = 0; x < kSize; ++x)
        ASSERT_EQ(map.Value(x, row) == 255, row < kSize - 1 && ModelInside(poly, x, row))
            << "seed " << seed << " pixel " << x << "," << row << " of " << Describe(poly);
  }
}

TEST(PolyMask, FillMapHonoursAbort) {
  TPolyMask mask(10, 10);
  AddRect(mask, 1, 1, 8, 8, true);
  TByteMap map(10, 10);
  const bool abort = true;
  mask.FillMap(map, &abort);
  EXPECT_EQ(Filled(map), 0);
}

TEST(PolyMask, OverlapClearsEveryRowAndSpacingAddsAGap) {
  TPolyMask a(300, 100), b(300, 100);
  AddRect(a, 100, 0, 160, 99, true);  // a bar
  AddRect(b, 100, 50, 130, 99, true);  // a lower block
  AddRect(b, 120, 0, 125, 50, true);
  const float d = MaxOverlap(&a, &b);
  EXPECT_FLOAT_EQ(d, 60);  // A's right edge minus B's left edge
  EXPECT_FLOAT_EQ(MaxOverlap(nullptr, &b), 0);
  EXPECT_GT(OpticalSpacing(&a, &b, 100, 10), d);
  TPolyMask empty(300, 100);
  EXPECT_FLOAT_EQ(OpticalSpacing(&a, &empty, 100, 10), 0);
}

}  // namespace
}  // namespace zn
