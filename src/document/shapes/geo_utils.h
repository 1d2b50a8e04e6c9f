#pragma once
// Geometry helpers of the document objects: they turn an object's curves
// into the forms that cutting, contouring and welding need. Every curve or
// compound returned is new and the caller's; no helper changes its input
// curves. Welded results come from TGeoWelder, so they carry the source's
// fill reference, have the identity matrix and lie in drawing coordinates.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

// Fill reference of contour-cut outlines.
inline constexpr uint32_t kContourCutFillRef = 0x20000001;

// A compound holding the curves of List, which is emptied; null for an
// empty list.
TRef<TCompoundGeo> ListToCompoundGeo(std::vector<TGeoCurvePtr>& list);

// Every curve of Geo with its own matrix applied: closed curves normalised
// by the welder (filled, the source's fill reference; a curve the welder
// rejects is left out), open curves as closed, unfilled open outlines
// (DoubledBack, so that offsets keep both sides of the stroke). Null when
// Geo is null or empty.
TRef<TCompoundGeo> WeldCompoundGeo(const TCompoundGeo* geo);

// One contour-cut curve around Geo: with Distance zero all contours of all
// curves joined, closed and unwelded; otherwise the group's outline at
// Distance (rounded or mitred corners), its offset loops welded together
// unless KeepOffsetLoops. Null for a null Geo or a failed offset or weld.
TGeoCurvePtr MakeContourCurve(const TCompoundGeo* geo, bool keepOffsetLoops, bool rounded, float distance);

// Curves as one compound, or without any, one closed rectangle curve of
// Bounds: the outline an object offers text wrapping and contour cutting.
TRef<TCompoundGeo> CurvesOrBoundsOutline(std::vector<TGeoCurvePtr> curves, const TRect2D& bounds);

// A quadratic copy of Curve with its matrix applied, Closed and Filled
// kept; null for null.
TGeoCurvePtr BakeCurveTransform(const TGeoCurve* curve);

}  // namespace zn
