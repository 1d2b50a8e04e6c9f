#pragma once
// Commands that change properties of objects rather than the link tree:
// each object changes inside a preview bracket, hands out the difference,
// and the change becomes real only when the returned step is executed.
// Each returns a new step for the document's undo manager, or null when no
// object changed.
#include "document/undo/preview_undo.h"
#include "drawing/zn_link.h"

namespace zn {

class TZnDocument;

// "Unlock All": the lock flag cleared on every object below ActivePage, to
// any depth. Null without a page.
TRef<TznUndo_PreviewChanges> UnlockAll(TZnLink* activePage);
// "Flatten Fills": every selected object whose fill is inherited, and each
// such child of a selected link (and, with Deep, each such descendant),
// takes the fill its nearest ancestor with a fill of its own shows. A
// gradient or texture keeps its place on the page.
TRef<TznUndo_PreviewChanges> FlattenFillsSelected(const TZnDocument* doc, bool deep);

}  // namespace zn
