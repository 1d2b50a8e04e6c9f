#include "app/app_dialogs.h"

namespace zn {

namespace {
IAppDialogs* installedDialogs = nullptr;

TMsgResult DefaultAnswer(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::Ok: return TMsgResult::Ok;
    case TMsgButtons::YesNo: return TMsgResult::No;
    case TMsgButtons::OkCancel:
    case TMsgButtons::YesNoCancel: return TMsgResult::Cancel;
  }
  return TMsgResult::Cancel;
}
}  // namespace

IAppDialogs* AppDialogs() { return installedDialogs; }

void SetAppDialogs(IAppDialogs* dialogs) { installedDialogs = dialogs; }

TMsgResult ShowMessage(const std::string& text, TMsgKind kind, TMsgButtons buttons,
                       const std::string& caption) {
  if (installedDialogs == nullptr) return DefaultAnswer(buttons);
  return installedDialogs->MessageBox(text, caption, kind, buttons);
}

void CloseFlyouts() {
  if (installedDialogs != nullptr) installedDialogs->CloseFlyouts();
}

}  // namespace zn
