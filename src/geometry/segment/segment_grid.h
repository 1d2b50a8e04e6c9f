#pragma once
// Point-by-point forms of what TQRSegment does to whole segments, for code
// that offsets bare points: the mapping into the 2^24 grid of
// TQRSegment::SnapToGrid and back (SnapFromGrid), and the rule by which a
// conic set-up turns into a line.
#include <cmath>

#include "geometry/vector2d.h"

namespace zn {

// The grid over R with its factors worked out once, for code that maps many
// points: ToGrid and FromGrid give what PointToGrid and PointFromGrid give.
class TGridMap {
 public:
  explicit TGridMap(const TRect2D& r);
  TPoint2D ToGrid(const TPoint2D& p) const {
    // nearbyint rounds exact halves to even in the default rounding mode.
    return {static_cast<float>(std::nearbyint((static_cast<double>(p.X) - left_) * scale_)),
            static_cast<float>(std::nearbyint((static_cast<double>(p.Y) - top_) * scale_))};
  }
  TPoint2D FromGrid(const TPoint2D& p) const {
    return {static_cast<float>(left_ + p.X * step_), static_cast<float>(top_ + p.Y * step_)};
  }
  // GridScale and GridStep.
  float GetScale() const { return static_cast<float>(scale_); }
  float GetStep() const { return static_cast<float>(step_); }

 private:
  double left_, top_, scale_, step_;
};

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
