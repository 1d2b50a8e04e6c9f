#pragma once
// Which objects a marquee (rubber band) selects.
#include "foundation/interface_list.h"
#include "geometry/vector2d.h"

namespace zn {

// Edit flag of objects that a marquee never takes.
inline constexpr uint16_t kEditFlagNoMarquee = 0x1000;

// The editables of Objects, in their order, whose bounds (ISizeable) lie
// wholly inside Band, or with Touching overlap or touch it. Band may span
// its corners in any order; objects without valid bounds are never taken.
TInterfaceList ObjectsInMarquee(const TInterfaceList& objects, const TRect2D& band, bool touching);

}  // namespace zn
