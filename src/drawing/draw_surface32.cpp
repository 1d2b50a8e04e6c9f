/*
 * Holds one rectangle of the view as pixels, with the geometry fixed once in the constructor:
 * matrices, device and document rectangles and offsets all describe the same shift. InitGraphics
 * later puts a painter over those pixels, and the copying methods use the offsets to undo the
 * shift.
 */
#include "drawing/draw_surface32.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "drawing/qt_bridge.h"

namespace zn {

TDrawSurface32::TDrawSurface32(const TRect& r, const IMatrix* m1, const IMatrix* m2, const IMatrix* m3,
                               TAbortFlag* abortFlag)
    : TDrawSurface(r, m1, m2, m3, abortFlag) {
  // The origin is taken in view pixels, before the matrices move to the bitmap.
  const int32_t shiftY = r.Top - BandHeight;
  // With R.Top 200 and a band of 10, shiftY is 190, so view row 200 lands on bitmap row 10, the
  // first row of the drawing area.
  Matrix->Translate(static_cast<float>(-r.Left), static_cast<float>(-shiftY));
  Matrix2->Translate(static_cast<float>(-r.Left), static_cast<float>(-shiftY));
  BitmapWidth = std::max(r.Right - r.Left, 0);
  const int32_t height = std::max(r.Bottom - r.Top, 0);
  BitmapHeight = height + kSurfaceExtraRows;
  Bitmap = std::make_unique<TBitmap32>(BitmapWidth, BitmapHeight);
  DeviceRectF = {0, static_cast<float>(BandHeight), static_cast<float>(BitmapWidth),
                 static_cast<float>(height + BandHeight)};
  // DeviceRectF is in bitmap pixels, so this needs Matrix already shifted.
  DocRectF = Matrix->UntransformRect(DeviceRectF);
  OffsetX = r.Left;
  OffsetY = shiftY;
  OriginX += r.Left;
  OriginY += shiftY;
  ClipRectF = RectInflate(DeviceRectF, kSurfaceClipMargin);
}

TDrawSurface32::TDrawSurface32(int32_t width, int32_t height, const IMatrix* m1, const IMatrix* m2,
                               const IMatrix* m3, TAbortFlag* abortFlag)
    : TDrawSurface32(TRect{0, 0, width, height}, m1, m2, m3, abortFlag) {}

TDrawSurface32::~TDrawSurface32() {
  // The painter must end before its image goes, and the image before the pixels it wraps. Graphics
  // belongs to the base class and would otherwise outlive both.
  FreeGraphics();
  image_.reset();
  Bitmap.reset();
}

void TDrawSurface32::Lock() { canvasLock_.lock(); }

void TDrawSurface32::Unlock() { canvasLock_.unlock(); }

TDrawSurface* TDrawSurface32::InitGraphics() {
  if (!Bitmap) Bitmap = std::make_unique<TBitmap32>(BitmapWidth, BitmapHeight);
  if (Graphics || Quality < dqDraft || Bitmap->Empty()) return this;
  image_ = std::make_unique<QImage>(WrapBitmap(*Bitmap));
  Graphics = std::make_unique<QPainter>(image_.get());
  Graphics->setClipRect(ToQRectF(DeviceRectF), Qt::ReplaceClip);
  Graphics->setBrushOrigin(-OffsetX, -OffsetY);
  return this;
}

void TDrawSurface32::PaintTo(QPainter& dc, int32_t x, int32_t y) {
  if (!Bitmap) return;
  const TRect area = Rect2DToRect(DeviceRectF);
  // The band cancels out: area.Top 10 plus OffsetY 190 gives R.Top 200 again.
  CopyBitmapTo(dc, area.Left + x + OffsetX, area.Top + y + OffsetY, *Bitmap, area);
}

void TDrawSurface32::CopyDrawingArea(TBitmap32& target) const {
  if (Bitmap) Bitmap->DrawTo(target, 0, -BandHeight);
}

}  // namespace zn
