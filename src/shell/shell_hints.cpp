/*
 * Replaces Qt's tool tips with one reused balloon. The filter on qApp sees the events of the
 * program's widgets: a ToolTip event leads to ShowHint, which finds the text and starts
 * hideTimer_, while leaving, clicks, keys, the wheel or deactivation lead to HideHint.
 */
#include "shell/shell_hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

#include "controls/core/hints/hint_window.h"
#include "controls/core/icon_resources.h"
#include "shell/widget_hint.h"

namespace zn {
namespace {

// The balloon's pointer goes below the mouse pointer's picture.
constexpr int kBelowPointer = 20;

}  // namespace

TShellHints::TShellHints(const IIconResources* icons) : icons_(icons) {
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(static_cast<int>(kHintHidePause.count()));
  connect(&hideTimer_, &QTimer::timeout, this, [this] { HideHint(); });
  qApp->installEventFilter(this);
}

TShellHints::~TShellHints() { qApp->removeEventFilter(this); }

// Climbs from widget through its parents to the first tool tip, stopping at the window, so a
// button without one shows its panel's.
bool TShellHints::ShowHint(QWidget* widget, QPoint at) {
  while (widget && widget->toolTip().isEmpty()) widget = widget->isWindow() ? nullptr : widget->parentWidget();
  if (!widget) return false;
  const std::string tip = widget->toolTip().toStdString();
  const bool hasBar = tip.find('|') != std::string::npos;
  const std::string longHint = hasBar ? LongHint(tip) : widget->statusTip().toStdString();
  if (!window_) window_ = std::make_unique<THintEx32>(icons_ ? icons_->LoadIcon("ICON_INFO", 16) : QImage());
  // A pointer at (100, 50) puts the balloon at (100, 70).
  if (!window_->ActivateHint(at + QPoint(0, kBelowPointer), ShortHint(tip), ShortHint(tip), longHint)) return false;
  // Starting a running timer restarts it, so a new hint gets the full pause.
  hideTimer_.start();
  return true;
}

void TShellHints::HideHint() {
  hideTimer_.stop();
  if (window_) window_->hide();
}

bool TShellHints::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!widget) return false;
      // Handled whether or not a hint shows: the plain tool tip never does.
      if (!ShowHint(widget, static_cast<QHelpEvent*>(event)->globalPos())) HideHint();
      return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ApplicationDeactivate:
      if (window_ && window_->isVisible()) HideHint();
      // Not consumed: the click or key still reaches its widget.
      return false;
    default:
      return false;
  }
}

}  // namespace zn
