#pragma once
// Drops of links in the object inspector's tree. A move drop relinks the
// links onto a link (they become its last children) or above or below one
// (they become its siblings there), keeping their tree order; groups the
// move leaves empty are removed in the same "Relink Selection" step. A copy
// drop inserts copies of the links, with fresh link numbers, at the drop
// place as one "Drag Copy Selected Items" step.
//
// Dropping onto a link that is itself dragged puts the others right after
// it. The builders return null when nothing would change or the drop cannot
// be made: no links, a target that lies inside one of them, a sibling
// target without parent.
#include <cstdint>

#include "document/undo/link_change_undo.h"
#include "foundation/interface_list.h"

namespace zn {

class TZnDocument;

// Drop positions relative to the target link.
enum : uint8_t { kDropAbove = 1, kDropOnto = 2, kDropBelow = 3 };

inline constexpr char kRelinkCaption[] = "Relink Selection";
inline constexpr char kDragCopyCaption[] = "Drag Copy Selected Items";

TRef<TznUndo_LinkChange> RelinkLinks(TZnLink* target, const TInterfaceList& links, uint8_t mode);
TRef<TznUndo_LinkChange> DragCopyLinks(TZnLink* target, const TInterfaceList& links, uint8_t mode);

// The tree's drop handler: with a document, a target that takes the links
// (CanDrop) and object kinds above 0 for the target and the first link, the
// move or copy step goes to the document's undo manager. False when
// nothing was done.
bool DropLinksInTree(TZnDocument* doc, TZnLink* target, const TInterfaceList& links, uint8_t mode, bool isMove);

}  // namespace zn
