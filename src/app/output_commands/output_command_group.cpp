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
  editor.Actions().Bind(kActionPrintPage, [](TDocEditor& e) { CommandsFor(e).ShowPrintDialog(); });
  editor.Actions().Bind(kActionCutFileManager, [](TDocEditor& e) { CommandsFor(e).ShowCutFileManager(); });
  editor.Actions().Bind(kActionCutPage, [](TDocEditor& e) { CommandsFor(e).CutPage(); });
  editor.Actions().Bind(kActionContourCutPage, [](TDocEditor& e) { CommandsFor(e).ContourCutPage(); });
  editor.Actions().Bind(kActionSendToRip, [](TDocEditor& e) { CommandsFor(e).SendToRip(); });
}

}  // namespace zn
