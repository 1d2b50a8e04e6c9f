/*
 * Wraps the bitmap's pixels in place and draws them, leaving the painter's own composition mode as
 * it was.
 */
#include "drawing/qt_bridge.h"

namespace zn {

void CopyBitmapTo(QPainter& dc, int32_t x, int32_t y, const TBitmap32& bitmap, const TRect& srcRect) {
  if (bitmap.Empty()) return;
  dc.save();
  dc.setCompositionMode(QPainter::CompositionMode_Source);
  dc.drawImage(QPoint(x, y), WrapBitmap(bitmap), ToQRect(srcRect));
  dc.restore();
}

}  // namespace zn
