#pragma once
// Commands that replace the selected objects of a document's working
// parent (the parent of the first selected link; others are ignored) by
// simpler ones. Each returns a new step for the document's undo manager, or
// null for a null document, an empty selection, a first link without
// parent, or nothing that qualifies. Objects that give no curves keep their
// place.
#include "document/undo/link_change_undo.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TZnDocument;

// "Flatten Clones": each clone is replaced by the real objects it shows
// (grouped when several).
TRef<TznUndo_LinkChange> FlattenClonesSelected(const TZnDocument* doc);
// "Convert to Curves": each object that gives curves is replaced by curve
// objects (grouped when several).
TRef<TznUndo_LinkChange> ConvertSelectedToCurves(const TZnDocument* doc);
// "Break Curves apart": each curve object is replaced by one curve object
// per contour, each with the object's fill.
TRef<TznUndo_LinkChange> BreakCurvesApart(const TZnDocument* doc);
// "Combine Selected": the objects that give curves are replaced by one
// curve object holding all their contours, at the place of the first of
// them in selection order, filled as the first of them with a fill.
TRef<TznUndo_LinkChange> CombineSelected(const TZnDocument* doc);
// "Flatten Pen": each selected object with a visible pen gets a curve
// object of its pen outline, filled with the line colour, directly above
// it, and its pen is switched off; the property change and the link change
// ("Flatten Penstyles") in one batch.
TRef<TZnUndo> FlattenPenStyles(const TZnDocument* doc);

}  // namespace zn
