#pragma once
// Conversions between our geometry records and Qt's painting types. Included
// by the .cpp files that paint, so that other headers stay free of Qt.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/affine_matrix.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

// Both use row vectors, so the elements carry over one to one.
inline QTransform ToQTransform(const TAffineMatrix& m) { return QTransform(m.M11, m.M12, m.M21, m.M22, m.DX, m.DY); }
inline QTransform ToQTransform(const IMatrix& m) { return ToQTransform(IMatrixToAffine(m)); }

inline QRectF ToQRectF(const TRect2D& r) { return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)); }
// QRect's right and bottom are inclusive; ours are not.
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The bitmap's pixels as an image, without copying: TColor32 and Qt's ARGB32
// are the same straight 0xAARRGGBB words. The image is valid while the
// bitmap keeps its size; an empty bitmap gives a null image.
inline QImage WrapBitmap(TBitmap32& b) {
  return QImage(reinterpret_cast<uchar*>(b.Bits()), b.Width(), b.Height(), qsizetype(b.Width()) * 4,
                QImage::Format_ARGB32);
}
// Read-only: Qt copies the pixels before anything could write to them.
inline QImage WrapBitmap(const TBitmap32& b) {
  return QImage(reinterpret_cast<const uchar*>(b.Bits()), b.Width(), b.Height(), qsizetype(b.Width()) * 4,
                QImage::Format_ARGB32);
}

// The font Name at PointSize for interface texts; where the host lacks Name,
// fontconfig substitutes a sans-serif face.
inline QFont UiFont(const char* name, int pointSize) {
  QFont font(QString::fromUtf8(name));
  font.setPointSize(pointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// Copies SrcRect of the bitmap to Dc with its top-left at (X, Y), replacing
// what is there (alpha included).
void CopyBitmapTo(QPainter& dc, int32_t x, int32_t y, const TBitmap32& bitmap, const TRect& srcRect);

}  // namespace zn
