/*
 * Blends a two-tone blue gradient with a grey frame over whatever is already painted, then
 * restores the painter's state.
 */
#include "controls/panels/item_highlight.h"

#include <QLinearGradient>
#include <QPainter>

namespace zn {

void DrawItemHighlight(QPainter& painter, const QRect& rect) {
  if (rect.isEmpty()) return;
  painter.save();
  painter.setOpacity(kItemHighlightAlpha / 255.0);
  // Lighter upper half, deeper lower half, meeting in the middle.
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0.0, QColor(227, 239, 253));
  gradient.setColorAt(0.5, QColor(196, 221, 252));
  // Just past 0.5, so the colour steps at the middle instead of fading.
  gradient.setColorAt(0.5001, QColor(168, 205, 250));
  gradient.setColorAt(1.0, QColor(188, 218, 252));
  painter.setPen(QColor(128, 128, 128));
  painter.setBrush(gradient);
  // One pixel smaller, since the pen's outline would otherwise overhang.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

}  // namespace zn
