// The about box and the feedback form open from the document editor's
// actions.
#include "shell/start/shell_dialog_commands.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_editor/recording_dialogs.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_list.h"
#include "foundation/resources/sys_paths.h"

namespace zn {
namespace {

// Each case publishes the editor's actions, runs one of them and catches the window it opens by
// object name, because a modal window keeps the caller waiting until it is closed.
TEST(ShellDialogCommandsTest, ActionsShowTheirWindowsModally) {
  test::TRecordingDialogs dialogs;
  auto state = MakeRef<TAppState>(nullptr);
  state->Dialogs = &dialogs;
  auto editor = MakeRef<TDocEditor>(*state);
  TSysPaths paths;
  BindShellDialogCommands(*editor, paths, nullptr, [] { return nullptr; });
  const struct {
    int32_t action;
    const char* window;
  } cases[] = {{kActShowAbout, "TAboutForm"}, {kActFeedbackForm, "TBuglistFrm"}};
  for (const auto& c : cases) {
    TActionDatalist published;
    editor->PublishActions(published);
    const auto* action = dynamic_cast<const TDataAction*>(published.Find(c.action));
    // Both the entry and its callable have to be there, since the callable is invoked further
    // down.
    ASSERT_TRUE(action && action->Action) << c.action;
    std::string shown;
    // This has to be queued before the action runs. The timer fires inside the modal window's own
    // event loop, notes the name and closes the window, which lets Action return. With no modal
    // window, shown stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      shown = modal->objectName().toStdString();
      modal->close();
    });
    action->Action(nullptr);
    EXPECT_EQ(shown, c.window);
  }
  // One flyout close for each of the two cases.
  EXPECT_EQ(dialogs.FlyoutsClosed, 2);
  // The editor was built on the state, so it is released while the state still exists.
  editor.Reset();
  state->SetShuttingDown(true);
}

}  // namespace
}  // namespace zn
