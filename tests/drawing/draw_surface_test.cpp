// Drawing surfaces: the set-up of base and 32-bit surfaces (matrices, band
// rows, origin, clip), painting through the graphics, and results.
#include "drawing/draw_surface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "drawing/draw_result.h"
#include "drawing/draw_surface32.h"
#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"
#include "print_records.h"

namespace zn {
namespace {

constexpr TColor32 kRed = 0xFFFF0000;
constexpr TColor32 kBlue = 0xFF0000FF;

// Document to view: scale 2, document (0, 0) at view (10, 20).
TRef<IMatrix> ViewMatrix() { return TRef<IMatrix>(TMatrixObj::CreateScaleOffset(2, 2, 10, 20)); }

// Compares edge by edge with a float tolerance, since the rectangles come out of matrix
// arithmetic.
void ExpectRect2D(const TRect2D& actual, const TRect2D& expected) {
  EXPECT_FLOAT_EQ(actual.Left, expected.Left);
  EXPECT_FLOAT_EQ(actual.Top, expected.Top);
  EXPECT_FLOAT_EQ(actual.Right, expected.Right);
  EXPECT_FLOAT_EQ(actual.Bottom, expected.Bottom);
}

TEST(DrawSurface, NewSurfaceHasDefaultsOwnCopiesOfTheMatricesAndTheOrigin) {
  TRef<IMatrix> m = ViewMatrix();
  QImage device(200, 100, QImage::Format_ARGB32);
  TDrawSurface surface(&device, {20, 30, 120, 80}, nullptr, nullptr, m.get());
  EXPECT_EQ(surface.DrawFlags, 0x0102);
  EXPECT_EQ(surface.Quality, dqNormal);
  EXPECT_EQ(surface.RenderKind, 0);
  EXPECT_EQ(surface.Owner, nullptr);
  EXPECT_EQ(*surface.StatusPtr, kSurfaceNew);
  EXPECT_EQ(surface.Brush->color().rgba(), kSurfaceDefaultColor);
  EXPECT_EQ(surface.Pen->widthF(), 1.0);
  // The origin is the negated view position of document (0, 0), which the matrix puts at (10, 20).
  EXPECT_EQ(surface.OriginX, -10);
  EXPECT_EQ(surface.OriginY, -20);
  EXPECT_EQ(surface.OffsetX, 0);
  ExpectRect2D(surface.DeviceRectF, {20, 30, 120, 80});
  ExpectRect2D(surface.ClipRectF, {20, 30, 120, 80});
  // The device rectangle taken back through the matrix: (20 - 10) / 2 = 5 on the left and (80 -
  // 20) / 2 = 30 at the bottom.
  ExpectRect2D(surface.DocRectF, {5, 5, 55, 30});
  ASSERT_TRUE(surface.Graphics);
  // QRectF takes width and height, so 100 x 50 is the same area as (20, 30, 120, 80).
  EXPECT_EQ(surface.Graphics->clipBoundingRect(), QRectF(20, 30, 100, 50));
  // Copies: the caller's matrix may change afterwards.
  m->Translate(5, 5);
  EXPECT_FALSE(surface.Matrix->SameAs(m.get()));
  // Without a second matrix the surface uses an equal of the main one, while a first matrix left
  // out stays null.
  EXPECT_TRUE(surface.Matrix2->SameAs(surface.Matrix.get()));
  EXPECT_FALSE(surface.Matrix1);
  // Only the main matrix is required: the other two are given here and the constructor still
  // throws.
  EXPECT_THROW(TDrawSurface(nullptr, {}, m.get(), m.get(), nullptr), EAssertionFailed);
}

TEST(DrawSurface, AbortRequestGoesToTheCallersPairWhenGiven) {
  TRef<IMatrix> m = ViewMatrix();
  TAbortFlag shared;
  // The watched surface writes to the caller's flag; the other one has a flag of its own and must
  // not see the request.
  TDrawSurface watched(nullptr, {}, nullptr, nullptr, m.get(), &shared);
  TDrawSurface own(nullptr, {}, nullptr, nullptr, m.get());
  watched.SetAborted(true);
  EXPECT_EQ(shared.Abort, 1);
  EXPECT_TRUE(watched.IsAborted());
  EXPECT_FALSE(own.IsAborted());
}

TEST(DrawSurface32, CoversTheRectangleWithBandRowsAndShiftedMatrices) {
  TRef<IMatrix> m = ViewMatrix();
  TRef<IMatrix> m1(TMatrixObj::CreateScaleOffset(3, 3, 0, 0));
  TRef<IMatrix> m2(TMatrixObj::CreateScaleOffset(4, 4, 1, 1));
  TDrawSurface32 surface({100, 200, 164, 232}, m1.get(), m2.get(), m.get());
  EXPECT_EQ(surface.BandHeight, 10);
  EXPECT_EQ(surface.BitmapWidth, 64);
  // The bitmap is the 32 rows of the rectangle plus the band of 10 and one more row.
  EXPECT_EQ(surface.BitmapHeight, 32 + 11);
  EXPECT_EQ(surface.Bitmap->Width(), 64);
  EXPECT_EQ(surface.Bitmap->Height(), 43);
  EXPECT_EQ(surface.OffsetX, 100);
  // The band lies above the drawing area, so bitmap row 0 is view row 200 - 10 = 190.
  EXPECT_EQ(surface.OffsetY, 190);
  EXPECT_EQ(surface.OriginX, 90);  // document (0, 0) lies at bitmap pixel (-90, -170)
  EXPECT_EQ(surface.OriginY, 170);
  EXPECT_EQ(surface.DeviceRect, (TRect{100, 200, 164, 232}));
  // In bitmap pixels the drawing area starts below the band, at row 10, and ends at 10 + 32 = 42.
  // The clip rectangle is two pixels larger on each side.
  ExpectRect2D(surface.DeviceRectF, {0, 10, 64, 42});
  ExpectRect2D(surface.ClipRectF, {-2, 8, 66, 44});
  // The document rectangle still comes from the view rectangle: (100 - 10) / 2 = 45 and (232 - 20)
  // / 2 = 106.
  ExpectRect2D(surface.DocRectF, {45, 90, 77, 106});
  const TPoint2D origin = surface.Matrix->TransformXY(0, 0);
  EXPECT_FLOAT_EQ(origin.X, -90);
  EXPECT_FLOAT_EQ(origin.Y, -170);
  const TPoint2D origin2 = surface.Matrix2->TransformXY(0, 0);
  // The second matrix is shifted by the same offsets as the main one: 1 - 100 = -99 and 1 - 190 =
  // -189.
  EXPECT_FLOAT_EQ(origin2.X, -99);
  EXPECT_FLOAT_EQ(origin2.Y, -189);
  EXPECT_TRUE(surface.Matrix1->SameAs(m1.get()));  // not translated
  EXPECT_FALSE(surface.Graphics);
}

TEST(DrawSurface32, GraphicsComeFromDraftQualityUpAndDrawIntoTheBitmap) {
  TRef<IMatrix> m = ViewMatrix();
  struct TCase {
    TDrawQuality quality;
    bool graphics;
  };
  const TCase cases[] = {{dqNone, false}, {dqRealtime, false}, {dqDraft, true}, {dqHighQuality, true}};
  for (const TCase& c : cases) {
    TDrawSurface32 surface({100, 200, 164, 232}, nullptr, nullptr, m.get());
    surface.Quality = c.quality;
    // Dropping the bitmap shows that InitGraphics makes a new one of full height, even for the
    // qualities that get no graphics.
    surface.Bitmap.reset();
    surface.InitGraphics();
    ASSERT_TRUE(surface.Bitmap);
    EXPECT_EQ(surface.Bitmap->Height(), 43);
    EXPECT_EQ(static_cast<bool>(surface.Graphics), c.graphics) << int(c.quality);
  }
  // A fill of everything lands only inside the drawing area.
  TDrawSurface32 surface({100, 200, 164, 232}, nullptr, nullptr, m.get());
  surface.InitGraphics();
  surface.Graphics->fillRect(QRectF(-50, -50, 500, 500), QColor::fromRgba(kRed));
  surface.FreeGraphics();
  EXPECT_FALSE(surface.Graphics);
  // Rows 0 to 9 are the band and row 42 is the extra one; the fill covers both but must leave them
  // at zero.
  EXPECT_EQ(surface.Bitmap->Pixel(0, 9), 0u);
  EXPECT_EQ(surface.Bitmap->Pixel(0, 10), kRed);
  EXPECT_EQ(surface.Bitmap->Pixel(63, 41), kRed);
  EXPECT_EQ(surface.Bitmap->Pixel(63, 42), 0u);
}

// Paints the document rectangle (50, 95)-(60, 100) in blue on a red ground.
TDrawResult PaintMarked(TDrawSurface32& surface) {
  surface.InitGraphics();
  surface.Graphics->fillRect(QRectF(0, 0, 64, 43), QColor::fromRgba(kRed));
  // The mark maps to bitmap pixels (10, 20) to (30, 30): 50 * 2 - 90 = 10 and 95 * 2 - 170 = 20.
  const TRect2D mark = surface.Matrix->TransformLTRB(50, 95, 60, 100);
  surface.Graphics->fillRect(QRectF(QPointF(mark.Left, mark.Top), QPointF(mark.Right, mark.Bottom)),
                             QColor::fromRgba(kBlue));
  // Painting has to end before the result is taken from the bitmap.
  surface.FreeGraphics();
  return TDrawResult(&surface);
}

TEST(DrawSurface32, ResultAndPaintToPutTheDrawingAreaAtTheRectangleOfTheView) {
  TRef<IMatrix> m = ViewMatrix();
  TDrawSurface32 surface({100, 200, 164, 232}, nullptr, nullptr, m.get());
  surface.Owner = &surface;
  TDrawResult result = PaintMarked(surface);
  EXPECT_FALSE(result.Aborted);
  EXPECT_EQ(result.Owner, &surface);
  EXPECT_EQ(result.DeviceRect, surface.DeviceRect);
  ASSERT_TRUE(result.Bitmap);
  ASSERT_EQ(result.Bitmap->Width(), 64);
  // The result has only the 32 rows of the drawing area, without the band, so the mark moves up
  // from row 20 to row 10.
  ASSERT_EQ(result.Bitmap->Height(), 32);
  // Document (50, 95) is view (110, 210): pixel (10, 10) of the rectangle.
  EXPECT_EQ(result.Bitmap->Pixel(9, 10), kRed);
  EXPECT_EQ(result.Bitmap->Pixel(10, 10), kBlue);
  // The right and bottom edges are exclusive: the last blue pixel is (29, 19).
  EXPECT_EQ(result.Bitmap->Pixel(29, 19), kBlue);
  EXPECT_EQ(result.Bitmap->Pixel(30, 20), kRed);

  // Both ways of painting must put the same pixels in the same place.
  for (int way = 0; way < 2; ++way) {
    QImage view(200, 250, QImage::Format_ARGB32);
    view.fill(0);
    QPainter dc(&view);
    if (way == 0)
      surface.PaintTo(dc, 5, 7);
    else
      result.PaintTo(dc, 5, 7);
    dc.end();
    EXPECT_EQ(view.pixel(104, 207), 0u) << way;
    // The shift (5, 7) is added to the view position (100, 200), so the area covers (105, 207) to
    // (168, 238) and the mark starts at 105 + 10 = 115, 217.
    EXPECT_EQ(view.pixel(105, 207), kRed) << way;
    EXPECT_EQ(view.pixel(115, 217), kBlue) << way;
    EXPECT_EQ(view.pixel(168, 238), kRed) << way;
    EXPECT_EQ(view.pixel(169, 239), 0u) << way;
  }
}

TEST(DrawSurface32, EmptyOrAbortedSurfacesGiveResultsWithoutPixels) {
  TRef<IMatrix> m = ViewMatrix();
  TDrawSurface32 narrow({10, 10, 10, 50}, nullptr, nullptr, m.get());
  EXPECT_EQ(narrow.Bitmap->Width(), 0);
  narrow.InitGraphics();
  EXPECT_FALSE(narrow.Graphics);
  EXPECT_FALSE(TDrawResult(&narrow).Bitmap);
  TDrawSurface32 flat(40, 0, nullptr, nullptr, m.get());
  EXPECT_EQ(flat.Bitmap->Width(), 40);
  // Even with no height the bitmap keeps the band and the extra row, 0 + 11, but the result has no
  // pixels.
  EXPECT_EQ(flat.Bitmap->Height(), 11);
  EXPECT_FALSE(TDrawResult(&flat).Bitmap);

  TDrawSurface32 aborted(40, 20, nullptr, nullptr, m.get());
  aborted.SetAborted(true);
  const TDrawResult fromAborted(&aborted);
  EXPECT_TRUE(fromAborted.Aborted);
  EXPECT_FALSE(fromAborted.Bitmap);
  // A result made without a surface counts as aborted, so a caller can't mistake it for a finished
  // drawing.
  EXPECT_TRUE(TDrawResult().Aborted);
  EXPECT_TRUE(TDrawResult(nullptr).Aborted);
}

TEST(DrawSurface32, PatternsLineUpAcrossNeighbouringSurfaces) {
  TRef<IMatrix> m(TMatrixObj::Create());
  auto paint = [&m](const TRect& r, QImage& view) {
    TDrawSurface32 surface(r, nullptr, nullptr, m.get());
    surface.InitGraphics();
    // Each surface fills the same large area from its own bitmap corner, so a pattern that started
    // there would not match its neighbour.
    surface.Graphics->fillRect(QRectF(0, 0, 1000, 1000), QBrush(Qt::black, Qt::DiagCrossPattern));
    surface.FreeGraphics();
    QPainter dc(&view);
    surface.PaintTo(dc, 0, 0);
  };
  QImage whole(40, 30, QImage::Format_ARGB32);
  QImage pieces(40, 30, QImage::Format_ARGB32);
  whole.fill(0);
  pieces.fill(0);
  paint({0, 0, 40, 30}, whole);
  // The cuts at 13 and 17 are not multiples of the 8 pixel pattern tile, so a pattern restarted in
  // each piece would show a seam.
  paint({0, 0, 13, 17}, pieces);
  paint({13, 0, 40, 17}, pieces);
  paint({0, 17, 40, 30}, pieces);
  EXPECT_EQ(whole, pieces);
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

TEST(QtBridge, TransformsMapPointsAsTheMatrixDoes) {
  TAffineMatrix m;
  AffineBuild(m, 2.5f, -1.5f, 30, -7, 0.6f, 0.2f);
  const QPointF q = ToQTransform(m).map(QPointF(3, 4));
  const TPoint2D p = AffineTransformPt(m, {3, 4});
  // The tolerance allows for rounding in the two separate calculations.
  EXPECT_NEAR(q.x(), p.X, 1e-4);
  EXPECT_NEAR(q.y(), p.Y, 1e-4);
  // Right and bottom become width and height: 15 - 10 = 5 and 40 - 20 = 20.
  EXPECT_EQ(ToQRect({10, 20, 15, 40}), QRect(10, 20, 5, 20));
}

}  // namespace
}  // namespace zn
