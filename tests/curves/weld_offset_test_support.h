#pragma once
// Small helpers of the contour offset tests: pieces built at the work
// tolerance and point comparisons.
#include <gtest/gtest.h>

#include "curves/weld/q_segment.h"

namespace zn::weld::test {

inline TQSegmentPtr Line(TPoint2D a, TPoint2D b) { return TQSegment::CreateLine(a, 1, b); }
inline TQSegmentPtr Curve(TPoint2D a, TPoint2D c, TPoint2D b) { return TQSegment::CreateCurve(a, 1, c, b); }

inline void ExpectNear(const TPoint2D& got, const TPoint2D& want, float tol) {
  EXPECT_NEAR(got.X, want.X, tol);
  EXPECT_NEAR(got.Y, want.Y, tol);
}

}  // namespace zn::weld::test
