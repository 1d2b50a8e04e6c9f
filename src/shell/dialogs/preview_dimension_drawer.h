#pragma once
// The output previews' dimension lines drawn by a dimension object of the
// document in the preview dialogs' fixed look, so that the print preview,
// the page setup and the cut dialog measure as the document's dimensions
// do (font, arrowheads, extension lines, the length in the user's units).
#include "output/printing/preview_dimension.h"

namespace zn {

class TPreviewDimensionDrawer final : public IPreviewDimensionDrawer {
 public:
  void DrawPreviewDimension(QPainter& painter, const TPreviewDimension& dimension) override;
};

}  // namespace zn
