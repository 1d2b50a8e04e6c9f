// The shell reaches the running document editor through its link, and the
// null stand-in answers the rest.
#include "shell/doc_editor_shell_link.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_editor/recording_dialogs.h"
#include "foundation/resources/sys_paths.h"

namespace zn {
namespace {

TEST(DocEditorShellLink, PrepareStartGoesToTheRunningEditor) {
  test::TRecordingDialogs dialogs;
  SetAppDialogs(&dialogs);
  TSysPaths paths;
  TDocEditorShellLink link(paths);
  link.PrepareStart();
  EXPECT_EQ(dialogs.FlyoutsClosed, 0) << "no editor yet";
  {
    auto state = MakeRef<TAppState>(nullptr);
    auto editor = MakeRef<TDocEditor>(*state);
    link.PrepareStart();
    EXPECT_EQ(dialogs.FlyoutsClosed, 1);
    editor.Reset();
    state->SetShuttingDown(true);
  }
  link.PrepareStart();
  EXPECT_EQ(dialogs.FlyoutsClosed, 1);
  EXPECT_FALSE(link.LoadDocument("/nowhere/sign.zDoc"));
  EXPECT_EQ(link.CountRecoverableDocs(), 0);
  SetAppDialogs(nullptr);
}

}  // namespace
}  // namespace zn
