#pragma once
// The main form made as the program makes it after its start-up sequence.
#include <memory>

#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"

namespace zn::test {

// The edit modes are installed first, as the program does before it makes
// the main form; the form's GUI is built but not shown.
inline std::unique_ptr<TZnAppMainform> MakeMainForm(TShellContext& context) {
  InstallEditModes(context);
  auto form = std::make_unique<TZnAppMainform>(context, TMainFormParts());
  form->BuildGui(false);
  return form;
}

}  // namespace zn::test
