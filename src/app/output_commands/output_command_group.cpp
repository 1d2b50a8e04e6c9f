#include "app/output_commands/output_command_group.h"

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/output_commands/output_commands.h"

namespace zn {
namespace {

TOutputCommands CommandsFor(TDocEditor& editor) {
  TAppState* state = &editor.State();
  TOutputCommandServices services;
  services.ActiveDocument = [state] { return state->GetActiveDocument(); };
  services.ActivePage = [state] { return state->GetActivePage(); };
  return TOutputCommands(std::move(services));
}

}  // namespace

void RegisterOutputCommands(TDocEditor& editor) {
  editor.Actions().Bind(kActionStartCutSpooler, [](TDocEditor& e) { CommandsFor(e).StartCutSpooler(); });
  editor.Actions().Bind(kActionStartRipSpooler, [](TDocEditor& e) { CommandsFor(e).StartRipSpooler(); });
}

}  // namespace zn
