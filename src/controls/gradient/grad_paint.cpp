/*
 * Draws the checker, shadow, gradient and node marker of the gradient controls. The functions keep
 * no state between calls, and those that change the painter's clip, pen or brush restore it
 * afterwards. QRect::right() and bottom() name the last pixel inside, so far edges are taken one
 * pixel further.
 */
#include "controls/gradient/grad_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include "resources/gradient/grad_brush.h"
#include "resources/gradient/grad_range.h"

namespace zn {
namespace {

// Unlike the QColor constructor for a QRgb, fromRgba keeps the alpha byte.
QColor Argb(uint32_t c) { return QColor::fromRgba(c); }

// A shadow piece fading from Inner (darkest) to Outer along Direction.
void ShadowBand(QPainter& p, const QRect& band, bool vertical) {
  QLinearGradient fade(band.topLeft(), vertical ? band.topRight() : band.bottomLeft());
  fade.setColorAt(0, QColor(0, 0, 0, 90));
  fade.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(band, fade);
}

void ShadowCorner(QPainter& p, const QPoint& centre, const QRect& piece) {
  QRadialGradient fade(centre, 8);
  fade.setColorAt(0, QColor(0, 0, 0, 90));
  fade.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(piece, fade);
}

}  // namespace

void PaintChecker(QPainter& p, const QRect& r) {
  p.save();
  // Tiles at the right and bottom can reach past the rectangle; the clip cuts them off.
  p.setClipRect(r);
  for (int y = r.top(); y <= r.bottom(); y += 8)
    for (int x = r.left(); x <= r.right(); x += 8) {
      const bool odd = (((x - r.left()) / 8) + ((y - r.top()) / 8)) % 2 != 0;
      p.fillRect(QRect(x, y, 8, 8), odd ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    }
  p.restore();
}

void PaintSoftShadow(QPainter& p, const QRect& r) {
  const int right = r.right() + 1;
  const int bottom = r.bottom() + 1;
  // The bands lie outside the rectangle and start 9 pixels in from its left or top edge, where an
  // 8-pixel corner piece leads into them.
  ShadowBand(p, QRect(r.left() + 9, bottom, right - r.left() - 9, 8), false);
  ShadowBand(p, QRect(right, r.top() + 9, 8, bottom - r.top() - 9), true);
  ShadowCorner(p, QPoint(r.left() + 9, bottom), QRect(r.left() + 1, bottom, 8, 8));
  ShadowCorner(p, QPoint(right, bottom), QRect(right, bottom, 8, 8));
  ShadowCorner(p, QPoint(right, r.top() + 9), QRect(right, r.top() + 1, 8, 8));
}

void PaintGradientStrip(QPainter& p, const QRect& r, const TGradRange& gradient) {
  if (gradient.GetStopCount() == 0) return;
  QLinearGradient brush(QPointF(r.left(), 0), QPointF(r.right() + 1, 0));
  for (int32_t i = 0; i < gradient.GetStopCount(); ++i) {
    const TGradColor* stop = gradient.GetStop(i);
    // QGradient accepts only positions from 0 to 1, so a node outside is held to the nearer end.
    brush.setColorAt(std::clamp<double>(stop->Position, 0, 1), Argb(stop->Color));
  }
  p.fillRect(r, brush);
}

void PaintGradientPreview(QPainter& p, const QRect& r, const TGradRange& gradient) {
  const TRect2D box{static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right() + 1),
                    static_cast<float>(r.bottom() + 1)};
  TGradBrush brush;
  // Without a brush nothing is filled, and the area keeps what was there.
  if (CreateGradBrush(gradient, box, gradient.GetDefaultTransform(), TAffineMatrix{}, box, 0, brush))
    p.fillRect(r, brush.Brush);
}

void PaintNodeMarker(QPainter& p, int32_t x, int32_t apexY, int32_t baseY, int32_t halfWidth, uint32_t colour) {
  p.save();
  p.setPen(Qt::black);
  // Forced opaque, so the marker of a transparent node can still be seen. An apexY greater than
  // baseY makes the triangle point down.
  p.setBrush(Argb(colour | 0xFF000000));
  p.drawPolygon(QPolygon({QPoint(x, apexY), QPoint(x - halfWidth, baseY), QPoint(x + halfWidth, baseY)}));
  p.restore();
}

}  // namespace zn
