#pragma once
// The geometry of containers (groups, warp groups): their children's curves
// gathered in child order, and a checksum over their children's geometry.
#include <cstdint>
#include <optional>

#include "document/shapes/geo_source.h"
#include "drawing/zn_link.h"

namespace zn {

// The curves of Parent's children that answer for geometry, in child order:
// all of them, or those GetCurvesIf gives for Mask. Accept, when given,
// picks the children taken.
TGeoCurveList GatherChildCurves(const TZnLink& parent, std::optional<uint32_t> mask,
                                bool (*accept)(TZnLink* child) = nullptr);

// The checksum of the geometry checksums of Parent's children, in order.
uint32_t ChildGeometryCRC(const TZnLink& parent);

}  // namespace zn
