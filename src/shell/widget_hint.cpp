/*
 * Splits a hint at its first bar and gives the halves to a widget as tool tip and status tip,
 * while a proxy style set on the application answers the two delay queries.
 */
#include "shell/widget_hint.h"

#include <QApplication>
#include <QProxyStyle>
#include <QWidget>

namespace zn {
namespace {

class THintTimingStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return static_cast<int>(kHintPause.count());
    if (hint == SH_ToolTip_FallAsleepDelay) return static_cast<int>(kHintShortPause.count());
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

}  // namespace

std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

std::string LongHint(const std::string& hint) {
  // Later bars stay in the long hint: "Open|A|B" gives "A|B", and "Open|" gives an empty one.
  const size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

void SetWidgetHint(QWidget& widget, const std::string& hint) {
  widget.setToolTip(QString::fromStdString(ShortHint(hint)));
  widget.setStatusTip(QString::fromStdString(LongHint(hint)));
  widget.setToolTipDuration(static_cast<int>(kHintHidePause.count()));
}

void ApplyHintTiming() {
  if (dynamic_cast<THintTimingStyle*>(QApplication::style())) return;
  // The base style is created anew by name, since setStyle deletes the style it replaces; the
  // application then owns the new one.
  QApplication::setStyle(new THintTimingStyle(QApplication::style()->name()));
}

}  // namespace zn
