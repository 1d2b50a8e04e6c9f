#include "effects/vector/multi_outline_effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/weld/geo_welder.h"
#include "effects/engine/handle_painter.h"
#include "effects/vector/effect_curves.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr float kDefaultStep = 0.05f;
constexpr int32_t kDefaultCount = 3;
constexpr float kMultiOffsetTolerance = 0.25f;
// Colours are mixed in a linear light of this gamma.
constexpr double kRunGamma = 0.42;

enum : int32_t { kModeBands = 0, kModeOutlines = 1, kModeColorRun = 2 };

// A copy of C whose area has the sign asked for.
TGeoCurvePtr OrientedCopy(const TGeoCurve& c, bool positive) {
  return (c.GetArea() >= 0) == positive ? c.Clone() : c.MakeReversedCopy();
}

// One closed curve of the outer and the inner contour: the ring between.
TGeoCurvePtr MakeBand(const TGeoCurve& a, const TGeoCurve& b, uint32_t fill) {
  const bool aOuter = std::fabs(a.GetArea()) >= std::fabs(b.GetArea());
  const TGeoCurvePtr outer = OrientedCopy(aOuter ? a : b, true);
  const TGeoCurvePtr inner = OrientedCopy(aOuter ? b : a, false);
  auto band = TGeoCurve::Create();
  band->BeginUpdate(kEffectMergeTol);
  band->AddCurveMapped(outer.get(), nullptr);
  band->AddCurveMapped(inner.get(), nullptr);
  band->EndUpdate();
  band->Closed = true;
  band->Color = fill;
  return band;
}

}  // namespace

TGeoMultiOutlineEffect::TGeoMultiOutlineEffect(TRef<TCompoundGeo> source, bool isInline)
    : TGeoEffect(std::make_unique<TParamObj>(kParamTypeID, kSlots), std::move(source)), IsInline(isInline) {
  SetDefaultParams();
}

TRef<TGeoEffect> TGeoMultiOutlineEffect::Clone() const {
  auto copy = MakeRef<TGeoMultiOutlineEffect>(Source, IsInline);
  CopyInto(*copy);
  return copy;
}

void TGeoMultiOutlineEffect::ScaleBy(float factor) { ScaleSlots(GetEditParams(), factor, {kSlotFirst, kSlotStep}); }

void TGeoMultiOutlineEffect::SetDefaultParams() {
  Params->ResetToDefaults();
  Params->SetInt(kSlotFill, static_cast<int32_t>(kDefaultFill));
  Params->SetFloat(kSlotStep, kDefaultStep * SizeRef);
  Params->SetInt(kSlotCount, kDefaultCount);
  Params->SetInt(kSlotSecondFill, static_cast<int32_t>(kDefaultSecondFill));
}

void TGeoMultiOutlineEffect::GetPropList(TDataList& list) {
  PublishDistance(list, kPropFxDistanceRel, kPropFxDistance, kSlotStep);
  PublishDistance(list, kPropFxInsetRel, kPropFxInset, kSlotFirst);
  list.SetInt(kPropFxFill, GetInt(kSlotFill), false);
  list.SetInt(kPropFxSecondFill, GetInt(kSlotSecondFill), false);
  list.SetInt(kPropFxJoin, GetInt(kSlotJoin), false);
  list.SetInt(kPropFxCount, GetInt(kSlotCount), false);
  list.SetInt(kPropFxMode, GetInt(kSlotMode), false);
}

bool TGeoMultiOutlineEffect::SetPropData(const TData& data) {
  if (TakeDistance(data, kPropFxDistanceRel, kPropFxDistance, kSlotStep, true) ||
      TakeDistance(data, kPropFxInsetRel, kPropFxInset, kSlotFirst, true))
    return true;
  int32_t slot = -1;
  switch (data.ID) {
    case kPropFxJoin: slot = kSlotJoin; break;
    case kPropFxFill: slot = kSlotFill; break;
    case kPropFxSecondFill: slot = kSlotSecondFill; break;
    case kPropFxCount: slot = kSlotCount; break;
    case kPropFxMode: slot = kSlotMode; break;
    default: return false;
  }
  int32_t value = 0;
  if (!data.GetInt(value)) return true;
  // Readers refuse more steps than kMaxCount, so a larger count is held
  // there rather than saved into an effect that would vanish on reopening.
  if (slot == kSlotCount) value = std::clamp(value, 0, kMaxCount);
  SetInt(slot, value);
  return true;
}

uint32_t TGeoMultiOutlineEffect::RunColor(int32_t k) const {
  const int32_t n = GetInt(kSlotCount);
  const auto first = static_cast<uint32_t>(GetInt(kSlotFill));
  if (k < 2 || n < 2) return first;
  const uint32_t a = GetFillColor(first), b = GetFillColor(static_cast<uint32_t>(GetInt(kSlotSecondFill)));
  const double w = static_cast<double>(k - 1) / (n - 1);
  uint32_t out = 0x10000000u;
  for (const int32_t shift : {16, 8, 0}) {
    const double ca = ((a >> shift) & 0xFF) / 255.0, cb = ((b >> shift) & 0xFF) / 255.0;
    const double mixed = (1 - w) * std::pow(ca, 1 / kRunGamma) + w * std::pow(cb, 1 / kRunGamma);
    const auto c = static_cast<uint32_t>(std::lround(255 * std::pow(mixed, kRunGamma)));
    out |= std::min<uint32_t>(c, 255) << shift;
  }
  return out;
}

std::unique_ptr<TVectorLayer> TGeoMultiOutlineEffect::MakeHandleLayer(const IMatrix& view) {
  if (!Source) return nullptr;
  THandlePainter painter(kEffectHandleLayer, Placement, view);
  painter.Pen(kHandleAzure, true);
  painter.Frame(Source->GetBounds());
  return painter.Finish();
}

TRef<TCompoundGeo> TGeoMultiOutlineEffect::BuildResult() {
  const float first = GetFloat(kSlotFirst), step = GetFloat(kSlotStep);
  const int32_t count = GetInt(kSlotCount), mode = GetInt(kSlotMode);
  if (!Source || AlmostZero(step) || count < 1) return nullptr;
  const float sign = IsInline ? -1.0f : 1.0f;
  const uint8_t join = JoinToWeldJoin(GetInt(kSlotJoin));
  const auto fill = static_cast<uint32_t>(GetInt(kSlotFill));
  weld::TGeoWelder welder;
  auto cleaned = [&](TGeoCurvePtr c) { return c ? welder.UntangleAndWeld(c.get()) : nullptr; };

  // C0 at the first distance, then up to Count further contours.
  std::vector<TGeoCurvePtr> series;
  if (TGeoCurvePtr c0 = cleaned(welder.OffsetGroup(Source.get(), join, sign * first, kMultiOffsetTolerance)))
    series.push_back(std::move(c0));
  for (int32_t k = 1; k <= count && !series.empty(); ++k) {
    TGeoCurvePtr next = cleaned(welder.OffsetCurve(series.back().get(), join, sign * step, kMultiOffsetTolerance));
    if (!next) break;
    series.push_back(std::move(next));
  }
  auto result = TCompoundGeo::Create();
  if (mode == kModeOutlines || mode == kModeColorRun) {
    std::vector<TGeoCurvePtr> picked;
    for (size_t k = 1; k < series.size(); ++k) {
      TGeoCurvePtr& c = series[k];
      if (mode == kModeOutlines) {
        c->Color = fill;
        c->Closed = false;
        c->Filled = false;
      } else {
        c->Color = RunColor(static_cast<int32_t>(k));
      }
      // Larger contours go to the back.
      if (step >= 0)
        picked.insert(picked.begin(), std::move(c));
      else
        picked.push_back(std::move(c));
    }
    if (IsInline) std::reverse(picked.begin(), picked.end());
    for (TGeoCurvePtr& c : picked) result->Add(std::move(c));
  } else {
    if (IsInline) std::reverse(series.begin(), series.end());
    size_t next = 0;
    if (series.size() % 2 == 1) {
      series[0]->Color = fill;
      result->Add(std::move(series[0]));
      next = 1;
    }
    for (; next + 1 < series.size(); next += 2) result->Add(MakeBand(*series[next], *series[next + 1], fill));
  }
  if (result->GetCount() == 0) return nullptr;
  return result;
}

bool TGeoMultiOutlineEffect::ParamsInRange() const {
  // Each step is one weld: a damaged count must not keep the program busy.
  return SlotsFinite(*Params, {kSlotFirst, kSlotStep}) && GetInt(kSlotCount) <= kMaxCount;
}

}  // namespace zn
