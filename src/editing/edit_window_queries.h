#pragma once
// What every edit mode asks of the window it works in.
#include <cstdint>

#include "app/api/editing_interfaces.h"

namespace zn {

class TZnDocument;

// The link of the layer the window edits; null without a window or a layer.
TRef<IznLinkObj> WindowLayerLink(IEditWindow* window);
// The window's document id; -1 without a window or when the window fails
// to tell it.
int32_t WindowDocID(IEditWindow* window);
// The document behind Info's document link; an assertion failure "No Doc
// supplied" when there is none.
TRef<TZnDocument> InfoDocument(const TEditModeInfo& info);

}  // namespace zn
