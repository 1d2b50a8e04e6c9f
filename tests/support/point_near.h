#pragma once
// Points compared within a tolerance, coordinate by coordinate.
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

}  // namespace zn::test
