#include "app/selection/curve_obj_maker.h"

#include <utility>

#include "document/curve_object/zn_curve_obj.h"

namespace zn {

const TFillStyle* FillStyleOf(const TGeoCurve& curve) {
  return curve.FillStyle ? dynamic_cast<const TFillStyle*>(curve.FillStyle->GetParam()) : nullptr;
}

TRef<TZnLink> MakeCurveObj(std::unique_ptr<TBaseCurve> curve, int32_t fillRef, const TFillStyle* style) {
  curve->Color = fillRef;
  // The curve's own fill reference wins over the one the style holds, and
  // a curve object is open exactly when its style draws a bare line.
  const std::unique_ptr<TFillStyle> own = TFillStyle::CloneValues(style);
  own->SetParam(kFillRefSlot, fillRef);
  own->SetLineMode(!curve->Closed);
  return NewCurveObject(std::move(curve), own.get());
}

bool IsPlainCurveObj(const TZnLink* link) { return link && link->GetLinkClass() == &TznCurveObj::LinkClass; }

}  // namespace zn
