// A mapped fill drawn by the view: the view paints in bands, each a surface
// of its own with a brush origin that keeps hatch patterns aligned; a
// gradient, placed in device pixels already, must come out the same in
// every band.
#include <gtest/gtest.h>

#include "document/curve_object/curve_obj_fakes.h"
#include "document_fixture.h"
#include "drawing/draw_surface32.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

class BandFill : public test::DrawingDocumentFixture {
 protected:
  // Column 50 of the view rows Top .. Top + 99 as one band paints them.
  static std::vector<TColor32> BandColumn(TznCurveObj& curve, int32_t top) {
    const TRef<IMatrix> view = TMatrixObj::CreateScaleOffset(10, 10, 0, 0);
    TDrawSurface32 surface(TRect{0, top, 100, top + 100}, nullptr, nullptr, view.get());
    surface.Bitmap->Clear(0xFF000000);
    surface.InitGraphics();
    curve.Draw(surface);
    surface.FreeGraphics();
    TBitmap32 drawn(100, 100);
    surface.CopyDrawingArea(drawn);
    std::vector<TColor32> column;
    for (int32_t y = 0; y < 100; ++y) column.push_back(drawn.Pixel(50, y));
    return column;
  }
};

TEST_F(BandFill, GradientRowsAgreeBetweenBands) {
  // A 10 x 10 square, red at its bottom edge, half way to green at its top.
  const int32_t gradient = AddGradient(document, 0xFFFF0000, 0xFF00FF00);
  TznCurveObj* curve = NewCurveObject(test::Squares(1)).Detach();
  document->AddChild(curve, -1, false);
  curve->SetFillRef(gradient | kGradientFillRef, false);
  curve->SetFillMatrix(TriPointsToFillMatrix({{0.5f, 1}, {0.5f, -1}, {0, 1}}), false);

  const std::vector<TColor32> whole = BandColumn(*curve, 0);
  EXPECT_NEAR(static_cast<int>(whole[99] >> 16 & 0xFF), 255, 8) << "red at the bottom";
  EXPECT_NEAR(static_cast<int>(whole[0] >> 8 & 0xFF), 128, 8) << "half way at the top";
  const std::vector<TColor32> lower = BandColumn(*curve, 50);
  for (int32_t y = 50; y < 100; ++y) EXPECT_EQ(lower[size_t(y - 50)], whole[size_t(y)]) << "row " << y;
}

}  // namespace
}  // namespace zn
