// Geometric curves on Qt painter paths: path output, path input and canvas
// drawing.
#include "drawing/qt_path.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

namespace zn {
namespace {

// Builds curves with known geometry and checks them as Qt painter paths, as curves read back from
// such a path, and as pixels in an image. Circle supplies the closed contour for the tests below,
// and two of them reopen its curve with another BeginUpdate and EndUpdate pair to append a second
// contour.
TGeoCurvePtr Circle(TPoint2D centre, float radius) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  c->AddCircle(centre, radius);
  c->EndUpdate();
  return c;
}

TEST(QtPath, CurveBecomesAWindingPainterPath) {
  auto c = Circle({50, 50}, 40);
  c->BeginUpdate(0.0001f);
  c->AddRect({40, 40, 60, 60});
  c->EndUpdate();
  const QPainterPath path = GeoCurveToPath(*c, nullptr, 0.25f);
  EXPECT_EQ(path.fillRule(), Qt::WindingFill);
  EXPECT_NEAR(path.boundingRect().left(), 10, 1e-3);
  EXPECT_NEAR(path.boundingRect().bottom(), 90, 1e-3);
  EXPECT_TRUE(path.contains(QPointF(50, 50)));  // both run the same way: winding fills the square
  EXPECT_TRUE(path.contains(QPointF(20, 50)));
  // The point lies inside the bounding box of 10 to 90 but about 54 from the centre, outside the
  // radius of 40.
  EXPECT_FALSE(path.contains(QPointF(12, 12)));
}

TEST(QtPath, PainterPathReadsBackAsTheSameCurve) {
  auto c = Circle({0, 0}, 100);
  // Turned off after the circle and before the two points, so the line stays open as the second
  // contour.
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  c->AddPoint({200, 0});
  c->AddPoint({300, 50});
  c->EndUpdate();
  const QPainterPath path = GeoCurveToPath(*c, nullptr, 0.01f);
  const TQtPathSource source(path);

  auto back = TGeoCurve::Create();
  back->Closed = false;
  back->BeginUpdate(0.0001f);
  back->AddGPPath(&source);
  back->EndUpdate();
  ASSERT_EQ(back->GetContourCount(), 2);
  EXPECT_TRUE(back->GetContour(0)->Closed);  // the figure ends where it began
  EXPECT_FALSE(back->GetContour(1)->Closed);
  EXPECT_NEAR(back->GetContour(0)->GetArea(), c->GetContour(0)->GetArea(), 1);
  EXPECT_NEAR(back->GetContour(0)->GetLength(), c->GetContour(0)->GetLength(), 0.05f);
  const TRect2D b = back->GetBounds();
  EXPECT_NEAR(b.Left, -100, 1e-2f);
  EXPECT_NEAR(b.Right, 300, 1e-3f);
}

TEST(QtPath, DrawStrokesTheOutlineInDevicePixels) {
  QImage image(100, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  auto c = Circle({25, 25}, 20);
  const TRef<IMatrix> toDevice = AffineToIMatrix({0, 0, 2, 0, 0, 2});
  {
    // The inner scope destroys the painter, which ends painting, before the image is read.
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    DrawGeoCurve(painter, *c, {0, 0, 50, 50}, toDevice.get());
  }
  EXPECT_EQ(image.pixel(50, 10), qRgb(0, 0, 0));        // the top of the circle, (25, 5) doubled
  EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));  // only the outline is drawn
  // The rightmost point (45, 25) doubled.
  EXPECT_EQ(image.pixel(90, 50), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace zn
