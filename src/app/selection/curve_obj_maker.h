#pragma once
// The one place where the conversion commands make curve objects.
#include <cstdint>
#include <memory>

#include "curves/base_curve.h"
#include "drawing/zn_link.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/fill/fill_style.h"

namespace zn {

// Points closer than this to the previous one are dropped when a curve is
// taken over from other geometry.
inline constexpr float kTakenCurveMinDist = 1e-6f;

// The fill style a geometric curve carries; null without one.
const TFillStyle* FillStyleOf(const TGeoCurve& curve);
// A new curve object holding Curve, placed by its matrix, with a copy of
// Style's values (the defaults without one) and the fill reference FillRef;
// an open Curve makes a bare line.
TRef<TZnLink> MakeCurveObj(std::unique_ptr<TBaseCurve> curve, int32_t fillRef, const TFillStyle* style);
// Link is a curve object itself, not an object derived from one.
bool IsPlainCurveObj(const TZnLink* link);

}  // namespace zn
