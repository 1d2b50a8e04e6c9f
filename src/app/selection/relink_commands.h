#pragma once
// Moving links to another place of the link tree, as the object inspector
// does when nodes are dragged: onto a link (they become its last children)
// or above or below one (they become its siblings there). The links keep
// their tree order. Returns the "Relink Selection" step for the document's
// undo manager, or null when nothing can move: no links, a target that is
// one of the links or lies inside one of them, a sibling target without
// parent.
#include <cstdint>

#include "document/undo/link_change_undo.h"
#include "foundation/interface_list.h"

namespace zn {

// Drop positions relative to the target link.
enum : uint8_t { kDropAbove = 1, kDropOnto = 2, kDropBelow = 3 };

TRef<TznUndo_LinkChange> RelinkLinks(TZnLink* target, const TInterfaceList& links, uint8_t mode);

}  // namespace zn
