/*
 * Measures captions as single lines in the theme font, after CaptionText has prepared them.
 */
#include "controls/core/text_measurer.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "controls/core/classic_paint.h"

namespace zn {

QSize TFontMeasurer::TextExtent(const QString& text) const {
  const QString shown = CaptionText(text);
  // Font metrics give a full line height even for empty text, so that case is answered separately.
  if (shown.isEmpty()) return {0, 0};
  const QFontMetrics metrics(themeFont_);
  return {metrics.horizontalAdvance(shown), metrics.height()};
}

int32_t TFontMeasurer::ThemeFontHeight() const { return QFontMetrics(themeFont_).height(); }

// Reads the application font on each call, so a later change of it is picked up.
int32_t TFontMeasurer::SystemFontHeight() const { return QFontMetrics(QGuiApplication::font()).height(); }

}  // namespace zn
