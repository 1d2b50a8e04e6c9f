#pragma once
// Edits of the contour the node editor is on: the one selected curve
// object's curve, or an image object's clip curve, while its node editor is
// active. Each returns the undo step that makes the edit when executed, or
// null (changing nothing) when there is no such editor, no active contour,
// or the edit does not apply.
#include <cstdint>

#include "foundation/undo/undo_record.h"

namespace zn {

class TZnDocument;

enum class TNodeCommand : int32_t {
  DeleteContour = 1,
  CloseContour = 2,
  AutoCloseContour = 3,
  ReverseContour = 4,
  AlignNodes = 10,
};

// "Delete Nodes", "Close Contour", "Auto-Close Close", "Reverse" or
// "Align Nodes" (the selected nodes by AlignMode: 1 left, 2 horizontal
// centre, 3 right, 4 top, 5 vertical centre, 6 bottom). Closing applies to
// open contours only; the automatic close falls back to a straight one.
TRef<TZnUndo> NodeCommandStep(const TZnDocument* doc, TNodeCommand kind, int32_t alignMode = 0);

// "Extract Contour": the active contour of a curve object of more than one
// contour leaves it and becomes a curve object of its own (same placement,
// fill and style) at the end of the object's parent, as one step. EditModeID
// is the mode the insertion replays in.
TRef<TZnUndo> ExtractContourStep(const TZnDocument* doc, int32_t editModeID);

}  // namespace zn
