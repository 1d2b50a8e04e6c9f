/*
 * Creates the objects a drag starts from: a dimension, whose frame is replaced only when the axes
 * are swapped, or a guide sized to the page.
 */
#include "effects/dimension/dim_templates.h"

namespace zn {

TRef<TznDimObj> MakeDimensionTemplate(bool swapAxes) {
  auto dim = MakeRef<TznDimObj>();
  if (swapAxes) dim->State->SetFrame({0, 0, 0, 1, 1, 0});
  return dim;
}

TRef<TznDimObj> MakeGuideTemplate(int32_t kind, const TPoint2D& pageSize) {
  if (kind != dkXGuide && kind != dkYGuide) return nullptr;
  auto guide = MakeRef<TznDimObj>();
  if (kind == dkXGuide)
    guide->MakeXGuide(pageSize);
  else
    guide->MakeYGuide(pageSize);
  return guide;
}

}  // namespace zn
