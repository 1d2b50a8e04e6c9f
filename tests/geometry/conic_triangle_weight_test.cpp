#include "geometry/conic/conic_triangle_weight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::kCos45;
using test::kPi;

// Every fourth row (y) by every eighth column (x): the values the table must
// pass through, to four decimals.
constexpr float kReference[9][9] = {
    {0.2000f, 0.2028f, 0.5004f, 1.0672f, 5.2680f, 1.7254f, 1.2631f, 1.0690f, 1.0002f},
    {0.2000f, 0.2145f, 0.4974f, 1.0072f, 1.8862f, 1.5744f, 1.2336f, 1.0587f, 0.9981f},
    {0.2000f, 0.2357f, 0.4885f, 0.8863f, 1.2561f, 1.3392f, 1.1674f, 1.0339f, 0.9934f},
    {0.2000f, 0.2566f, 0.4645f, 0.7452f, 1.0034f, 1.1467f, 1.0849f, 1.0004f, 0.9881f},
    {0.2388f, 0.2947f, 0.4392f, 0.6477f, 0.8730f, 1.0094f, 1.0050f, 0.9668f, 0.9847f},
    {0.2918f, 0.3406f, 0.4493f, 0.6138f, 0.7951f, 0.9122f, 0.9378f, 0.9408f, 0.9848f},
    {0.3426f, 0.3837f, 0.4750f, 0.6046f, 0.7452f, 0.8448f, 0.8901f, 0.9269f, 0.9887f},
    {0.3916f, 0.4239f, 0.5019f, 0.6057f, 0.7162f, 0.8041f, 0.8650f, 0.9246f, 0.9957f},
    {0.4330f, 0.4631f, 0.5297f, 0.6158f, 0.7071f, 0.7888f, 0.8597f, 0.9306f, 1.0050f},
};
constexpr float kFourDecimals = 0.5e-4f + 1e-7f;

TEST(ConicTriangleWeight, TablePassesThroughEveryReferenceValue) {
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 9; ++i) {
      EXPECT_NEAR(kTriangleWeightTable[4 * j][8 * i], kReference[j][i], kFourDecimals)
          << "x " << i / 4.0 << " y " << j / 8.0;
      // The lookup reaches the points whose second leg is not the longer one.
      const float x = i / 4.0f, y = j / 8.0f;
      if ((x - 1) * (x - 1) + y * y <= 1) {
        EXPECT_NEAR(ConicWeightForTriangle({0, 0}, {1, 0}, {x, y}), kReference[j][i], kFourDecimals) << x << " " << y;
      }
    }
}

TEST(ConicTriangleWeight, NoEntryBelowTheFloor) {
  for (const auto& row : kTriangleWeightTable)
    for (float v : row) EXPECT_GE(v, 0.2f);
}

TEST(ConicTriangleWeight, RightAngledIsoscelesIsAQuarterCircle) {
  EXPECT_NEAR(ConicWeightForTriangle({0, 0}, {1, 0}, {1, 1}), kCos45, 1e-6f);
  EXPECT_NEAR(ConicWeightForTriangle({1, 1}, {1, 0}, {0, 0}), kCos45, 1e-6f);
  // Placement, size and orientation do not matter.
  EXPECT_NEAR(ConicWeightForTriangle({10, 20}, {10, 120}, {-90, 120}), kCos45, 1e-6f);
}

TEST(ConicTriangleWeight, IsoscelesTrianglesGiveTheCircularArcWeight) {
  for (int deg = 0; deg <= 180; deg += 5) {
    const float phi = deg * kPi / 180;
    const float w = ConicWeightForTriangle({0, 0}, {1, 0}, {1 + std::cos(phi), std::sin(phi)});
    const float arc = std::max(std::cos(phi / 2), 0.2f);
    // Exact at the grid points; the bilinear lookup in between stays close,
    // except where the floor cuts in (around 157 degrees).
    const float tol = std::fabs(phi - 2 * std::acos(0.2f)) < 0.1f ? 4e-3f : 3e-4f;
    EXPECT_NEAR(w, arc, tol) << deg;
  }
  EXPECT_NEAR(ConicWeightForTriangle({0, 0}, {1, 0}, {0.5f, std::sqrt(0.75f)}), 0.5f, 1e-4f);  // 120 degrees
}

TEST(ConicTriangleWeight, SymmetricInStartAndEnd) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-50, 50);
  for (int k = 0; k < 200; ++k) {
    const TPoint2D a{u(rng), u(rng)}, b{u(rng), u(rng)}, c{u(rng), u(rng)};
    EXPECT_EQ(ConicWeightForTriangle(a, b, c), ConicWeightForTriangle(c, b, a));
  }
  // Equal legs: both frames see the same triangle.
  const TPoint2D a{0, 0}, b{3, 4}, c = VecAdd(b, VecRotate(VecSub(a, b), 1.1f));
  EXPECT_NEAR(ConicWeightForTriangle(a, b, c), ConicWeightForTriangle(c, b, a), 1e-5f);
}

TEST(ConicTriangleWeight, DegenerateTriangles) {
  EXPECT_EQ(ConicWeightForTriangle({2, 2}, {2, 2}, {2, 2}), 1);
  // The end on the control point: the peak of the table (x 1, y 0).
  EXPECT_NEAR(ConicWeightForTriangle({0, 0}, {5, 0}, {5, 0}), 5.268f, kFourDecimals);
  // A straight continuation of equal length.
  EXPECT_NEAR(ConicWeightForTriangle({0, 0}, {5, 0}, {10, 0}), 1.0002f, kFourDecimals);
  // An end that is not a number gives no weight, read from a cell of the
  // table rather than from memory far before it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(ConicWeightForTriangle({0, 0}, {5, 0}, {nan, 1})));
}

}  // namespace
}  // namespace zn
