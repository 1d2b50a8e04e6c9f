// The curve object's part of the output tree: one geometry node with its
// fill, line colour and placement, the fill path and the outline path.
#include "document/curve_object/zn_curve_obj.h"
#include "document/shapes/styled_object.h"

namespace zn {

void TznCurveObj::BuildOutputNode(TcmfGeneric &parent, float /*precision: curves stay exact*/) {
  if (!Curve || Curve->GetControlPtCount() == 0 || IsHidden()) return;
  TGroupAttrs attrs;
  if (!GetGroupAttrs(false, attrs)) return;
  AddStyledOutputNode(parent, *FillData->FillStyle, attrs, GetDrawBounds(nullptr, 0), MakeFillCurve(*FillData));
}

}  // namespace zn
