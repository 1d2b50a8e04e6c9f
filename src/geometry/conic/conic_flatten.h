#pragma once
// Conics as cubic Beziers for painter paths and canvases, which draw no
// rational curves: each conic is halved until the cubic of each part
// (ConicToCubic) keeps within a squared distance of it.
#include "geometry/conic/conic_utils.h"

namespace zn {

// Halvings before a part is taken as it is, whatever its deviation: a zero
// or tiny Flatness, or a conic far from the origin where singles no longer
// resolve the halves, must not split for ever (at most 65536 parts).
inline constexpr int kMaxConicHalvings = 16;

// Calls Emit(const TCubicBezier&) for consecutive cubics from P0 to P2 that
// follow the conic (P0, control P1, P2, weight W) within Flatness (a squared
// distance, ConicCubicDeviation).
template <class Emit>
void FlattenConic(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, float flatness, Emit&& emit,
                  int depth = 0) {
  TCubicBezier b;
  ConicToCubic(p0, p1, p2, w, b);
  if (depth >= kMaxConicHalvings || !(ConicCubicDeviation(p0, p1, p2, w, b) > flatness)) {
    emit(b);
    return;
  }
  TPoint2D a0, a1, a2, b0, b1, b2;
  float wa, wb;
  ConicSplitHalf(p0, p1, p2, w, a0, a1, a2, b0, b1, b2, wa, wb);
  FlattenConic(a0, a1, a2, wa, flatness, emit, depth + 1);
  FlattenConic(b0, b1, b2, wb, flatness, emit, depth + 1);
}

}  // namespace zn
