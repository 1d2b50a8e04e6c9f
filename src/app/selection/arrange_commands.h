#pragma once
// Arranging and duplicating the selected links of a document's working
// parent (the parent of the first selected link; others are ignored). Each
// returns a new link-change step for the document's undo manager, or null
// for a null document, an empty selection or a first link without parent.
// The links keep their relative order; executing the step marks each moved
// link for the next selection.
#include "document/undo/link_change_undo.h"

namespace zn {

class TZnDocument;

// "Send to Back": the links become the parent's first children.
TRef<TznUndo_LinkChange> SendToBack(const TZnDocument* doc);
// "Bring to Front": the links become the parent's last children.
TRef<TznUndo_LinkChange> BringToFront(const TZnDocument* doc);
// "Send Backward": each link moves down one place; a link at the bottom
// stays, and one directly above another moving link moves with it.
TRef<TznUndo_LinkChange> SendBackward(const TZnDocument* doc);
// "Bring Forward": each link moves up one place, the mirror of SendBackward.
TRef<TznUndo_LinkChange> BringForward(const TZnDocument* doc);
// "Duplicate": clones of the links, with fresh link numbers and not
// offset, appended above all the parent's children in the links' order.
TRef<TznUndo_LinkChange> DuplicateSelected(const TZnDocument* doc);

}  // namespace zn
