/*
 * Paints the handle images side by side into one strip and cuts the strip into separate images.
 * MakeRepoDots shifts the painter's origin to a cell and draws there in cell coordinates from 0 to
 * 32, with kMid as the centre. Nothing clips a shape to its cell, so a larger one would spill into
 * its neighbour.
 */
#include "document/edit/repo_dots.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zn {
namespace {

constexpr qreal kMid = kRepoDotSize / 2.0;

// A filled arrowhead with its tip at Tip, pointing along (DX, DY).
void ArrowHead(QPainter& p, QPointF tip, qreal dx, qreal dy) {
  // (DX, DY) must have length 1 or the head changes size. Tip (27, 16) pointing along (1, 0) puts
  // the base corners at (22, 19.5) and (22, 12.5).
  const qreal len = 5, half = 3.5;
  const QPointF back(tip.x() - dx * len, tip.y() - dy * len);
  p.drawPolygon(QPolygonF{tip, {back.x() - dy * half, back.y() + dx * half}, {back.x() + dy * half, back.y() - dx * half}});
}

void StraightArrow(QPainter& p, bool horizontal) {
  const QPointF a = horizontal ? QPointF(5, kMid) : QPointF(kMid, 5);
  const QPointF b = horizontal ? QPointF(27, kMid) : QPointF(kMid, 27);
  p.drawLine(a, b);
  ArrowHead(p, a, horizontal ? -1 : 0, horizontal ? 0 : -1);
  ArrowHead(p, b, horizontal ? 1 : 0, horizontal ? 0 : 1);
}

// A quarter arc bulging towards the corner at Qt angle Corner (degrees,
// counter-clockwise from east), arrowheads at both ends.
void CurvedArrow(QPainter& p, qreal corner) {
  const qreal r = 11;
  const QPointF centre(kMid, kMid);
  const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  QPainterPath arc;
  arc.arcMoveTo(box, corner - 45);
  arc.arcTo(box, corner - 45, 90);
  // Strokes only; drawPath would also fill the arc with the white brush.
  p.strokePath(arc, p.pen());
  for (qreal end : {corner - 45, corner + 45}) {
    const qreal rad = end * M_PI / 180;
    // Qt angles run counter-clockwise while y grows downwards, hence the minus. For corner 45 the
    // ends are 0 and 90 degrees, with tips at (27, 16) and (16, 5).
    const QPointF tip(centre.x() + r * std::cos(rad), centre.y() - r * std::sin(rad));
    // Tangent leaving the arc at this end.
    const qreal sign = end < corner ? -1 : 1;
    ArrowHead(p, tip, -std::sin(rad) * sign, -std::cos(rad) * sign);
  }
}

}  // namespace

QImage MakeRepoDots() {
  QImage strip(kRepoDotSize * kRepoDotCount, kRepoDotSize, QImage::Format_ARGB32);
  strip.fill(Qt::black);
  QPainter p(&strip);
  // Smoothed edges would leave grey pixels, which an inverting copy would change only partly.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::white);
  auto at = [&](int32_t index) {
    // Translations add up, so the previous cell's shift has to go first.
    p.resetTransform();
    p.translate(index * kRepoDotSize, 0);
  };
  at(0);
  p.fillRect(QRectF(kMid - 4, kMid - 4, 8, 8), Qt::white);
  at(1);
  p.drawLine(QPointF(kMid - 4, kMid - 4), QPointF(kMid + 4, kMid + 4));
  p.drawLine(QPointF(kMid - 4, kMid + 4), QPointF(kMid + 4, kMid - 4));
  at(2);
  // Without a brush the ring stays hollow; the dot and the arrowheads need it back.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(kMid, kMid), 7, 7);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(kMid, kMid), 1.5, 1.5);
  const struct {
    int32_t index;
    qreal corner;
  } corners[] = {{3, 135}, {5, 45}, {7, 315}, {8, 225}};
  for (const auto& c : corners) {
    at(c.index);
    CurvedArrow(p, c.corner);
  }
  at(4);
  StraightArrow(p, true);
  at(6);
  StraightArrow(p, false);
  return strip;
}

std::array<QImage, kRepoDotCount> CutRepoDots(const QImage& strip) {
  std::array<QImage, kRepoDotCount> images;
  for (int32_t i = 0; i < kRepoDotCount; ++i)
    images[static_cast<size_t>(i)] = strip.copy(i * kRepoDotSize, 0, kRepoDotSize, kRepoDotSize);
  return images;
}

}  // namespace zn
