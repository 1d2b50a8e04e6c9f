/*
 * Transforms a clone through its own preview; both interfaces are fetched first, so an object
 * lacking either is left unchanged with no preview opened.
 */
#include "app/placement/copy_moves.h"

#include "drawing/shapes/shape_interfaces.h"

namespace zn {

void TransformFreshCopy(TZnLink& copy, const IMatrix& matrix) {
  const TRef<IPreviewState> preview = Supports<IPreviewState>(&copy);
  const TRef<ISizeable> sizeable = Supports<ISizeable>(&copy);
  if (!preview || !sizeable) return;
  preview->BeginPreview();
  sizeable->ApplyTransform(&matrix, 0);
  preview->CommitPreview();
  preview->EndPreview();
}

}  // namespace zn
