#pragma once
// Small curve operations the vector effects share.
#include "geometry/curve/compound_geo.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

// Merge tolerance of the curves the effects assemble.
inline constexpr float kEffectMergeTol = 0.0001f;

// Appends the reversed copy of Hole to Outer, so that it cuts a hole.
void AddReversedHole(TGeoCurve& outer, const TGeoCurve& hole);
// A new compound holding Curve with its Color set to Fill; null for null.
TRef<TCompoundGeo> SingleCurveResult(TGeoCurvePtr curve, uint32_t fill);

}  // namespace zn
