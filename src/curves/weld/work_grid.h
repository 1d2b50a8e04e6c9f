#pragma once
// TWorkGrid: the rounding of drawing coordinates onto the integer work
// square over a box (halves to even), its scale worked out once for all the
// pieces of a list instead of once for every piece.
#include <algorithm>
#include <cmath>

#include "curves/weld/q_segment.h"

namespace zn::weld {

class TWorkGrid {
 public:
  explicit TWorkGrid(const TRect2D& box) : box_(box), scale_(kWorkSquare / Side(box)) {}

  // The longer side of Box, which the work square spans.
  static double Side(const TRect2D& box) {
    return std::max(static_cast<double>(box.Right) - box.Left, static_cast<double>(box.Bottom) - box.Top);
  }

  // A box of no size maps nothing.
  bool Maps() const { return std::isfinite(scale_); }
  TPoint2D Round(const TPoint2D& p) const {
    return {static_cast<float>(std::nearbyint((static_cast<double>(p.X) - box_.Left) * scale_)),
            static_cast<float>(std::nearbyint((static_cast<double>(p.Y) - box_.Top) * scale_))};
  }

 private:
  TRect2D box_;
  double scale_;
};

}  // namespace zn::weld
