#pragma once
// Whether points, rectangles and matrices read from outside bytes hold only
// finite numbers: a NaN or an infinity in them makes no geometry, so a
// reader refuses the record before any arithmetic sees it.
#include <cmath>

#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"

namespace zn {

inline bool PtIsFinite(const TPoint2D& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

inline bool RectIsFinite(const TRect2D& r) {
  return std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) && std::isfinite(r.Bottom);
}

inline bool AffineIsFinite(const TAffineMatrix& m) {
  return std::isfinite(m.DX) && std::isfinite(m.DY) && std::isfinite(m.M11) && std::isfinite(m.M12) &&
         std::isfinite(m.M21) && std::isfinite(m.M22);
}

inline bool TriPointsAreFinite(const TTriPoints& t) { return PtIsFinite(t.P0) && PtIsFinite(t.P1) && PtIsFinite(t.P2); }

}  // namespace zn
