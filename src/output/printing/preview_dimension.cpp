/*
 * Draws a labelled dimension line: two extension lines, the line itself, its arrowheads and a text
 * box over the middle. The lines use the caller's coordinates; after them the painter is moved and
 * turned so the label can be laid out around the origin. Anything added in the caller's
 * coordinates must therefore come before that move.
 */
#include "output/printing/preview_dimension.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zn {
namespace {

constexpr float kArrowLength = 7;
constexpr float kArrowHalfWidth = 3;
// Extension lines reach this far past the dimension line.
constexpr float kExtensionOvershoot = 4;
constexpr int kLabelPixelSize = 11;
constexpr float kLabelPadding = 3;

QPointF Q(const TPoint2D& p) { return {p.X, p.Y}; }

// Dir must have unit length, because the arrow's length and half width are made by scaling it.
void Arrowhead(QPainterPath& path, const TPoint2D& tip, const TPoint2D& dir) {
  const TPoint2D back = VecSub(tip, VecScale(dir, kArrowLength));
  const TPoint2D side = VecScale(VecPerp(dir), kArrowHalfWidth);
  path.moveTo(Q(tip));
  path.lineTo(Q(VecAdd(back, side)));
  path.lineTo(Q(VecSub(back, side)));
  path.closeSubpath();
}

}  // namespace

void DrawPreviewDimension(QPainter& painter, const TPoint2D& start, const TPoint2D& end, const TPoint2D& base,
                          const std::string& label, const TPreviewDimColors& colors) {
  const TPoint2D span = VecSub(end, start);
  const float length = VecLength(span);
  // A zero span has no direction and would divide by zero below; the negated test also stops NaN.
  if (!(length > 0)) return;
  const TPoint2D dir = VecScale(span, 1 / length);
  const TPoint2D offset = VecSub(start, base);
  const float offsetLength = VecLength(offset);
  // When start lies on base there is no direction to overshoot in, so the zero vector is used
  // instead of dividing by zero.
  const TPoint2D overshoot = offsetLength > 0 ? VecScale(offset, kExtensionOvershoot / offsetLength) : TPoint2D{};

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QColor line = QColor::fromRgba(colors.Line);
  painter.setPen(QPen(line, 1));
  painter.drawLine(Q(base), Q(VecAdd(start, overshoot)));
  // The foot at end is found with start's offset: start (0, 0), base (0, 10) and end (50, 0) put
  // it at (50, 10).
  painter.drawLine(Q(VecSub(end, offset)), Q(VecAdd(end, overshoot)));
  painter.drawLine(Q(start), Q(end));
  QPainterPath arrows;
  Arrowhead(arrows, start, VecScale(dir, -1));
  Arrowhead(arrows, end, dir);
  painter.fillPath(arrows, line);

  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(kLabelPixelSize);
  const QString text = QString::fromStdString(label);
  const QFontMetricsF metrics(font);
  const QRectF box(-metrics.horizontalAdvance(text) / 2 - kLabelPadding, -metrics.height() / 2,
                   metrics.horizontalAdvance(text) + 2 * kLabelPadding, metrics.height());
  const TPoint2D mid = VecScale(VecAdd(start, end), 0.5f);
  painter.translate(mid.X, mid.Y);
  // Read along the line, never upside down.
  double angle = std::atan2(dir.Y, dir.X) * 180 / M_PI;
  // A line at 135 degrees gets its label at 315. The half degree of slack keeps lines just past
  // vertical from flipping.
  if (angle > 90.5 || angle < -90.5) angle += 180;
  // Turns 90 into -90, so vertical labels read the same way whichever way the line runs.
  if (std::abs(angle - 90) < 0.5) angle = -90;
  painter.rotate(angle);
  // Covers the dimension line behind the text, so it must follow the line and precede the text.
  painter.fillRect(box, Qt::white);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.Text));
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

}  // namespace zn
