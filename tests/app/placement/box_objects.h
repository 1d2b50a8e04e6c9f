#pragma once
// Rectangle curve objects for the placement tests, made in a unit of their
// own: the curve headers and the editing ids do not go into one unit.
#include "drawing/zn_link.h"
#include "geometry/vector2d.h"

namespace zn::test {

// A closed curve object of one rectangle, filled with a built-in colour.
TRef<TZnLink> MakeBoxObject(const TRect2D& r);
// The fill reference of a curve object's first curve; 0 without curves.
int32_t FillRefOf(TZnLink* link);

}  // namespace zn::test
