#include "controls/core/control_services.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>

namespace zn {

QWidget* TCursorPointerTarget::WidgetUnderPointer() { return QApplication::widgetAt(QCursor::pos()); }

void TPlaybackClock::Sleep(int32_t ms) {
  if (ms <= 0) return;
  // User input is held back so that a click cannot reach the controls
  // while playback shows its steps.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zn
