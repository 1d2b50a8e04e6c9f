#pragma once
// The clean-up of an effect group's sources, switched on per group: filled
// outlines have their own crossings and overlaps resolved and their spline
// count reduced before the effects are built on them, so that an outline
// or shadow of sloppy artwork (self-crossing lettering, doubled nodes)
// comes out clean; open lines become thin closed bands that the effects
// grow on both sides.
#include "geometry/curve/compound_geo.h"

namespace zn {

// The prepared copy of Source (quadratic, oriented); null when a curve
// cannot be cleaned, in which case the caller keeps Source as it is.
TRef<TCompoundGeo> PrepareSource(const TCompoundGeo& source);

}  // namespace zn
