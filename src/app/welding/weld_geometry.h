#pragma once
// What the welding commands share: the world-space quadratic copies the
// welder takes, the curves an object gives, and the link changes that put
// replacements in the places of the objects they stand for.
#include <cstdint>
#include <utility>
#include <vector>

#include "app/selection/selection_helpers.h"
#include "document/shapes/geo_source.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

// Tolerances of the quadratic copies: coarser for a plain weld, finer for
// cutting, where both sides of a cut must meet.
inline constexpr float kWeldQuadTol = 0.5f;
inline constexpr float kCutQuadTol = 0.25f;
// The rectangle no point has been united into yet.
inline constexpr TRect2D kNoBounds{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};

// Curve in world coordinates with every conic a plain quadratic within Tol;
// Color and fill style kept. Null when the copy holds nothing.
TGeoCurvePtr QuadraticWorldCopy(const TGeoCurve& curve, float tol);
// The quadratic copy (kCutQuadTol) with its overlaps resolved by the
// welder; Color and fill style kept. Null when nothing remains.
TGeoCurvePtr NormalizedCutCopy(const TGeoCurve& curve);
// The curves Link gives; empty for null or an object that gives none.
TGeoCurveList CurvesOf(TZnLink* link);

// One object of Parent's children that leaves, with what takes its place
// (null: nothing).
using TReplacement = std::pair<TZnLink*, TRef<TZnLink>>;
// The records that remove every replaced child of Parent and insert each
// replacement where its original stood in Parent's new child order (so a
// child that vanishes without replacement shifts nothing above it).
// Parent's children must be numbered.
TLinkChanges MakeReplacementChanges(TZnLink* parent, const std::vector<TReplacement>& replaced);

}  // namespace zn
