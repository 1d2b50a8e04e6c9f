#include "resources/prop_formatter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "foundation/text/utf_text.h"

namespace zn {

bool TGenericFormatter::IsMarked(const TData* item) const {
  return item && (item->Flags & kPropValueMixedFlag) != 0;
}

void TGenericFormatter::Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t /*state*/) {
  DrawPropText(canvas, rect, FormatText(item), 2);
}

std::string TGenericFormatter::FormatText(const TData* item) const {
  if (!item) return {};
  return Utf16ToUtf8(item->GetAsText());
}

std::string TFormat_Integer::FormatText(const TData* item) const {
  int32_t value;
  if (!item || !item->GetInt(value)) return {};
  return std::to_string(value);
}

void DrawTextAt(QPainter& canvas, int32_t x, int32_t y, const std::string& text) {
  canvas.save();
  canvas.setBackgroundMode(Qt::TransparentMode);
  canvas.drawText(x, y + canvas.fontMetrics().ascent(), QString::fromStdString(text));
  canvas.restore();
}

void DrawPropText(QPainter& canvas, const TRect& rect, const std::string& text, int32_t indent) {
  DrawTextAt(canvas, rect.Left + indent, rect.Top + 3, text);
}

}  // namespace zn
