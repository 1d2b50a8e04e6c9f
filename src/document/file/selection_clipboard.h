#pragma once
// The clipboard object of a document's selection: copies of the selected
// objects in their stacking order (an object selected together with one of
// its ancestors travels inside that ancestor only), the resources they use
// collected from the document's servers, and a thumbnail of them.
#include "document/file/clipboard_object.h"
#include "document/zn_document.h"

namespace zn {

// Null without a document or when nothing is selected.
TRef<TClipboardObject> SelectionToClipboardObject(TZnDocument* doc);

// The objects drawn fitted into Size x Size pixels on Background; null when
// they draw nothing.
std::unique_ptr<TBitmap32> RenderObjectsThumbnail(const TReleaseList<TZnLink>& objects, int32_t size,
                                                  TColor32 background);

}  // namespace zn
