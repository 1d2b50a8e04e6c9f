#pragma once
// The shape classes by the type ID of their parameter block, the number a
// document object stores to name its shape's class.
#include <cstdint>

#include "document/parametric/geo_shape.h"

namespace zn {

// A new shape with default parameters of the class whose block has TypeID
// (10 box, 11 arrow, 20 circle, 21 spiral, 30 star); null for a type ID of no shape class.
TRef<TGeoShape> CreateShapeOfType(int32_t typeID);

}  // namespace zn
