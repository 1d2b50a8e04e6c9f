#pragma once
// Welding the selected objects of a document's working parent (the parent
// of the first selected link; others are ignored) into one outline, and
// simplifying overlapping objects into the pieces that show. Each returns a
// new step for the document's undo manager, or null (changing nothing) for
// a null document, an empty selection, a first link without parent, or
// nothing that qualifies. Objects that give no curves are left alone.
#include "document/undo/link_change_undo.h"

namespace zn {

class TZnDocument;

inline constexpr char kWeldCaption[] = "Weld Selected";
inline constexpr char kSimplifyCaption[] = "simplify";

// "Weld Selected": the objects that give curves are replaced by one curve
// object of their union, in the place of the first of them in selection
// order, filled with the first fill reference met that is not negative as
// a signed number (else the last one met). Null when the union is empty.
TRef<TznUndo_LinkChange> WeldSelected(const TZnDocument* doc);
// "simplify": of at least two selected objects (or objects holding
// selected ones) every one that gives curves is replaced by what of it
// shows: its outline minus the outlines of all such objects above it, as
// curve objects with its fill, on top of the parent's other children in
// stacking order. Null for fewer than two outlines.
TRef<TznUndo_LinkChange> SimplifySelected(const TZnDocument* doc);

}  // namespace zn
