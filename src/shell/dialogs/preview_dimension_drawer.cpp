#include "shell/dialogs/preview_dimension_drawer.h"

#include "effects/dimension/dim_obj.h"

namespace zn {

void TPreviewDimensionDrawer::DrawPreviewDimension(QPainter& painter, const TPreviewDimension& dimension) {
  // A temporary object, as each dialog draws each measure anew.
  const TRef<TznDimObj> measure = MakeRef<TznDimObj>();
  measure->DrawPreviewDimension(painter, {dimension.Start, dimension.End, dimension.Base}, dimension.Value,
                                dimension.Colors.Line, dimension.Colors.Text);
}

}  // namespace zn
