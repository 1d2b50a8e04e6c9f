// The curve object's part of the output tree: one geometry node with its
// fill, line colour and placement, the fill path and the outline path.
#include "document/curve_object/zn_curve_obj.h"

namespace zn {

void TznCurveObj::BuildOutputNode(TcmfGeneric &parent, float /*precision: curves stay exact*/) {
  if (!Curve || Curve->GetControlPtCount() == 0 || IsHidden()) return;
  TGroupAttrs attrs;
  if (!GetGroupAttrs(false, attrs)) return;
  const TFillStyle &style = *FillData->FillStyle;
  auto node = MakeRef<TcmfGeo>();
  node->SetAttrs(attrs.FillRef, style.GetLineColor(), attrs.FillFlags, attrs.Transparency, attrs.FillMatrix,
                 attrs.Bounds, attrs.TextureBounds, attrs.ObjectMatrix, GetDrawBounds(nullptr, 0));
  node->SetFillPath(MakeFillCurve(*FillData));
  if (const TGeoCurve *outline = style.GetCurve(kOutlineCurve)) node->SetOutlinePath(outline->Clone());
  parent.AddChild(std::move(node));
}

}  // namespace zn
