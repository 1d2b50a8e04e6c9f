/*
 * Works out which stacking-order and ungroup actions suit the selection. The parent of the first
 * selected object sets the level: each selected item is traced up to a direct child of that
 * parent, and items elsewhere are dropped. A walk over the children then compares neighbours to
 * set the flags.
 */
#include "app/doc_editor/order_flags.h"

#include <algorithm>
#include <vector>

#include "app/doc_editor/doc_action_table.h"
#include "drawing/link_interfaces.h"

namespace zn {
namespace {

// The child of Parent that Link is or lies below; null when Link is not
// below Parent.
IznLinkObj* ChildBelow(IznLinkObj* parent, TRef<IznLinkObj> link) {
  while (link) {
    TRef<IznLinkObj> up;
    if (!link->GetParent(up) || !up) return nullptr;
    if (up.get() == parent) return link.get();
    link = up;
  }
  return nullptr;
}

}  // namespace

uint32_t SelectionOrderFlags(const TInterfaceList& selection) {
  if (selection.empty()) return 0;
  TRef<IznLinkObj> first = Supports<IznLinkObj>(selection.front().get());
  TRef<IznLinkObj> parent;
  if (!first || !first->GetParent(parent) || !parent) return 0;

  std::vector<IznLinkObj*> marked;
  for (const auto& item : selection)
    if (TRef<IznLinkObj> link = Supports<IznLinkObj>(item.get()))
      if (IznLinkObj* child = ChildBelow(parent.get(), link)) marked.push_back(child);

  uint32_t flags = 0;
  bool previousMarked = false;
  const int32_t count = parent->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    TRef<IznLinkObj> child;
    if (!parent->GetChild(i, child) || !child) continue;
    if (child->GetCount() > 0) flags |= kOrderHasChildren;
    const bool isMarked = std::find(marked.begin(), marked.end(), child.get()) != marked.end();
    // With children A, B, C and only B marked, B after unmarked A sets the send-back flag and C
    // after marked B sets the bring-forward flag. With A and B marked, only C changes anything, so
    // just bring-forward is set.
    if (i > 0 && isMarked && !previousMarked) flags |= kOrderCanSendBack;
    if (i > 0 && !isMarked && previousMarked) flags |= kOrderCanBringForward;
    previousMarked = isMarked;
  }
  return flags;
}

}  // namespace zn
