#pragma once
// Grouping and ungrouping the selected links of a document's working parent
// (the parent of the first selected link; others are ignored). Each returns
// a new link-change step for the document's undo manager, or null when
// there is nothing to do: a null document, an empty selection, a first link
// without parent, nothing to ungroup.
#include "document/undo/link_change_undo.h"

namespace zn {

class TZnDocument;

// "Group Selected": a new group takes the place of the lowest of the links
// and holds them all, in their order.
TRef<TznUndo_LinkChange> GroupSelected(const TZnDocument* doc);
// "UnGroup Selected": each link with children is replaced by its children,
// in their order. Outside an effect group, effect objects are not moved out:
// they leave with their container.
TRef<TznUndo_LinkChange> UngroupSelected(const TZnDocument* doc);
// "UnGroup Selected": each link with children is replaced by its childless
// descendants in depth-first order; nested containers go as well, and
// effect objects leave with their containers.
TRef<TznUndo_LinkChange> UngroupAllSelected(const TZnDocument* doc);

}  // namespace zn
