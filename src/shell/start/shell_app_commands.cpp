/*
 * Connects five action ids of the document editor to the main window. BindShellAppCommands stores
 * the handlers in the editor's action table, and the two tiling ids share TileDocumentWindows. The
 * handlers hold a reference to the MDI area and read its windows only when a command runs, so
 * windows opened after binding are included.
 */
#include "shell/start/shell_app_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_editor.h"

namespace zn {
namespace {

enum : int32_t {
  kActionTileHorizontally = 500159,
  kActionTileVertically = 500160,
  kActionCascade = 500161,
  kActionStartPage = 500312,
  kActionExit = 500315,
};

}  // namespace

void TileDocumentWindows(QMdiArea& area, bool horizontal) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder))
    if (window->isVisible()) windows.push_back(window);
  // With no visible window n is 0 and the loop body never runs, so the divisions by n are not
  // reached.
  const auto n = static_cast<int>(windows.size());
  const QRect space = area.viewport()->rect();
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* window = windows[i];
    window->showNormal();
    if (horizontal) {
      // Neighbouring bands compute their shared edge with the same formula, so rounding leaves no
      // gap: height 100 with three windows gives 0 to 33, 33 to 66 and 66 to 100.
      const int top = space.height() * i / n, bottom = space.height() * (i + 1) / n;
      window->setGeometry(0, top, space.width(), bottom - top);
    } else {
      const int left = space.width() * i / n, right = space.width() * (i + 1) / n;
      window->setGeometry(left, 0, right - left, space.height());
    }
  }
}

void BindShellAppCommands(TDocEditor& editor, QMdiArea& area, std::function<void()> showStartPage) {
  TDocActionTable& actions = editor.Actions();
  actions.Bind(kActionTileHorizontally, [&area](TDocEditor&) { TileDocumentWindows(area, true); });
  actions.Bind(kActionTileVertically, [&area](TDocEditor&) { TileDocumentWindows(area, false); });
  actions.Bind(kActionCascade, [&area](TDocEditor&) { area.cascadeSubWindows(); });
  actions.Bind(kActionStartPage, [showStartPage = std::move(showStartPage)](TDocEditor& e) {
    CloseFlyouts(e.State().Dialogs);
    if (showStartPage) showStartPage();
  });
  // Closing the main window asks about changed documents and ends the
  // program; it runs after the command, whose road the closing tears down.
  actions.Bind(kActionExit, [&area](TDocEditor&) {
    // The window is also the timer's context object, so the pending close is dropped if the window
    // is destroyed first.
    if (QWidget* main = area.window()) QTimer::singleShot(0, main, [main] { main->close(); });
  });
}

}  // namespace zn
