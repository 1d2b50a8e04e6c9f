// Parametric shapes become curve objects with the same outline and fill.
#include <gtest/gtest.h>

#include <cmath>

#include "app/selection/curve_conversion.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/parametric/shape_classes.h"
#include "document/simple_shape/zn_simple_shape.h"

namespace zn {
namespace {

TEST(ShapeConversion, EveryShapeBecomesACurveWithItsOutline) {
  for (int32_t typeID : {10, 11, 20, 21, 30}) {
    SCOPED_TRACE(typeID);
    TRef<TGeoShape> shape = CreateShapeOfType(typeID);
    auto* placed = dynamic_cast<TPlacedParamObj*>(shape->GetParams());
    ASSERT_NE(placed, nullptr);
    // A placement that turns and scales shows whether the conversion applies it to the points;
    // with the identity, a forgotten transform would pass unnoticed.
    placed->SetPlacement({40, 30, 25, 5, -5, 25});  // turned, scaled and moved
    const TRef<TznSimpleShape> obj = NewSimpleShape(shape);
    obj->SetFillRef(0x10FF0000, false);
    const TRef<TZnLink> converted = ConvertLinkToCurveObj(obj.get());
    auto* curve = dynamic_cast<TznCurveObj*>(converted.get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetFillData().GetFillRef(), 0x10FF0000);
    const TGeoCurve& outline = *obj->GetStateData().GetShape().GetGeometry()->GetCurve();
    TGeoCurveList curves = curve->GetCurves();
    ASSERT_EQ(curves.size(), 1u);
    // Bounds are compared with a fixed tolerance, but different outlines can share the same box,
    // so the area is compared as well.
    const TRect2D a = outline.GetBounds(), b = curves[0]->GetBounds();
    EXPECT_NEAR(a.Left, b.Left, 1e-2);
    EXPECT_NEAR(a.Top, b.Top, 1e-2);
    EXPECT_NEAR(a.Right, b.Right, 1e-2);
    EXPECT_NEAR(a.Bottom, b.Bottom, 1e-2);
    // The sign of an area depends on the direction of the outline, hence the absolute values. The
    // tolerance is relative: an area of 1000 may differ by 0.1.
    EXPECT_NEAR(std::fabs(curves[0]->GetArea()), std::fabs(outline.GetArea()), std::fabs(outline.GetArea()) * 1e-4);
  }
}

}  // namespace
}  // namespace zn
