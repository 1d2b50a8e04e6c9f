// The soft shadow, glow, fire and reflection engine: identity, defaults,
// properties and fill.
#include "effects/raster/soft_shadow_effect.h"

#include <array>
#include <cmath>

#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

struct TKindInfo {
  int32_t EffectKind;
  int32_t HitPriority;
};
// Indexed by the value of TRasterKind, so the entries must keep the order of that enum.
constexpr std::array<TKindInfo, 4> kKinds = {{{kEffectSoftShadow, 3}, {kEffectGlow, 2}, {kEffectFire, 2},
                                              {kEffectReflection, 5}}};

// One published slot: the kinds (bit per TRasterKind) that publish it.
struct TShadowSlotProp {
  uint8_t Kinds;
  int32_t ID;
  int32_t Slot;
  bool IsInt;
};
// These bits must match KindBit, which shifts 1 by the kind's value; kAll is their sum, 1 + 2 + 4
// + 8.
constexpr uint8_t kShadow = 1, kGlow = 2, kFire = 4, kReflection = 8, kAll = 15;
// One slot can go out under different IDs: slot 3 is 20011 for shadow and glow, 100442 for fire
// and 100447 for a reflection. Within one kind an ID may appear only once, because SetPropData
// stops at the first match.
constexpr TShadowSlotProp kProps[] = {
    {kAll, 20006, 0, false},     {kAll, 20007, 1, false},     {kAll, 20004, 2, true},
    {kShadow | kGlow, 20005, 6, false}, {kShadow | kGlow, 20011, 3, false}, {kShadow | kGlow, 20008, 4, true},
    {kShadow | kGlow, 20010, 8, false}, {kGlow, 20009, 7, true},
    {kFire, 100442, 3, false},   {kFire, 100444, 6, false},   {kFire, 100441, 7, true},
    {kFire, 100445, 8, false},   {kFire, 100443, 9, false},   {kFire, 100446, 10, false},
    {kReflection, 100447, 3, false}, {kReflection, 100448, 4, false}, {kReflection, 100449, 5, false},
};

uint8_t KindBit(TRasterKind kind) { return static_cast<uint8_t>(1u << static_cast<int32_t>(kind)); }

constexpr uint32_t kBlack = 0x10000000;
constexpr uint32_t kOrange = 0x10FF8000;

}  // namespace

TGeoSoftShadowEffect::TGeoSoftShadowEffect(TRasterKind kind, TRef<TCompoundGeo> source)
    : TGeoEffect(std::make_unique<TParamObj>(kParamTypeID, kSlotCount), std::move(source)), kind_(kind) {
  // Runs in the body because the defaults depend on kind_, which is set only after the base class.
  SetDefaultParams();
}

int32_t TGeoSoftShadowEffect::GetEffectKind() const { return kKinds[static_cast<int32_t>(kind_)].EffectKind; }

int32_t TGeoSoftShadowEffect::GetHitPriority() const { return kKinds[static_cast<int32_t>(kind_)].HitPriority; }

TRef<TGeoEffect> TGeoSoftShadowEffect::Clone() const {
  auto copy = MakeRef<TGeoSoftShadowEffect>(kind_, Source);
  CopyInto(*copy);
  // The copy shares the built raster by reference instead of building its own. Only this object's
  // lock is needed, since no other thread knows the copy yet.
  std::lock_guard lock(rasterLock_);
  copy->raster_ = raster_;
  return copy;
}

void TGeoSoftShadowEffect::SetDefaultParams() {
  TParamObj& p = *Params;
  p.ResetToDefaults();
  // The values up to the switch are those of the soft shadow; the other kinds overwrite what
  // differs, so a change here also reaches any kind that does not set the slot itself.
  p.SetInt(kSlotColor, static_cast<int32_t>(kBlack));
  p.SetFloat(kSlotOffsetX, 0.05f);
  p.SetFloat(kSlotOffsetY, 0.05f);
  p.SetFloat(kSlotScale, 0.25f);
  p.SetFloat(kSlotSoftness, 0.15f);
  p.SetFloat(kSlotExponent, 1.0f);
  switch (kind_) {
    case TRasterKind::SoftShadow: break;
    case TRasterKind::Glow:
      p.SetFloat(kSlotOffsetX, 0);
      p.SetFloat(kSlotOffsetY, 0);
      p.SetFloat(kSlotScale, 0.5f);
      p.SetFloat(kSlotSoftness, 0.4f);
      p.SetFloat(kSlotExponent, 3.0f);
      p.SetInt(kSlotColor, static_cast<int32_t>(kOrange));
      break;
    case TRasterKind::Fire:
      p.SetFloat(kSlotOffsetX, 0);
      p.SetFloat(kSlotOffsetY, 0);
      p.SetFloat(kSlotScale, 1.0f);
      p.SetFloat(kSlotSoftness, 0.4f);
      p.SetInt(kSlotSeed, 1);
      p.SetFloat(kSlotExponent, 1.0f);
      p.SetFloat(kSlotFlameHeight, 50);
      p.SetFloat(kSlotColumnWidth, 16);
      break;
    case TRasterKind::Reflection:
      p.SetFloat(kSlotOffsetX, 0);
      p.SetFloat(kSlotOffsetY, 1.0f);
      p.SetInt(kSlotScale, 0);
      p.SetInt(kSlotColor, 0);
      p.SetInt(kSlotFaint, 0);
      break;
  }
}

// Checks just the float slots that this kind publishes; integer slots cannot hold NaN or infinity,
// and slots of other kinds are ignored.
bool TGeoSoftShadowEffect::ParamsInRange() const {
  const uint8_t bit = KindBit(kind_);
  for (const TShadowSlotProp& prop : kProps)
    if ((prop.Kinds & bit) != 0 && !prop.IsInt && !SlotsFinite(*Params, {prop.Slot})) return false;
  return true;
}

void TGeoSoftShadowEffect::GetPropList(TDataList& list) {
  const uint8_t bit = KindBit(kind_);
  for (const TShadowSlotProp& prop : kProps) {
    if ((prop.Kinds & bit) == 0) continue;
    if (prop.IsInt)
      list.SetInt(prop.ID, GetInt(prop.Slot), false);
    else
      list.SetFloat(prop.ID, GetFloat(prop.Slot), false);
  }
}

bool TGeoSoftShadowEffect::SetPropData(const TData& data) {
  const uint8_t bit = KindBit(kind_);
  for (const TShadowSlotProp& prop : kProps) {
    if ((prop.Kinds & bit) == 0 || prop.ID != data.ID) continue;
    if (int32_t i = 0; prop.IsInt && data.GetInt(i)) SetInt(prop.Slot, i);
    // Values that are no finite numbers would leave nothing to build.
    if (float f = 0; !prop.IsInt && data.GetFloat(f) && std::isfinite(f)) SetFloat(prop.Slot, f);
    // A known ID counts as handled even if its value was refused, so an infinite offset returns
    // true and leaves the slot as it was.
    return true;
  }
  return false;
}

bool TGeoSoftShadowEffect::GetFill(int32_t& fillRef) const {
  if (kind_ != TRasterKind::Glow) return false;
  // Keeps the low 24 bits of the slot and replaces the top byte: 0xFFFF8000 becomes 0x10FF8000.
  fillRef = static_cast<int32_t>((static_cast<uint32_t>(GetInt(kSlotColor)) & 0xFFFFFFu) | kBlack);
  return true;
}

bool TGeoSoftShadowEffect::SetFill(int32_t fillRef) {
  if (kind_ != TRasterKind::Glow) return false;
  // A mapped fill leaves the colour unchanged, yet the call still reports true for a glow.
  if (!IsMappedFill(fillRef)) SetInt(kSlotColor, static_cast<int32_t>(OpaqueColor(GetFillColor(fillRef))));
  return true;
}

}  // namespace zn
