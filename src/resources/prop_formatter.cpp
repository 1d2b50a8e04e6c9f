/*
 * Turns property values into inspector text and draws that text. Draw calls the virtual
 * FormatText, so a subclass that overrides only the text, as TFormat_Integer does, also changes
 * the drawn cell. The drawing ends in DrawTextAt, which restores the painter's state.
 */
#include "resources/prop_formatter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "foundation/text/text_format.h"
#include "foundation/text/utf_text.h"

namespace zn {

bool TGenericFormatter::IsMarked(const TData* item) const {
  return item && (item->Flags & kPropValueMixedFlag) != 0;
}

void TGenericFormatter::Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t /*state*/,
                             const TProperty* prop) {
  const std::string text = FormatText(item, prop);
  if (!text.empty()) DrawPropText(canvas, rect, text, 0);
}

std::string TGenericFormatter::FormatText(const TData* item, const TProperty* /*prop*/) const {
  if (!item) return {};
  return Utf16ToUtf8(item->GetAsText());
}

std::string TFormat_Integer::FormatText(const TData* item, const TProperty* prop) const {
  int32_t value;
  if (!item || !item->GetInt(value)) return {};
  const std::string& format = PropFormatText(prop);
  try {
    const TFormatArg args[] = {value};
    // The zn:: is needed because the member FormatText hides the free function of that name.
    return zn::FormatText(format.empty() ? "%d" : format, args, LocaleNumberSeparators());
  } catch (const EFormatError&) {
    return std::to_string(value);
  }
}

const std::string& PropFormatText(const TProperty* prop) {
  // Static, so the reference returned for a null prop stays valid after the call.
  static const std::string kNone;
  return prop ? prop->Hint : kNone;
}

void DrawTextAt(QPainter& canvas, int32_t x, int32_t y, const std::string& text) {
  canvas.save();
  canvas.setBackgroundMode(Qt::TransparentMode);
  // drawText takes the baseline, so the ascent is added to the top edge: y 10 with an ascent of 12
  // draws at 22.
  canvas.drawText(x, y + canvas.fontMetrics().ascent(), QString::fromStdString(text));
  canvas.restore();
}

void DrawPropText(QPainter& canvas, const TRect& rect, const std::string& text, int32_t indent) {
  DrawTextAt(canvas, rect.Left + indent, rect.Top + 3, text);
}

}  // namespace zn
