/*
 * Paints a fixed caption on white, moved right to leave room for an icon when the icon index is
 * positive.
 */
#include "resources/shape_art/static_string_formatter.h"

#include <QPainter>

#include "drawing/qt_bridge.h"

namespace zn {
namespace {

constexpr int32_t kIconIndent = 18;

}  // namespace

TStaticStringFormatter::TStaticStringFormatter(std::string text, int32_t iconIndex, QImage icon)
    : Text(std::move(text)), IconIndex(iconIndex), icon_(std::move(icon)) {}

void TStaticStringFormatter::Draw(QPainter& canvas, const TRect& rect, const TData*, int32_t, const TProperty*) {
  canvas.fillRect(ToQRect(rect), Qt::white);
  canvas.save();
  canvas.setPen(Qt::black);
  int32_t indent = 0;
  if (IconIndex > 0) {
    indent = kIconIndent;
    // The indent depends on the index alone, so a positive index with a null image still leaves
    // the gap.
    if (!icon_.isNull()) canvas.drawImage(rect.Left, rect.Top + 1, icon_);
  }
  DrawPropText(canvas, rect, Text, indent);
  canvas.restore();
}

}  // namespace zn
