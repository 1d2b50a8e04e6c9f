#pragma once
// Dialogs that answer every message box with OK, the file dialogs with
// FileAnswer and the input boxes with InputAnswer (cancelled while unset),
// cancel every other dialog and record what they were asked to show.
#include <optional>
#include <string>
#include <vector>

#include "app/app_dialogs.h"

namespace zn::test {

class TRecordingDialogs final : public IAppDialogs {
 public:
  TMsgResult MessageBox(const std::string& text, const std::string&, TMsgKind, TMsgButtons) override {
    Messages.push_back(text);
    return TMsgResult::Ok;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return InputAnswer;
  }
  std::optional<std::string> OpenFileName(const TFileDialogRequest&) override { return FileAnswer; }
  std::optional<std::string> SaveFileName(const TFileDialogRequest&) override { return FileAnswer; }
  void CloseFlyouts() override { ++FlyoutsClosed; }
  std::optional<std::string> FileAnswer;
  std::optional<std::string> InputAnswer;
  std::vector<std::string> Messages;
  int FlyoutsClosed = 0;
};

}  // namespace zn::test
