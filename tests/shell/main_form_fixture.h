#pragma once
// The main form made as the program makes it after its start-up sequence.
#include <chrono>
#include <memory>

#include <QCoreApplication>

#include "foundation/commands/property_orical.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "serve_events.h"

namespace zn::test {

// The edit modes are installed first, as the program does before it makes
// the main form; the form's GUI is built but not shown.
inline std::unique_ptr<TZnAppMainform> MakeMainForm(TShellContext& context) {
  InstallEditModes(context);
  auto form = std::make_unique<TZnAppMainform>(context, TMainFormParts());
  form->BuildGui(false);
  return form;
}

// Serves events and the form's idle passes for Ms milliseconds, with the
// published state invalidated before each pass, so that submitted commands run
// and the next publication reaches the bars and panels.
inline void ServeIdlePasses(TShellContext& context, TZnAppMainform& form, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    context.Oracle.Invalidate();
    form.RunIdlePass();
  }
}

// Serves events and idle passes until one has republished the published
// state: while the background painter has jobs, a pass may only paint, so
// one pass after an edit is not enough.
inline bool ServeUntilRepublished(TShellContext& context, TZnAppMainform& form, int32_t ms = 20000) {
  return ServeUntil(
      [&] {
        form.RunIdlePass();
        return !context.Oracle.Invalid;
      },
      ms);
}

}  // namespace zn::test
