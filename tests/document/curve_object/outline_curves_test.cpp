// Outline paths to curves.
#include "document/curve_object/outline_curves.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include "drawing/qt_path.h"

namespace zn {
namespace {

// Skipped items and items without a path both drop out, so four items give two curves, in item
// order.
TEST(OutlineCurves, EveryPathNotSkippedBecomesOnePlacedCurve) {
  QPainterPath square;
  square.addRect(0, 0, 10, 10);
  QPainterPath circle;
  circle.addEllipse(QPointF(20, 5), 5, 5);
  const TQtPathSource squareSource(square), circleSource(circle);
  const TOutlinePathItem items[] = {
      {false, &squareSource}, {true, &circleSource}, {false, nullptr}, {false, &circleSource}};
  // Origin (100, 0) and scale 2, so the square's x range of 0 to 10 lands on 100 to 120.
  const TAffineMatrix m{100, 0, 2, 0, 0, 2};
  const TGeoCurveList curves = OutlinesToCurves(items, m);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0]->GetMatrix(), m);
  const TRect2D box = curves[0]->GetBounds();
  EXPECT_NEAR(box.Left, 100, 1e-3);
  EXPECT_NEAR(box.Right, 120, 1e-3);
  // The second curve is the circle's unskipped item: its right edge 20 + 5 = 25 maps to 100 + 2 x
  // 25 = 150.
  EXPECT_NEAR(curves[1]->GetBounds().Right, 150, 1e-2);
  EXPECT_TRUE(OutlinesToCurves({}, m).empty());
  const TOutlinePathItem skipped[] = {{true, &squareSource}};
  EXPECT_TRUE(OutlinesToCurves(skipped, m).empty());
}

}  // namespace
}  // namespace zn
