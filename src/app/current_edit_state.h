#pragma once
// One snapshot of what the user is working on: document, layer, item, edit
// mode and edit window, with the flags of what changed in the last commit.
#include <cstdint>

#include "app/api/editing_interfaces.h"
#include "document/zn_document.h"

namespace zn {

struct TCurrentEditState {
  TRef<TZnDocument> Document;
  // Kept for callers that name an item; no edit-state change sets it.
  TRef<IInterface> Item;
  TRef<IEditableLayer> Layer;
  TRef<IAppEditMode> EditMode;
  TRef<IEditWindow> EditWindow;
  uint16_t ChangeFlags = 0;

  // Finalises the mode and closes the window without freeing it, then
  // empties every field.
  void Clear();

  // -1 when the part is missing.
  int32_t GetDocID() const;
  int32_t GetModeID() const;
  int32_t GetWindowID() const;
};

}  // namespace zn
