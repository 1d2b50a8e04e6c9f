/*
 * Puts a null check in front of the dialogs object, so commands can ask for a message box or close
 * fly-outs when no GUI is attached.
 */
#include "app/app_dialogs.h"

namespace zn {

namespace {

TMsgResult DefaultAnswer(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::Ok: return TMsgResult::Ok;
    case TMsgButtons::YesNo: return TMsgResult::No;
    case TMsgButtons::OkCancel:
    case TMsgButtons::YesNoCancel: return TMsgResult::Cancel;
  }
  // The cases above cover each TMsgButtons value; this line catches a number cast from outside the
  // enumeration.
  return TMsgResult::Cancel;
}
}  // namespace

TMsgResult ShowMessage(IAppDialogs* dialogs, const std::string& text, TMsgKind kind, TMsgButtons buttons,
                       const std::string& caption) {
  if (dialogs == nullptr) return DefaultAnswer(buttons);
  return dialogs->MessageBox(text, caption, kind, buttons);
}

void CloseFlyouts(IAppDialogs* dialogs) {
  if (dialogs != nullptr) dialogs->CloseFlyouts();
}

}  // namespace zn
