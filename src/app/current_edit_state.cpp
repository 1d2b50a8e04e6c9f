/*
 * Ends an edit state and reports the ids of its parts; Clear finalises the mode before it closes
 * the window, and resets the fields last.
 */
#include "app/current_edit_state.h"

namespace zn {

void TCurrentEditState::Clear() {
  if (EditMode) EditMode->Finalize();
  if (EditWindow) EditWindow->Close(false);
  *this = TCurrentEditState();
}

int32_t TCurrentEditState::GetDocID() const { return Document ? Document->GetID() : -1; }

int32_t TCurrentEditState::GetModeID() const { return EditMode ? EditMode->GetModeID() : -1; }

int32_t TCurrentEditState::GetWindowID() const { return EditWindow ? EditWindow->GetWindowID() : -1; }

}  // namespace zn
