/*
 * Connects the editor's action ids to output commands. Each run builds a TOutputCommands for that
 * one action, calls a single method and drops the object, so dialogs and output services are those
 * in force at that moment. Registration without services is the same binding with an empty
 * provider.
 */
#include "app/output_commands/output_command_group.h"

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/output_commands/output_commands.h"

namespace zn {
namespace {

using TOutputProvider = std::function<TOutputServices()>;

TOutputCommands CommandsFor(TDocEditor& editor, const TOutputProvider& output) {
  TAppState* state = &editor.State();
  TOutputCommandServices services;
  // The lambdas hold the state and not its document or page, so each call gives the one active
  // then. MakeCutMaker and BuildArtwork stay empty here, and the TOutputCommands constructor
  // supplies them.
  services.ActiveDocument = [state] { return state->GetActiveDocument(); };
  services.ActivePage = [state] { return state->GetActivePage(); };
  services.Output = output;
  services.Dialogs = editor.Services().OutputDialogs;
  services.AppDialogs = state->Dialogs;
  return TOutputCommands(std::move(services));
}

}  // namespace

void RegisterOutputCommands(TDocEditor& editor) { BindOutputCommands(editor, {}); }

void BindOutputCommands(TDocEditor& editor, TOutputProvider output) {
  TDocActionTable& actions = editor.Actions();
  const auto bind = [&actions, &output](int32_t id, void (*run)(TOutputCommands&)) {
    // The provider is copied into the handler because the parameter it comes from is gone once
    // BindOutputCommands returns. The method to run is a captureless lambda held as a plain
    // function pointer.
    actions.Bind(id, [output, run](TDocEditor& e) {
      TOutputCommands commands = CommandsFor(e, output);
      run(commands);
    });
  };
  bind(kActionStartCutSpooler, [](TOutputCommands& c) { c.StartCutSpooler(); });
  bind(kActionStartRipSpooler, [](TOutputCommands& c) { c.StartRipSpooler(); });
  bind(kActionPrintPage, [](TOutputCommands& c) { c.ShowPrintDialog(); });
  bind(kActionCutFileManager, [](TOutputCommands& c) { c.ShowCutFileManager(); });
  bind(kActionCutPage, [](TOutputCommands& c) { c.CutPage(); });
  bind(kActionContourCutPage, [](TOutputCommands& c) { c.ContourCutPage(); });
  bind(kActionSendToRip, [](TOutputCommands& c) { c.SendToRip(); });
}

}  // namespace zn
