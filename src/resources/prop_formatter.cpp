#include "resources/prop_formatter.h"

#include <QFontMetrics>
#include <QPainter>

namespace zn {

void DrawPropText(QPainter& canvas, const TRect& r, const std::string& text, int32_t indent) {
  const QFontMetrics metrics(canvas.font());
  canvas.drawText(r.Left + indent, r.Top + 3 + metrics.ascent(), QString::fromStdString(text));
}

}  // namespace zn
