/*
 * Derives a single filled curve from the source and the parameter slots, and exchanges those slots
 * with property lists. BuildResult chooses the block or the drop path by IsDrop; both shape an
 * outline with a welder, carve the gap out last and pass the curve on with ResultColor. The gap is
 * measured from the unmoved source in either form. Lengths are stored in absolute units and
 * offsets as fractions, which is why scaling and defaults treat them differently.
 */
#include "effects/vector/block_shadow_effect.h"

#include <algorithm>

#include "curves/weld/geo_welder.h"
#include "effects/vector/block_transform.h"
#include "effects/vector/effect_curves.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr float kDefaultGap = 0.01f;
constexpr float kDefaultDistance = 0.02f;
constexpr float kDefaultOffset = 0.25f;
constexpr float kOffsetTolerance = 0.25f;

}  // namespace

TGeoBlockShadowEffect::TGeoBlockShadowEffect(TRef<TCompoundGeo> source, bool isDrop)
    : TGeoEffect(std::make_unique<TParamObj>(kParamTypeID, kSlotCount), std::move(source)), IsDrop(isDrop) {
  SetDefaultParams();
}

// The constructor has already filled in the defaults, so CopyInto has to come after it.
TRef<TGeoEffect> TGeoBlockShadowEffect::Clone() const {
  auto copy = MakeRef<TGeoBlockShadowEffect>(Source, IsDrop);
  CopyInto(*copy);
  return copy;
}

void TGeoBlockShadowEffect::ScaleBy(float factor) {
  // The offsets are relative already.
  ScaleSlots(GetEditParams(), factor, {kSlotGap, kSlotDistance});
}

// Gap and distance are multiplied by SizeRef to become lengths; the offsets and the far scale stay
// plain ratios. The reset comes first, as it would otherwise undo these values.
void TGeoBlockShadowEffect::SetDefaultParams() {
  Params->ResetToDefaults();
  Params->SetFloat(kSlotGap, kDefaultGap * SizeRef);
  Params->SetFloat(kSlotDistance, kDefaultDistance * SizeRef);
  Params->SetFloat(kSlotVertOffset, kDefaultOffset);
  Params->SetFloat(kSlotHorzOffset, kDefaultOffset);
  Params->SetFloat(kSlotFarScale, 1.0f);
}

// Leaves out for the drop form the same properties that SetPropData ignores there.
void TGeoBlockShadowEffect::GetPropList(TDataList& list) {
  if (!IsDrop) PublishDistance(list, kPropFxDistanceRel, kPropFxDistance, kSlotDistance);
  PublishDistance(list, kPropFxInsetRel, kPropFxInset, kSlotGap);
  list.SetInt(kPropFxFill, GetInt(kSlotFill), false);
  list.SetInt(kPropFxJoin, GetInt(kSlotJoin), false);
  list.SetFloat(kPropFxHorzOffset, GetFloat(kSlotHorzOffset), false);
  list.SetFloat(kPropFxVertOffset, GetFloat(kSlotVertOffset), false);
  if (!IsDrop) list.SetFloat(kPropFxFarScale, GetFloat(kSlotFarScale), false);
}

// True means the property is known here, not that a value was stored: data that cannot be read
// leaves the slot as it was.
bool TGeoBlockShadowEffect::SetPropData(const TData& data) {
  if (data.ID == kPropFxDistanceRel || data.ID == kPropFxDistance || data.ID == kPropFxFarScale) {
    // Block-form properties: the drop form takes and ignores them.
    if (IsDrop) return true;
    if (data.ID != kPropFxFarScale) return TakeDistance(data, kPropFxDistanceRel, kPropFxDistance, kSlotDistance, false);
  }
  if (TakeDistance(data, kPropFxInsetRel, kPropFxInset, kSlotGap, true)) return true;
  int32_t i = 0;
  float f = 0;
  switch (data.ID) {
    case kPropFxHorzOffset:
      if (data.GetFloat(f)) SetFloat(kSlotHorzOffset, f);
      return true;
    case kPropFxVertOffset:
      if (data.GetFloat(f)) SetFloat(kSlotVertOffset, f);
      return true;
    case kPropFxFarScale:
      if (data.GetFloat(f)) SetFloat(kSlotFarScale, f);
      return true;
    case kPropFxJoin:
      if (data.GetInt(i)) SetInt(kSlotJoin, i);
      return true;
    case kPropFxFill:
      if (data.GetInt(i)) SetFill(i);
      return true;
    default: return false;
  }
}

uint32_t TGeoBlockShadowEffect::ResultColor() const {
  // For the drop form a fill of 0x12345678 becomes 0x10345678: the top byte is replaced, the lower
  // three stay.
  const auto fill = static_cast<uint32_t>(GetInt(kSlotFill));
  // The drop shadow keeps only the colour bits, as an RGB reference.
  return IsDrop ? (fill & 0xFFFFFFu) | 0x10000000u : fill;
}

TRef<TCompoundGeo> TGeoBlockShadowEffect::BuildResult() {
  if (!Source) return nullptr;
  return IsDrop ? BuildDrop() : BuildBlock();
}

// The welder cuts a group, so the curve is wrapped in one first. The cut may leave several pieces;
// they are merged into the first, which is then taken out as the one result.
TGeoCurvePtr TGeoBlockShadowEffect::CutByGap(weld::TGeoWelder& welder, TGeoCurvePtr a, const TGeoCurve& g) {
  auto group = TCompoundGeo::Create();
  group->Add(std::move(a));
  const TRef<TCompoundGeo> cut = welder.CombineWithGroup(&g, group.get(), true);
  if (!cut || cut->GetCount() == 0) return nullptr;
  cut->MergeIntoFirst();
  return cut->Extract(0);
}

TRef<TCompoundGeo> TGeoBlockShadowEffect::BuildBlock() {
  const float distance = GetFloat(kSlotDistance), gap = GetFloat(kSlotGap);
  const float scale = GetFloat(kSlotFarScale);
  const TPoint2D offset{GetFloat(kSlotHorzOffset), GetFloat(kSlotVertOffset)};
  const uint8_t join = JoinToWeldJoin(GetInt(kSlotJoin));
  weld::TGeoWelder welder;
  TGeoCurvePtr a = welder.OffsetGroup(Source.get(), join, distance, kOffsetTolerance);
  if (!a) return nullptr;
  // At scale 1 without an offset the far end would coincide with the near one, so the sweep is
  // skipped.
  if (scale != 1.0f || offset.X != 0 || offset.Y != 0) {
    const TBlockTransform t = GetBlockTransform(RectInflate(Source->GetBounds(), distance), offset, scale);
    // A failed sweep keeps the unextruded outline.
    if (const TGeoCurvePtr swept = SweepCurve(*a, t))
      if (TGeoCurvePtr welded = welder.UntangleAndWeld(swept.get())) a = std::move(welded);
  }
  if (!AlmostZero(gap)) {
    if (const TGeoCurvePtr g = welder.OffsetGroup(Source.get(), join, gap, kOffsetTolerance)) {
      // With the distance at least as large as the gap, as in the defaults, the gap outline lies
      // within the grown one and a reversed ring makes the hole without a cut. A larger gap
      // crosses the outline and needs the real cut.
      if (distance >= gap)
        AddReversedHole(*a, *g);
      else
        a = CutByGap(welder, std::move(a), *g);
    }
  }
  return SingleCurveResult(std::move(a), ResultColor());
}

TRef<TCompoundGeo> TGeoBlockShadowEffect::BuildDrop() {
  const float dx = FromRelative(GetFloat(kSlotHorzOffset)), dy = FromRelative(GetFloat(kSlotVertOffset));
  // An unmoved drop shadow would lie exactly under the source, so none is built.
  if (GetFloat(kSlotHorzOffset) == 0 && GetFloat(kSlotVertOffset) == 0) return nullptr;
  weld::TGeoWelder welder;
  TGeoCurvePtr a = welder.WeldGroup(Source.get(), 0);
  if (!a) return nullptr;
  // Moves the welded copy through its matrix; the source itself is not touched.
  TAffineMatrix moved = a->GetMatrix();
  moved.DX += dx;
  moved.DY += dy;
  a->SetMatrix(moved);
  const float gap = GetFloat(kSlotGap);
  if (!AlmostZero(gap)) {
    const uint8_t join = JoinToWeldJoin(GetInt(kSlotJoin));
    if (const TGeoCurvePtr g = welder.OffsetGroup(Source.get(), join, gap, kOffsetTolerance))
      a = CutByGap(welder, std::move(a), *g);
  }
  return SingleCurveResult(std::move(a), ResultColor());
}

// Checks just the five float slots; join and fill are integers and cannot be infinite or NaN.
bool TGeoBlockShadowEffect::ParamsInRange() const {
  return SlotsFinite(*Params, {kSlotGap, kSlotDistance, kSlotVertOffset, kSlotHorzOffset, kSlotFarScale});
}

}  // namespace zn
