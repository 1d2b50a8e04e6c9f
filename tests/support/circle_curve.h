#pragma once
// A closed circle as a geometric curve, filled with Fill.
#include "geometry/curve/geo_curve.h"

namespace zn::test {

inline TGeoCurvePtr CircleCurve(const TPoint2D& centre, float radius, uint32_t fill = 0) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.001f);
  curve->AddCircle(centre, radius);
  curve->EndUpdate();
  curve->Closed = true;
  curve->Color = fill;
  return curve;
}

}  // namespace zn::test
