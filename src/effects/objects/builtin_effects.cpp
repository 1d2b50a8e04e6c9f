#include "effects/objects/builtin_effects.h"

#include <initializer_list>
#include <numbers>
#include <vector>

#include "effects/raster/light_dir.h"
#include "effects/raster/shading_effect.h"
#include "effects/raster/soft_shadow_effect.h"
#include "effects/vector/block_shadow_effect.h"
#include "effects/vector/multi_outline_effect.h"
#include "effects/vector/outline_effect.h"

namespace zn {
namespace {

// One slot of a built-in effect: an integer or a number.
struct TSlotValue {
  int32_t Slot;
  bool IsInt;
  int32_t Int;
  float Value;
};
TSlotValue Int(int32_t slot, int32_t value) { return {slot, true, value, 0}; }
TSlotValue Num(int32_t slot, float value) { return {slot, false, 0, value}; }

// A built-in effect: its kind, the size reference its distances were set
// for (0: the kind's defaults, no size reference of its own) and the slots
// that differ from the kind's defaults.
struct TBuiltin {
  int32_t Kind;
  float SizeRef;
  std::vector<TSlotValue> Slots;
};

constexpr int32_t Rgb(uint32_t rgb) { return static_cast<int32_t>(0x10000000u | rgb); }

using O = TGeoOutlineEffect;
using B = TGeoBlockShadowEffect;
using M = TGeoMultiOutlineEffect;
using S = TGeoSoftShadowEffect;
using T = TGeoTintMapEffect;

const TBuiltin* FindBuiltin(int32_t number) {
  // Lights from the upper left, high and low (y grows downwards).
  const int32_t kUpperLeftLight = PackLightDir(1.25f * std::numbers::pi_v<float>, 0.7f);
  const int32_t kLowLeftLight = PackLightDir(1.1f * std::numbers::pi_v<float>, 0.25f);
  static const std::vector<TBuiltin> builtins = {
      // 1, 2: soft shadows, close and far.
      {kEffectSoftShadow, 10.7444f, {Num(S::kSlotOffsetX, 0.04f), Num(S::kSlotOffsetY, 0.04f),
                                     Num(S::kSlotSoftness, 0.1f), Int(S::kSlotColor, Rgb(0x000000))}},
      {kEffectSoftShadow, 120.6741f, {Num(S::kSlotOffsetX, 0.1f), Num(S::kSlotOffsetY, 0.12f),
                                      Num(S::kSlotSoftness, 0.25f), Int(S::kSlotColor, Rgb(0x404040))}},
      // 3: a warm glow.
      {kEffectGlow, 92.8723f, {Num(S::kSlotScale, 0.4f), Int(S::kSlotColor, Rgb(0xFFC040))}},
      // 4, 5: bevels, round and linear.
      {kEffectShading, 50.0f, {Num(T::kSlotInset, 4.0f), Int(T::kSlotLight1, kUpperLeftLight)}},
      {kEffectShading, 50.0f, {Num(T::kSlotInset, 2.5f), Int(T::kSlotLight1, kUpperLeftLight),
                               Int(T::kSlotProfileA, static_cast<int32_t>(0x74743A3Au)),
                               Int(T::kSlotProfileB, static_cast<int32_t>(0xE800AEAEu))}},
      // 6, 7: outlines, outward and inward.
      {kEffectOutline, 37.3232f, {Int(O::kSlotJoin, 0), Int(O::kSlotFill, 0), Num(O::kSlotInset, 1.306312f),
                                  Num(O::kSlotDistance, 3.732321f), Int(O::kSlotInward, 0)}},
      {kEffectOutline, 37.3232f, {Int(O::kSlotJoin, 0), Int(O::kSlotFill, 0), Num(O::kSlotInset, 0),
                                  Num(O::kSlotDistance, 3.732321f), Int(O::kSlotInward, 1)}},
      // 8: a grey drop shadow.
      {kEffectDropShadow, 206.9802f, {Int(B::kSlotJoin, 0), Int(B::kSlotFill, Rgb(0xCCCCCC)),
                                      Num(B::kSlotGap, 2.069802f), Num(B::kSlotDistance, 4.139603f),
                                      Num(B::kSlotVertOffset, 0.1f), Num(B::kSlotHorzOffset, 0.15f),
                                      Num(B::kSlotFarScale, 1)}},
      // 9: a black block shadow.
      {kEffectBlockShadow, 100.0f, {Int(B::kSlotJoin, 0), Int(B::kSlotFill, 0x10000000), Num(B::kSlotGap, 1),
                                    Num(B::kSlotDistance, 5), Num(B::kSlotVertOffset, 0.25f),
                                    Num(B::kSlotHorzOffset, 0.2f), Num(B::kSlotFarScale, 1)}},
      // 10, 11: outlines and inlines of two colours.
      {kEffectMultiOutline, 100.0f, {Int(M::kSlotJoin, 0), Int(M::kSlotFill, 0x100080FF), Num(M::kSlotFirst, 0),
                                     Num(M::kSlotStep, 5), Int(M::kSlotCount, 4), Int(M::kSlotMode, 0),
                                     Int(M::kSlotSecondFill, 0x10F0F0FF)}},
      {kEffectMultiInline, 100.0001f, {Int(M::kSlotJoin, 0), Int(M::kSlotFill, 0x100080FF), Num(M::kSlotFirst, 0),
                                       Num(M::kSlotStep, 5.000003f), Int(M::kSlotCount, 7), Int(M::kSlotMode, 0),
                                       Int(M::kSlotSecondFill, 0x10F0F0FF)}},
      // 12, 13: fire and reflection as they come.
      {kEffectFire, 0, {}},
      {kEffectReflection, 0, {}},
      // 14 to 17: shadings: a glossy dome, a low light, a sigmoid rim
      // with an outline band, a soft pillow.
      {kEffectShading, 50.0f, {Num(T::kSlotInset, 12.0f), Num(T::kSlotGloss, 0.6f),
                               Int(T::kSlotLight1, kUpperLeftLight)}},
      {kEffectShading, 50.0f, {Num(T::kSlotInset, 3.0f), Int(T::kSlotLight1, kLowLeftLight),
                               Num(T::kSlotIntensity2, 0.3f)}},
      {kEffectShading, 50.0f, {Num(T::kSlotInset, 3.0f), Num(T::kSlotOutline, 1.5f),
                               Int(T::kSlotBandColor, Rgb(0x202020)), Int(T::kSlotLight1, kUpperLeftLight),
                               Int(T::kSlotProfileA, static_cast<int32_t>(0x7474003Au)),
                               Int(T::kSlotProfileB, static_cast<int32_t>(0xE800E8AEu))}},
      {kEffectShading, 50.0f, {Num(T::kSlotInset, 25.0f), Num(T::kSlotHighlight, 0.4f), Num(T::kSlotGloss, 0.1f),
                               Int(T::kSlotLight1, kUpperLeftLight)}},
  };
  if (number < 1 || number > static_cast<int32_t>(builtins.size())) return nullptr;
  return &builtins[static_cast<size_t>(number - 1)];
}

// The built-in effects of each built-in group.
const std::vector<int32_t>* GroupRecipe(int32_t kind) {
  static const std::vector<std::vector<int32_t>> recipes = {
      {6, 8},   // 20: outline and drop shadow
      {9, 6},   // 21: block shadow and outline
      {4, 7},   // 22: bevel with an inner line
      {3, 7},   // 23: neon: glow and an inner line
      {10, 1},  // 24: multi-outline and soft shadow
      {14, 2},  // 25: glossy dome and a far shadow
  };
  if (kind < kFirstBuiltinGroupKind || kind > kLastBuiltinGroupKind) return nullptr;
  return &recipes[static_cast<size_t>(kind - kFirstBuiltinGroupKind)];
}

}  // namespace

TRef<TznEffectObj> CreateBuiltinEffect(int32_t number, TRef<TCompoundGeo> source) {
  const TBuiltin* builtin = FindBuiltin(number);
  if (!builtin) return nullptr;
  TRef<TznEffectObj> effect = TznEffectObj::Create(builtin->Kind, std::move(source));
  if (!effect || builtin->SizeRef <= 0) return effect;
  TGeoEffect& engine = *effect->GetEngine();
  engine.RelativeUnits = true;
  engine.SizeRef = builtin->SizeRef;
  for (const TSlotValue& slot : builtin->Slots) {
    if (slot.IsInt)
      engine.SetInt(slot.Slot, slot.Int);
    else
      engine.SetFloat(slot.Slot, slot.Value);
  }
  engine.Invalidate();
  return effect;
}

TRef<TznEffectGroup> CreateBuiltinEffectGroup(int32_t kind) {
  const std::vector<int32_t>* recipe = GroupRecipe(kind);
  if (!recipe) return nullptr;
  auto group = MakeRef<TznEffectGroup>();
  for (const bool behind : {true, false})
    for (const int32_t number : *recipe) {
      TRef<TznEffectObj> effect = CreateBuiltinEffect(number, nullptr);
      if (effect && (effect->GetEngine()->GetStackSide() < 0) == behind) group->AddChild(effect.Detach(), -1, false);
    }
  return group;
}

}  // namespace zn
