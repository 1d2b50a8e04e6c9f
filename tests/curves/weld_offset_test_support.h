#pragma once
// Small helpers of the weld tests: pieces built at a tolerance (the work
// tolerance unless given) and point comparisons.
#include <gtest/gtest.h>

#include "curves/weld/q_segment.h"

namespace zn::weld::test {

inline TQSegmentPtr Line(TPoint2D a, TPoint2D b, float tol = 1) { return TQSegment::CreateLine(a, tol, b); }
inline TQSegmentPtr Curve(TPoint2D a, TPoint2D c, TPoint2D b, float tol = 1) {
  return TQSegment::CreateCurve(a, tol, c, b);
}

inline void ExpectNear(const TPoint2D& got, const TPoint2D& want, float tol) {
  EXPECT_NEAR(got.X, want.X, tol);
  EXPECT_NEAR(got.Y, want.Y, tol);
}

}  // namespace zn::weld::test
