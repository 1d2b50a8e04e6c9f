#pragma once
// The block transform of the block shadow and the sweep of an outline
// along it. The transform scales about the centre C of a rectangle R and
// then moves by Offset times R's size reference: T(p) = S p + (TX, TY),
// so that T(C) = C + Offset * ComputeSizeRef(R).
#include "geometry/curve/geo_curve.h"
#include "geometry/vector2d.h"

namespace zn {

struct TBlockTransform {
  float S = 1;
  float TX = 0;
  float TY = 0;

  TPoint2D Map(const TPoint2D& p) const { return {S * p.X + TX, S * p.Y + TY}; }
  // R with both corners mapped.
  TRect2D MapRect(const TRect2D& r) const;
};

TBlockTransform GetBlockTransform(const TRect2D& r, const TPoint2D& offset, float scale);

// The parameter inside (1e-6, 0.999999) at which the conic piece's tangent
// is parallel to the sweep's displacement T(P(t)) - P(t), or -1 when there
// is none or the piece is closed on itself.
float SilhouetteParam(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, float weight,
                      const TBlockTransform& t);

// The outline of Curve swept along T: each contour follows, piece by piece,
// either the piece itself or its image, whichever faces away from the sweep;
// the change between the two inserts the straight silhouette edge. The
// result may cross itself. A new closed curve with Curve's colour.
TGeoCurvePtr SweepCurve(const TGeoCurve& curve, const TBlockTransform& t);

}  // namespace zn
