/*
 * Passes the page commands' requests on to the application state, asking it for the active
 * document on each call.
 */
#include "app/page_commands/app_state_page_host.h"

#include "app/app_state.h"

namespace zn {

TZnDocument* TAppStatePageHost::ActiveDocument() { return state_.GetActiveDocument(); }

TznPageObj* TAppStatePageHost::ActivePage() { return state_.GetActivePage(); }

void TAppStatePageHost::ExecuteUndo(TRef<TZnUndo> step) {
  TZnDocument* doc = state_.GetActiveDocument();
  // A step that cannot be handed over is released with this parameter.
  if (!step || !doc || !doc->UndoMan) return;
  doc->UndoMan->AddUndo(step.Detach(), true);
}

void TAppStatePageHost::SetSelection(const TInterfaceList& items) { state_.Changer().SetSelection(items); }

}  // namespace zn
