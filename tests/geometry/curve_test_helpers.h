#pragma once
// Small fixtures shared by the cubic and conic tests.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/spline/bezier_utils.h"
#include "geometry/vector2d.h"
#include "support/pi.h"

namespace zn::test {

inline constexpr float kCos45 = 0.70710677f;

// Unit-circle point at Angle (radians) around Centre, scaled by Radius.
inline TPoint2D CirclePt(float angle, float radius = 1, TPoint2D centre = {}) {
  return {centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)};
}

// The usual cubic approximation of the circular arc from angle A0 to A1
// (counter-clockwise for A1 > A0).
inline TCubicBezier CircleArcCubic(float a0, float a1, float radius = 1, TPoint2D centre = {}) {
  const float k = 4.0f / 3 * std::tan((a1 - a0) / 4) * radius;
  TCubicBezier b;
  b.P0 = CirclePt(a0, radius, centre);
  b.P3 = CirclePt(a1, radius, centre);
  b.P1 = {b.P0.X - k * std::sin(a0), b.P0.Y + k * std::cos(a0)};
  b.P2 = {b.P3.X + k * std::sin(a1), b.P3.Y - k * std::cos(a1)};
  BezierCalcCoeffs(b);
  return b;
}

// The circular arc from angle A0 to A1 (|A1 - A0| < pi) as a conic.
struct TArcConic {
  TPoint2D P0, P1, P2;
  float W;
};
inline TArcConic CircleArcConic(float a0, float a1, float radius = 1, TPoint2D centre = {}) {
  const float half = (a1 - a0) / 2;
  return {CirclePt(a0, radius, centre), CirclePt(a0 + half, radius / std::cos(half), centre),
          CirclePt(a1, radius, centre), std::cos(half)};
}

inline void ExpectPointNear(const TPoint2D& a, const TPoint2D& b, float tol, const char* label = "") {
  EXPECT_NEAR(a.X, b.X, tol) << label;
  EXPECT_NEAR(a.Y, b.Y, tol) << label;
}

inline TCubicBezier Cubic(TPoint2D p0, TPoint2D p1, TPoint2D p2, TPoint2D p3) {
  TCubicBezier b;
  b.P0 = p0;
  b.P1 = p1;
  b.P2 = p2;
  b.P3 = p3;
  BezierCalcCoeffs(b);
  return b;
}

}  // namespace zn::test
