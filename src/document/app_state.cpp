/*
 * Keeps the installed application state in one counted reference that the functions here share.
 */
#include "document/app_state.h"

#include "foundation/undo/undo_action_hub.h"

namespace zn {
namespace {

// Created on first use, so a state can be installed even during static initialisation.
TRef<IAppState>& InstalledState() {
  static TRef<IAppState> state;
  return state;
}

}  // namespace

IAppState* AppState() { return InstalledState().get(); }

void SetAppState(IAppState* state) { InstalledState() = TRef<IAppState>(state); }

bool IsHubDocumentOpen() {
  IAppState* state = AppState();
  return state && state->GetDocByID(UndoActionHub().DocID()) != nullptr;
}

}  // namespace zn
