// The square brush's outline on a small integer grid: the outline must be
// the area the square sweeps (the polyline grown by the square), whatever
// the direction and turns of the stroke.
#include "editing/erase/block_eraser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zn {
namespace {

double ShoelaceArea(const std::vector<TPoint2D>& ring) {
  double twice = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) twice += ring[i].X * ring[i + 1].Y - ring[i + 1].X * ring[i].Y;
  return std::fabs(twice) / 2;
}

struct TSweepCase {
  const char* Name;
  std::vector<TPoint2D> Stroke;
  float Half;
  double Area;  // of the polyline grown by the square
  TRect2D Bounds;
};

TEST(BlockEraser, OutlineIsTheAreaTheSquareSweeps) {
  const TSweepCase cases[] = {
      {"right", {{0, 0}, {10, 0}}, 1, 24, {-1, -1, 11, 1}},
      {"left", {{10, 0}, {0, 0}}, 1, 24, {-1, -1, 11, 1}},
      {"down", {{0, 0}, {0, 10}}, 1, 24, {-1, -1, 1, 11}},
      {"up", {{0, 10}, {0, 0}}, 1, 24, {-1, -1, 1, 11}},
      // A diagonal sweeps the square plus its diagonal times the length.
      {"diagonal", {{0, 0}, {4, 4}}, 1, 20, {-1, -1, 5, 5}},
      {"anti-diagonal", {{4, 0}, {0, 4}}, 1, 20, {-1, -1, 5, 5}},
      // Two bars that share the square at the corner.
      {"right then down", {{0, 0}, {4, 0}, {4, 4}}, 1, 20, {-1, -1, 5, 5}},
      {"right then up", {{0, 0}, {4, 0}, {4, -4}}, 1, 20, {-1, -5, 5, 1}},
      {"down then left", {{4, 0}, {4, 4}, {0, 4}}, 1, 20, {-1, -1, 5, 5}},
      {"straight through a point", {{0, 0}, {3, 0}, {6, 0}}, 2, 40, {-2, -2, 8, 2}},
  };
  for (const TSweepCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TPoint2D> ring = TBlockEraser(c.Half).BuildOutline(c.Stroke);
    ASSERT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front().X, ring.back().X);
    EXPECT_EQ(ring.front().Y, ring.back().Y);
    EXPECT_NEAR(ShoelaceArea(ring), c.Area, 1e-4);
    TRect2D box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TPoint2D& p : ring) {
      box.Left = std::min(box.Left, p.X);
      box.Top = std::min(box.Top, p.Y);
      box.Right = std::max(box.Right, p.X);
      box.Bottom = std::max(box.Bottom, p.Y);
    }
    EXPECT_EQ(box, c.Bounds);
  }
}

TEST(BlockEraser, TwoPointStrokeIsItsRectangleCornerByCorner) {
  const std::vector<TPoint2D> ring = TBlockEraser(1).BuildOutline(std::vector<TPoint2D>{{0, 0}, {10, 0}});
  const std::vector<TPoint2D> expected = {{-1, 1}, {-1, -1}, {11, -1}, {11, 1}, {-1, 1}};
  ASSERT_EQ(ring.size(), expected.size());
  for (size_t i = 0; i < ring.size(); ++i) EXPECT_TRUE(ring[i].X == expected[i].X && ring[i].Y == expected[i].Y) << i;
}

TEST(BlockEraser, FewerThanTwoPointsGiveNothing) {
  EXPECT_TRUE(TBlockEraser(1).BuildOutline(std::vector<TPoint2D>{}).empty());
  EXPECT_TRUE(TBlockEraser(1).BuildOutline(std::vector<TPoint2D>{{3, 3}}).empty());
}

}  // namespace
}  // namespace zn
