// The wrap shape of box text: built from the objects around the text on its
// page, kept until a transform, the wrap option or the objects around change.
#include "document/pages/page_obj.h"
#include "drawing/link_tree_utils.h"
#include "text/object/text_box.h"
#include "text/object/text_wrap_utils.h"

namespace zn {

TZnLink* TznTextBox::WrapContainer() const {
  auto* self = const_cast<TznTextBox*>(this);
  if (TRef<IznLinkObj> page = FindAncestorOfClass(self, &TznPageObj::LinkClass))
    if (auto* link = dynamic_cast<TZnLink*>(page.get())) return link;
  return GetParentLink();
}

bool TznTextBox::PrepareWrapShape() {
  if (WrapReady || !TextData->Params.WrapsInShape()) return false;
  TZnLink* container = WrapContainer();
  if (!container) return false;
  const TRect2D bounds = GetBounds(nullptr);
  WrapShape = BuildWrapShape(container, bounds, GetPlacement());
  WrapReady = true;
  WrapStamp = WrapChecksum(container, bounds);
  return true;
}

bool TznTextBox::WrapShapeOutdated() const {
  if (!TextData->Params.WrapsInShape()) return false;
  TZnLink* container = WrapContainer();
  if (!WrapReady || !container) return true;
  return WrapChecksum(container, GetBounds(nullptr)) != WrapStamp;
}

void TznTextBox::DropWrapShape() {
  WrapShape = nullptr;
  WrapReady = false;
  WrapStamp = 0;
}

}  // namespace zn
