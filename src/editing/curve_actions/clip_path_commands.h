#pragma once
// The clip path commands of the one selected image object. Each returns the
// undo step that makes the change when executed, or null (changing nothing)
// when the selection is not a single image or the command does not apply.
#include "foundation/undo/undo_record.h"

namespace zn {

class TZnDocument;

// "Reset ClipPath": the image is replaced by a copy that shows the whole
// picture.
TRef<TZnUndo> ResetClipPathStep(const TZnDocument* doc);
// "Extract clip path": a curve object of the clip curve, coloured with the
// contour-cut colour, at the end of the image's parent.
TRef<TZnUndo> ExtractClipPathStep(const TZnDocument* doc);
// "Crop ClipPath": everything of the clip curve outside the picture's
// rectangle is cut away. Needs picture data.
TRef<TZnUndo> CropClipPathStep(const TZnDocument* doc);

}  // namespace zn
