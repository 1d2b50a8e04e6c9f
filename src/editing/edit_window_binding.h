#pragma once
// TEditWindowBinding: what an edit mode holds of the edit window it works
// in (the mode's information, the window's mouse window and view, the
// document and its selection), and the binding to and from that window
// that every mode goes through alike.
#include <memory>

#include "app/api/editing_interfaces.h"
#include "document/zn_document.h"
#include "drawing/view/view_layer.h"

namespace zn {

class TEditWindowBinding {
 protected:
  // Removes Client from the mouse window's clients and forgets the window.
  void Unbind(IMouseClient* client);
  // Binds to the window and document of Info and adds Client to the mouse
  // window's clients; Info without an edit window binds nothing (false).
  bool Bind(std::unique_ptr<TEditModeInfo> info, IMouseClient* client);
  // Bound to a window with its view, document and selection.
  bool IsValid() const { return info_ && view_ && document_ && selection_; }

  std::unique_ptr<TEditModeInfo> info_;
  TRef<IMouseEditWindow> mouseWindow_;
  TRef<IViewLayer> view_;
  TRef<TZnDocument> document_;
  TRef<IznLinkSelMan> selection_;
};

}  // namespace zn
