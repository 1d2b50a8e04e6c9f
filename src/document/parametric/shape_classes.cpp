/*
 * Creates a shape from a type ID by walking a constant table that pairs each ID with a creating
 * function. A class can be made here only if it has a row, and IDs must be unique because the
 * first match wins.
 */
#include "document/parametric/shape_classes.h"

#include "document/parametric/geo_arrow.h"
#include "document/parametric/geo_box.h"
#include "document/parametric/geo_circle.h"
#include "document/parametric/geo_spiral.h"
#include "document/parametric/geo_star.h"

namespace zn {
namespace {

template <class TShape>
TRef<TGeoShape> Make() {
  return TRef<TGeoShape>::Adopt(new TShape());
}

struct TShapeClass {
  int32_t TypeID;
  TRef<TGeoShape> (*Create)();
};

constexpr TShapeClass kShapeClasses[] = {
    {TGeoParamBox::kTypeID, &Make<TGeoBox>},
    {TGeoParamArrow::kTypeID, &Make<TGeoArrow>},
    {TGeoParamCircle::kTypeID, &Make<TGeoCircle>},
    {TGeoParamSpiral::kTypeID, &Make<TGeoSpiral>},
    {TGeoParamStar::kTypeID, &Make<TGeoStar>},
};

}  // namespace

TRef<TGeoShape> CreateShapeOfType(int32_t typeID) {
  for (const TShapeClass& c : kShapeClasses)
    if (c.TypeID == typeID) return c.Create();
  return nullptr;
}

}  // namespace zn
