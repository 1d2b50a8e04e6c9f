#include "editing/edit_window_queries.h"

#include <stdexcept>

namespace zn {

TRef<IznLinkObj> WindowLayerLink(IEditWindow* window) {
  if (!window) return nullptr;
  TRef<IEditableLayer> layer = window->GetLayer();
  return layer ? layer->GetLayerLink() : nullptr;
}

int32_t WindowDocID(IEditWindow* window) {
  if (!window) return -1;
  try {
    return window->GetDocID();
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace zn
