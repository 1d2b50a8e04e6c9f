/*
 * Attaches an edit mode to a window and lets go of it again; Bind does not detach an earlier
 * window, so a bound object needs Unbind first.
 */
#include "editing/edit_window_binding.h"

#include "editing/edit_window_queries.h"

namespace zn {

void TEditWindowBinding::Unbind(IMouseClient* client) {
  if (mouseWindow_) mouseWindow_->RemoveClient(client);
  mouseWindow_ = nullptr;
  view_ = nullptr;
  document_ = nullptr;
  selection_ = nullptr;
  info_.reset();
}

bool TEditWindowBinding::Bind(std::unique_ptr<TEditModeInfo> info, IMouseClient* client) {
  if (!info || !info->EditWindow) return false;
  // The document must be found before info is moved into info_, which leaves info null.
  TRef<TZnDocument> document = InfoDocument(*info);
  info_ = std::move(info);
  document_ = document;
  selection_ = document_->Selection;
  mouseWindow_ = info_->EditWindow->GetMouseWindow();
  view_ = Supports<IViewLayer>(mouseWindow_);
  if (mouseWindow_) mouseWindow_->AddClient(client);
  return true;
}

}  // namespace zn
