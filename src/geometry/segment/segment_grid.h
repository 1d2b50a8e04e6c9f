#pragma once
// Point-by-point forms of what TQRSegment does to whole segments, for code
// that offsets bare points: the mapping into the 2^24 grid of
// TQRSegment::SnapToGrid and back (SnapFromGrid), and the rule by which a
// conic set-up turns into a line.
#include "geometry/vector2d.h"

namespace zn {

// P mapped into the grid over R as SnapToGrid maps points, and back as
// SnapFromGrid does.
TPoint2D PointToGrid(const TPoint2D& p, const TRect2D& r);
TPoint2D PointFromGrid(const TPoint2D& p, const TRect2D& r);
// Grid units per world unit (what SnapToGrid returns) and world units per
// grid unit (the tolerance SnapFromGrid sets up with).
float GridScale(const TRect2D& r);
float GridStep(const TRect2D& r);
// Whether TQRSegment::SetConic with these arguments sets up a line.
bool IsFlatConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float tol, float weight);

}  // namespace zn
