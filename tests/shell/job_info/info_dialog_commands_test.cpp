// The user settings and document information commands of the document
// editor.
#include "shell/job_info/info_dialog_commands.h"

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
#include "framework/settings/user_settings.h"

namespace zn {
namespace {

// Binds the commands to an editor, publishes them into a list and runs the settings action from
// that list. The action blocks inside the dialog's own event loop, so a timer queued beforehand
// looks at the dialog and closes it from within. The editor is given no document, so the three
// information actions must be missing from the same list.
TEST(InfoDialogCommandsTest, SettingsOpenModallyAndDocumentInfoNeedsADocument) {
  test::TRecordingDialogs dialogs;
  auto state = MakeRef<TAppState>(nullptr);
  state->Dialogs = &dialogs;
  auto editor = MakeRef<TDocEditor>(*state);
  TSysPaths paths;
  TUserSettings settings;
  BindInfoDialogCommands(*editor, settings, paths, nullptr, nullptr, nullptr, [] { return nullptr; }, {});
  TActionDatalist published;
  editor->PublishActions(published);
  const auto* settingsAction = dynamic_cast<const TDataAction*>(published.Find(kActEditUserSettings));
  ASSERT_TRUE(settingsAction && settingsAction->Action);
  std::string shown;
  // Must be queued before the action runs: the modal loop delivers it, and without the close the
  // call below would not return.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    shown = modal->objectName().toStdString();
    modal->close();
  });
  settingsAction->Action(nullptr);
  EXPECT_EQ(shown, "UserSettingsFrm");
  EXPECT_FALSE(settings.OnEditValueChanged) << "the dialog let go of the settings";

  // Without a document the information actions are not even published.
  for (const int32_t action : {kActDocumentInfo, kActDocumentStatistics, kActDocumentSecurity})
    EXPECT_EQ(published.Find(action), nullptr) << action;
  editor.Reset();
  state->SetShuttingDown(true);
}

}  // namespace
}  // namespace zn
