#pragma once
// Points and rectangles compared within a tolerance, coordinate by coordinate.
#include <gtest/gtest.h>

#include <string_view>

#include "geometry/vector2d.h"

namespace zn::test {

// Both coordinates of `got` lie within `tolerance` of `want`; a failure names
// `what` (when given) and the wanted point.
inline void ExpectNear(const TPoint2D& got, const TPoint2D& want, double tolerance, std::string_view what = {}) {
  EXPECT_NEAR(got.X, want.X, tolerance) << what << " x of (" << want.X << ", " << want.Y << ")";
  EXPECT_NEAR(got.Y, want.Y, tolerance) << what << " y of (" << want.X << ", " << want.Y << ")";
}

// Every side of `got` lies within `tolerance` of the same side of `want`.
inline void ExpectNear(const TRect2D& got, const TRect2D& want, double tolerance) {
  EXPECT_NEAR(got.Left, want.Left, tolerance);
  EXPECT_NEAR(got.Top, want.Top, tolerance);
  EXPECT_NEAR(got.Right, want.Right, tolerance);
  EXPECT_NEAR(got.Bottom, want.Bottom, tolerance);
}

}  // namespace zn::test
