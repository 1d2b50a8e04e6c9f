/*
 * Reads the layer link, document id and document for an edit mode, turning a missing window, and a
 * std::exception from GetDocID, into null or -1.
 */
#include "editing/edit_window_queries.h"

#include <stdexcept>

#include "document/zn_document.h"
#include "foundation/assertion.h"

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

TRef<TZnDocument> InfoDocument(const TEditModeInfo& info) {
  TRef<TRefObj> docObj = info.DocLink ? info.DocLink->GetObjOfClass(&TZnDocument::LinkClass) : nullptr;
  // dynamic_cast passes null through, so a missing link and an object of another type both end in
  // the assertion below.
  TRef<TZnDocument> document(dynamic_cast<TZnDocument*>(docObj.get()));
  ZN_ASSERT_MSG(document, "No Doc supplied");
  return document;
}

}  // namespace zn
