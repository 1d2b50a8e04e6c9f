/*
 * Paints the parts of a view that do not depend on a particular shape, one stage per call. Each
 * painter compares the requested stage with its own and returns at once when they differ. On a
 * 32-bit surface the frost and an axis-aligned page are written straight into the bitmap, which
 * works without graphics; the remaining cases go through the surface's QPainter.
 */
#include "drawing/generic_painters.h"

#include <QPainter>
#include <QPolygonF>
#include <atomic>

#include "drawing/draw_surface32.h"
#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "foundation/bitmap/page_shadow.h"

namespace zn {

namespace {

// Relaxed access is enough because the level stands alone: no other data is published through it.
std::atomic<int32_t> frostLevel{1};

// Whether a rectangle stays axis-aligned through M.
bool KeepsRectangles(const IMatrix& m) { return (m.GetKindFlags() & kMatrixAxisParallel) != 0; }

// The page as pixels: fill, and the outline in opaque black.
void FillPixels(TBitmap32& bitmap, const TRect& r, TColor32 color) { bitmap.FillRect(r, color); }

// The side strips leave out the first and last row, which the top and bottom strips already cover.
// For {10, 20, 110, 70} the horizontal strips are rows 20 and 69, the vertical ones columns 10 and
// 109 over rows 21 to 68.
void FramePixels(TBitmap32& bitmap, const TRect& r) {
  constexpr TColor32 kBlack = 0xFF000000;
  bitmap.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, kBlack);
  bitmap.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, kBlack);
  bitmap.FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, kBlack);
  bitmap.FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, kBlack);
}

}  // namespace

int32_t FrostLevel() { return frostLevel.load(std::memory_order_relaxed); }
void SetFrostLevel(int32_t level) { frostLevel.store(level, std::memory_order_relaxed); }

void TPainter_Generic_Drawable::PaintStage(TDrawSurface& surface, TPaintStage stage) {
  if (stage != Stage) return;
  if (Drawable) Drawable->Draw(surface);
  if (Stage != psMasterPage) return;
  auto* surface32 = dynamic_cast<TDrawSurface32*>(&surface);
  // Read once, so a change from another thread cannot fall between the tests below.
  const int32_t level = FrostLevel();
  if (!surface32 || !surface32->Bitmap || level == 0) return;
  // Works on the whole bitmap, so pixels left by earlier stages are lightened as well. Levels
  // other than 1 and 2 become 3, negative ones included.
  LightenBitmap(*surface32->Bitmap, level == 1 || level == 2 ? level : 3);
}

void TPainter_MediaFrame::PaintStage(TDrawSurface& surface, TPaintStage stage) {
  if (stage != FillStage && stage != OutlineStage) return;
  // Converts the margins from device pixels to document units, the units of MediaRect and
  // DocRectF: at an inverse scale of 0.5, 2 and 10 pixels become 1 and 5 units.
  const float pixel = surface.Matrix2->GetInvScale();
  const TRect2D reach{MediaRect.Left - kMediaFrameGrowLeftTop * pixel,
                      MediaRect.Top - kMediaFrameGrowLeftTop * pixel,
                      MediaRect.Right + kMediaFrameGrowRightBottom * pixel,
                      MediaRect.Bottom + kMediaFrameGrowRightBottom * pixel};
  if (!RectsOverlap(reach, surface.DocRectF, 0)) return;

  const IMatrix& matrix = *surface.Matrix;
  if (KeepsRectangles(matrix)) {
    const TRect r = matrix.TransformRectRounded(MediaRect);
    if (auto* surface32 = dynamic_cast<TDrawSurface32*>(&surface); surface32 && surface32->Bitmap) {
      TBitmap32& bitmap = *surface32->Bitmap;
      // The shadow goes first and the outline last, so the order holds even if one stage serves
      // for all three. ShadowStage takes effect only while it equals one of the two stages tested
      // at the top.
      if (stage == ShadowStage) DrawPageShadow(r, bitmap, false);
      if (stage == FillStage) FillPixels(bitmap, r, Color);
      if (stage == OutlineStage) FramePixels(bitmap, r);
      return;
    }
    if (!surface.Graphics) return;
    QPainter& painter = *surface.Graphics;
    painter.save();
    if (stage == FillStage) painter.fillRect(ToQRect(r), QColor::fromRgba(Color));
    if (stage == OutlineStage) {
      painter.setPen(QPen(Qt::black, 0));
      painter.setBrush(Qt::NoBrush);
      // QPainter draws a rectangle's outline one pixel beyond its width and height; the adjustment
      // keeps it on the page's last column and row, as in FramePixels.
      painter.drawRect(ToQRect(r).adjusted(0, 0, -1, -1));
    }
    painter.restore();
    return;
  }

  // A rotated or skewed page needs the surface's graphics.
  ZN_ASSERT_MSG(surface.Quality >= dqDraft, "Cant use DS.Gr in Realtime");
  // Quality alone does not guarantee graphics: a 32-bit surface with an empty bitmap has none at
  // any quality.
  if (!surface.Graphics) return;
  QPainter& painter = *surface.Graphics;
  painter.save();
  QPolygonF polygon;
  for (const TPoint2D& corner :
       {TPoint2D{MediaRect.Left, MediaRect.Top}, TPoint2D{MediaRect.Right, MediaRect.Top},
        TPoint2D{MediaRect.Right, MediaRect.Bottom}, TPoint2D{MediaRect.Left, MediaRect.Bottom}}) {
    // Corners are taken in order around the page and keep their fractions, unlike the rounded
    // rectangle above. No shadow is drawn on this path.
    const TPoint2D p = matrix.TransformPt(corner);
    polygon << QPointF(p.X, p.Y);
  }
  if (stage == FillStage) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(Color));
    painter.drawPolygon(polygon);
  }
  if (stage == OutlineStage) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(polygon);
  }
  painter.restore();
}

TGraphicsQuality GraphicsQualityFor(bool high) {
  return high ? TGraphicsQuality{4, 2, 4, 2, 3} : TGraphicsQuality{2, 1, 5, 2, 3};
}

void SetGraphicsQuality(QPainter& graphics, bool high) {
  const TGraphicsQuality q = GraphicsQualityFor(high);
  // The numbers become on or off: the high set 4, 2, 4 turns all three hints on, the normal set 2,
  // 1, 5 turns them off.
  graphics.setRenderHint(QPainter::TextAntialiasing, q.TextRenderingHint == 4);
  graphics.setRenderHint(QPainter::Antialiasing, q.SmoothingMode == 2);
  graphics.setRenderHint(QPainter::SmoothPixmapTransform, q.InterpolationMode == 4);
}

}  // namespace zn
