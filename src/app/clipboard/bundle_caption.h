#pragma once
// The caption lists and the paste mode show for a clipboard bundle.
#include <cstdint>
#include <string>

#include "drawing/zn_link.h"
#include "foundation/ref_obj_list.h"
#include "geometry/vector2d.h"

namespace zn {

class TWorkSpace;

// "<n> Items." and, when Bounds is a valid rectangle, "  (" + its top-left
// corner + " -> " + its bottom-right corner + ")", each corner as Units
// writes points.
std::string BundleCaption(int32_t count, const TRect2D& bounds, const TWorkSpace& units);
// The union of the valid bounds of the objects that have a size; the empty
// (invalid) rectangle when none has.
TRect2D SizedBounds(const TReleaseList<TZnLink>& objects);

}  // namespace zn
