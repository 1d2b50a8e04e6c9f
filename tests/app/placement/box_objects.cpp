/*
 * Builds a rectangle object by drawing one rectangle into a curve between BeginUpdate and
 * EndUpdate and colouring it, and reads back an object's first curve colour, giving 0 without a
 * curve source or curves.
 */
#include "app/placement/box_objects.h"

#include "app/selection/curve_conversion.h"
#include "document/shapes/geo_source.h"
#include "geometry/curve/geo_curve.h"

namespace zn::test {

TRef<TZnLink> MakeBoxObject(const TRect2D& r) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect(r);
  curve->EndUpdate();
  curve->Color = 0x10000000;
  return CurveObjFromGeoCurve(curve.get());
}

int32_t FillRefOf(TZnLink* link) {
  const TRef<IGeoSource> source = Supports<IGeoSource>(link);
  if (!source) return 0;
  const TGeoCurveList curves = source->GetCurves();
  return curves.empty() ? 0 : static_cast<int32_t>(curves.front()->Color);
}

}  // namespace zn::test
