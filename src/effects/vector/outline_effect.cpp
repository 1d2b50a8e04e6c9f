#include "effects/vector/outline_effect.h"

#include <algorithm>
#include <cmath>

#include "curves/weld/geo_welder.h"
#include "effects/vector/effect_curves.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr float kOutlineDefaultDistance = 0.02f;
// The offsets' accuracy: a thousandth of the source's diagonal, at most this.
constexpr float kMaxTolerance = 0.25f;
constexpr float kToleranceOfDiagonal = 0.001f;

}  // namespace

TGeoOutlineEffect::TGeoOutlineEffect(TRef<TCompoundGeo> source)
    : TGeoEffect(std::make_unique<TParamObj>(kParamTypeID, kSlotCount), std::move(source)) {
  SetDefaultParams();
}

TRef<TGeoEffect> TGeoOutlineEffect::Clone() const {
  auto copy = MakeRef<TGeoOutlineEffect>(Source);
  CopyInto(*copy);
  return copy;
}

void TGeoOutlineEffect::ScaleBy(float factor) { ScaleSlots(GetEditParams(), factor, {kSlotInset, kSlotDistance}); }

void TGeoOutlineEffect::SetDefaultParams() {
  Params->ResetToDefaults();
  Params->SetFloat(kSlotDistance, kOutlineDefaultDistance * SizeRef);
}

void TGeoOutlineEffect::GetPropList(TDataList& list) {
  PublishDistance(list, kPropFxDistanceRel, kPropFxDistance, kSlotDistance);
  PublishDistance(list, kPropFxInsetRel, kPropFxInset, kSlotInset);
  list.SetInt(kPropFxFill, GetInt(kSlotFill), false);
  list.SetInt(kPropFxJoin, GetInt(kSlotJoin), false);
  list.SetBool(kPropFxInward, GetBool(kSlotInward), false);
}

bool TGeoOutlineEffect::SetPropData(const TData& data) {
  if (TakeDistance(data, kPropFxDistanceRel, kPropFxDistance, kSlotDistance, false) ||
      TakeDistance(data, kPropFxInsetRel, kPropFxInset, kSlotInset, false))
    return true;
  int32_t value = 0;
  bool flag = false;
  switch (data.ID) {
    case kPropFxJoin:
      if (data.GetInt(value)) SetInt(kSlotJoin, value);
      return true;
    case kPropFxFill:
      if (data.GetInt(value)) SetFill(value);
      return true;
    case kPropFxInward:
      if (data.GetBool(flag)) SetBool(kSlotInward, flag);
      return true;
    default: return false;
  }
}

TRef<TCompoundGeo> TGeoOutlineEffect::BuildResult() {
  const float outline = GetFloat(kSlotDistance), inset = GetFloat(kSlotInset);
  const bool hasInset = !AlmostZero(inset);
  if (!Source || AlmostZero(outline) || (hasInset && outline <= inset)) return nullptr;
  const uint8_t join = JoinToWeldJoin(GetInt(kSlotJoin));
  const TRect2D bounds = Source->GetBounds();
  const float tolerance =
      RectIsValid(bounds) ? std::min(kMaxTolerance, kToleranceOfDiagonal * RectDiagonal(bounds)) : kMaxTolerance;
  const float sign = GetBool(kSlotInward) ? -1.0f : 1.0f;
  weld::TGeoWelder welder;
  TGeoCurvePtr outer = welder.OffsetGroup(Source.get(), join, sign * std::fabs(outline), tolerance);
  if (!outer || !hasInset) return SingleCurveResult(std::move(outer), GetInt(kSlotFill));
  TGeoCurvePtr inner = welder.OffsetGroup(Source.get(), join, sign * std::fabs(inset), tolerance);
  if (!inner) return SingleCurveResult(std::move(outer), GetInt(kSlotFill));
  // Outward the outer edge lies at the outline distance; inward at the inset.
  if (sign > 0) {
    AddReversedHole(*outer, *inner);
    return SingleCurveResult(std::move(outer), GetInt(kSlotFill));
  }
  AddReversedHole(*inner, *outer);
  return SingleCurveResult(std::move(inner), GetInt(kSlotFill));
}

bool TGeoOutlineEffect::ParamsInRange() const { return SlotsFinite(*Params, {kSlotInset, kSlotDistance}); }

}  // namespace zn
