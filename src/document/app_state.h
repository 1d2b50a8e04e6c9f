#pragma once
// What the document model asks of the application state, which lives in a
// higher layer: which documents are open. The application state installs
// itself at start-up (SetAppState) and removes itself at exit; without one no
// document counts as open. Tests install a small fake.
#include <cstdint>

#include "drawing/link_interfaces.h"
#include "foundation/release_obj.h"

namespace zn {

class IAppState : public virtual IInterface {
 public:
  // The open document with that id (the root of its link tree), or null.
  virtual TRef<IznLinkObj> GetDocByID(int32_t id) = 0;
};

// The installed application state, or null.
IAppState* AppState();
// Installs State (null removes it); the previous one is released.
void SetAppState(IAppState* state);

// The document whose undo event the process-wide undo hub has open is an open
// document of the application state. Undo records change nothing otherwise.
bool IsHubDocumentOpen();

}  // namespace zn
