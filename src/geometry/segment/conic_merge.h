#pragma once
// Replacing a conic P0-C-P2 and the line P2-P3 that follows it by one conic
// from P0 to P3, as the offset segment lists do when a line continues a
// conic almost smoothly. Both keep the start tangent along P0 -> C.
#include "geometry/vector2d.h"

namespace zn {

// Moves the control point along P0 -> C so that the new conic reaches P3
// with its parameter spread by arc length, and sets W so that the area of
// the replaced region is kept. Nothing changes when the pair has no length
// or the control leg degenerates. NewCtrl starts as C.
void ExtendConicToPoint(const TPoint2D& p0, const TPoint2D& c, const TPoint2D& p2, const TPoint2D& p3, float& w,
                        TPoint2D& newCtrl);
// Takes the old conic's point S whose tangent is parallel to P0 -> P3 (at
// parameter T) as the new conic's shoulder: the control point where the
// line from the chord midpoint through S meets P0 -> C, and the weight
// from the shoulder. Only T is set when there is no such point (T <= 0) or
// the lines meet too close to P0 or to the midpoint. NewCtrl starts as C.
void FitConicByShoulder(const TPoint2D& p0, const TPoint2D& c, const TPoint2D& p2, const TPoint2D& p3, float& w,
                        float& t, TPoint2D& newCtrl);

}  // namespace zn
