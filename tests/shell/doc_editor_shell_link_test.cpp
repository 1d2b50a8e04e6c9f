// The shell reaches the running document editor through its link, and the
// null stand-in answers the rest.
#include "shell/doc_editor_shell_link.h"

#include <gtest/gtest.h>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "foundation/resources/sys_paths.h"

namespace zn {
namespace {

class TCountingDialogs final : public IAppDialogs {
 public:
  TMsgResult MessageBox(const std::string&, const std::string&, TMsgKind, TMsgButtons) override {
    return TMsgResult::Ok;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFileName(const TFileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const TFileDialogRequest&) override { return std::nullopt; }
  void CloseFlyouts() override { ++Closed; }
  int Closed = 0;
};

TEST(DocEditorShellLink, PrepareStartGoesToTheRunningEditor) {
  TCountingDialogs dialogs;
  SetAppDialogs(&dialogs);
  TSysPaths paths;
  TDocEditorShellLink link(paths);
  link.PrepareStart();
  EXPECT_EQ(dialogs.Closed, 0) << "no editor yet";
  {
    auto state = MakeRef<TAppState>(nullptr);
    auto editor = MakeRef<TDocEditor>(*state);
    link.PrepareStart();
    EXPECT_EQ(dialogs.Closed, 1);
    editor.Reset();
    state->SetShuttingDown(true);
  }
  link.PrepareStart();
  EXPECT_EQ(dialogs.Closed, 1);
  EXPECT_FALSE(link.LoadDocument("/nowhere/sign.zDoc"));
  EXPECT_EQ(link.CountRecoverableDocs(), 0);
  SetAppDialogs(nullptr);
}

}  // namespace
}  // namespace zn
