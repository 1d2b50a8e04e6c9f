#pragma once
// Small fixtures shared by the segment tests.
#include <gtest/gtest.h>

#include "geometry/curve_test_helpers.h"
#include "geometry/segment/qr_segment.h"

namespace zn::test {

// The circular arc from angle A0 to A1 (|A1 - A0| < pi) as a conic segment.
inline TQRSegmentPtr ArcSegment(float a0, float a1, float radius = 1, TPoint2D centre = {}, float tol = 0) {
  const TArcConic arc = CircleArcConic(a0, a1, radius, centre);
  return TQRSegment::CreateConic(arc.P0, arc.P1, arc.P2, tol, arc.W);
}

// Every segment starts where the previous one ended.
inline void ExpectContinuous(const TQRSegmentList& list, float tol) {
  for (size_t i = 1; i < list.size(); ++i) ExpectPointNear(list[i]->StartPt, list[i - 1]->EndPt, tol);
}

}  // namespace zn::test
