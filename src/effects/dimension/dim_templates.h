#pragma once
// The templates of the dimension and guide tools, which create mode drags
// open into new objects.
#include "effects/dimension/dim_obj.h"

namespace zn {

// A free dimension; with SwapAxes its placement exchanges the axes, so
// that the drag makes a vertical dimension.
TRef<TznDimObj> MakeDimensionTemplate(bool swapAxes);
// An x guide (Kind dkXGuide) or a y guide (dkYGuide) across a page of
// PageSize; null for another kind.
TRef<TznDimObj> MakeGuideTemplate(int32_t kind, const TPoint2D& pageSize);

}  // namespace zn
