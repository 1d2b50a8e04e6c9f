#pragma once
// The dialogs the curve actions open, as hooks the shell installs at
// start-up. While a hook is empty the action that needs it is not offered.
// Each hook shows its dialog modally and answers only when the user
// accepted it; the engine turns the answer into undo steps.
#include <functional>
#include <vector>

#include "foundation/interface_list.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/vector2d.h"

namespace zn {

class TZnDocument;

struct TCurveActionDialogs {
  // "Create Outline/Cut-Contour" on the selection of Doc: the outline in
  // document coordinates, or null when the user cancelled or nothing was
  // made.
  std::function<TRef<TCompoundGeo>(TZnDocument& doc)> CreateOutline;
  // "Create Engraving Fill" on the selection of Doc: the tool paths in
  // document coordinates, or null when the selection gives no closed
  // outline (no dialog is shown then), the user cancelled or nothing was
  // made.
  std::function<TRef<TCompoundGeo>(TZnDocument& doc)> CreateEngravingFill;
  // "Create Stripes" over Items (drawable objects giving curves) lying in
  // Bounds: true when accepted, with the stripe rectangles (document
  // units) in Stripes.
  std::function<bool(const std::vector<TRef<IInterface>>& items, const TRect2D& bounds,
                     std::vector<TRect2D>& stripes)>
      CreateStripes;
  // Called before each of these opens: the main form's fly-outs close.
  std::function<void()> BeforeDialog;
};

}  // namespace zn
