// Generates the effect presets shipped with the program: data/effects/*.fxp
// (installed as Resources/EffectPresets/) and data/effectlist.txt (installed
// as Resources/System/effectlist.txt, the index the effects library reads).
// Each preset is an effect group around a sample star, written by the
// program's own preset writer, so its pictures show the effect as the
// program draws it.
//
//   cmake --build build --target zn_gen_effect_presets
//   build/tools/zn_gen_effect_presets data
//
// Distances are fractions of the sample's size reference, as the effects
// keep them relative to the object they decorate.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "app/selection/curve_conversion.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"
#include "effects/objects/effect_preset_writer.h"
#include "effects/raster/shading_effect.h"
#include "effects/raster/soft_shadow_effect.h"
#include "effects/vector/block_shadow_effect.h"
#include "effects/vector/multi_outline_effect.h"
#include "effects/vector/outline_effect.h"
#include "foundation/document_lock.h"
#include "geometry/curve/geo_curve.h"

namespace {

using namespace zn;

// Built-in colours (0x10 in the top byte, RGB below): they mean the same in
// every document the preset is applied to.
constexpr int32_t Rgb(uint32_t rgb) { return static_cast<int32_t>(0x10000000u | rgb); }
constexpr int32_t kBlack = Rgb(0x000000);
constexpr int32_t kWhite = Rgb(0xFFFFFF);
constexpr int32_t kRed = Rgb(0xD02020);
constexpr int32_t kYellow = Rgb(0xFFD000);
constexpr int32_t kNavy = Rgb(0x203060);
constexpr int32_t kGrey = Rgb(0x808080);
constexpr int32_t kSampleColor = Rgb(0x2060C0);

// The picture shows this area (150 x 100, the preview's 3:2) with the star
// in its middle.
constexpr TRect2D kPreviewArea{0, 0, 150, 100};

// One effect of a preset: its kind and the slots it changes, distances as
// fractions of the size reference.
struct TSlotValue {
  enum TKind : uint8_t { Integer, Number, Distance } Kind;
  int32_t Slot;
  int32_t IntValue = 0;
  float Value = 0;
};
struct TPresetEffect {
  int32_t Kind;
  std::vector<TSlotValue> Slots;
};
struct TPreset {
  const char* Category;
  const char* FileName;
  std::vector<TPresetEffect> Effects;
};

TSlotValue Fill(int32_t slot, int32_t ref) { return {TSlotValue::Integer, slot, ref}; }
TSlotValue Count(int32_t slot, int32_t n) { return {TSlotValue::Integer, slot, n}; }
TSlotValue Dist(int32_t slot, float fraction) { return {TSlotValue::Distance, slot, 0, fraction}; }
TSlotValue Plain(int32_t slot, float value) { return {TSlotValue::Number, slot, 0, value}; }

const std::vector<TPreset>& Presets() {
  using O = TGeoOutlineEffect;
  using B = TGeoBlockShadowEffect;
  using M = TGeoMultiOutlineEffect;
  using S = TGeoSoftShadowEffect;
  using T = TGeoTintMapEffect;
  static const std::vector<TPreset> presets = {
      {"Outlines", "Outline.fxp", {{kEffectOutline, {Fill(O::kSlotFill, kBlack), Dist(O::kSlotDistance, 0.03f)}}}},
      {"Outlines", "Thick Outline.fxp",
       {{kEffectOutline, {Fill(O::kSlotFill, kRed), Dist(O::kSlotDistance, 0.08f)}}}},
      {"Outlines", "Double Outline.fxp",
       {{kEffectOutline, {Fill(O::kSlotFill, kWhite), Dist(O::kSlotDistance, 0.03f)}},
        {kEffectMultiOutline,
         {Fill(M::kSlotFill, kBlack), Dist(M::kSlotFirst, 0.03f), Dist(M::kSlotStep, 0.03f),
          Count(M::kSlotCount, 1), Count(M::kSlotMode, 0)}}}},
      {"Outlines", "Multi-Outline.fxp",
       {{kEffectMultiOutline,
         {Fill(M::kSlotFill, kYellow), Fill(M::kSlotSecondFill, kRed), Dist(M::kSlotFirst, 0.03f),
          Dist(M::kSlotStep, 0.04f), Count(M::kSlotCount, 4), Count(M::kSlotMode, 2)}}}},
      {"Outlines", "Inline Stripes.fxp",
       {{kEffectMultiInline,
         {Fill(M::kSlotFill, kWhite), Dist(M::kSlotFirst, 0.03f), Dist(M::kSlotStep, 0.03f),
          Count(M::kSlotCount, 2), Count(M::kSlotMode, 1)}}}},
      {"Shadows", "Drop Shadow.fxp",
       {{kEffectDropShadow,
         {Fill(B::kSlotFill, kGrey), Plain(B::kSlotHorzOffset, 0.08f), Plain(B::kSlotVertOffset, 0.08f)}}}},
      {"Shadows", "Block Shadow.fxp",
       {{kEffectBlockShadow,
         {Fill(B::kSlotFill, kNavy), Plain(B::kSlotHorzOffset, 0.12f), Plain(B::kSlotVertOffset, 0.12f)}}}},
      {"Shadows", "Soft Shadow.fxp",
       {{kEffectSoftShadow, {Plain(S::kSlotOffsetX, 0.06f), Plain(S::kSlotOffsetY, 0.06f)}}}},
      {"Shadows", "Outline and Shadow.fxp",
       {{kEffectDropShadow,
         {Fill(B::kSlotFill, kGrey), Plain(B::kSlotHorzOffset, 0.1f), Plain(B::kSlotVertOffset, 0.1f)}},
        {kEffectOutline, {Fill(O::kSlotFill, kWhite), Dist(O::kSlotDistance, 0.04f)}}}},
      {"Glows and Bevels", "Glow.fxp", {{kEffectGlow, {Fill(S::kSlotColor, kYellow)}}}},
      {"Glows and Bevels", "Bevel.fxp", {{kEffectShading, {Dist(T::kSlotInset, 0.08f)}}}},
      {"Glows and Bevels", "Bevel and Outline.fxp",
       {{kEffectShading, {Dist(T::kSlotInset, 0.06f)}},
        {kEffectOutline, {Fill(O::kSlotFill, kBlack), Dist(O::kSlotDistance, 0.02f)}}}},
  };
  return presets;
}

// A five-pointed star in the middle of the preview area.
TRef<TZnLink> SampleStar() {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  constexpr float kOuter = 36, kInner = 15;
  const TPoint2D centre{75, 52};
  for (int32_t i = 0; i < 10; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    const float r = i % 2 == 0 ? kOuter : kInner;
    curve->AddPoint({centre.X + r * std::cos(angle), centre.Y + r * std::sin(angle)});
  }
  curve->EndContour(true);
  curve->EndUpdate();
  curve->Color = static_cast<uint32_t>(kSampleColor);
  return CurveObjFromGeoCurve(curve.get());
}

// The preset's group: the sample star with its effects, the ones behind it
// first.
TRef<TznEffectGroup> BuildGroup(const TPreset& preset) {
  auto group = MakeRef<TznEffectGroup>();
  std::vector<TRef<TznEffectObj>> effects;
  for (const TPresetEffect& effect : preset.Effects) effects.push_back(TznEffectObj::Create(effect.Kind, nullptr));
  for (const TRef<TznEffectObj>& effect : effects)
    if (effect->GetEngine()->GetStackSide() < 0) group->AddChild(TRef<TznEffectObj>(effect).Detach(), -1, false);
  group->AddChild(SampleStar().Detach(), -1, false);
  for (const TRef<TznEffectObj>& effect : effects)
    if (effect->GetEngine()->GetStackSide() >= 0) group->AddChild(TRef<TznEffectObj>(effect).Detach(), -1, false);
  // The engines learn the star (and their size reference) before the
  // distances are set relative to it.
  group->UpdateEffects();
  for (size_t i = 0; i < effects.size(); ++i) {
    TGeoEffect& engine = *effects[i]->GetEngine();
    for (const TSlotValue& slot : preset.Effects[i].Slots) {
      switch (slot.Kind) {
        case TSlotValue::Integer:
          engine.SetInt(slot.Slot, slot.IntValue);
          break;
        case TSlotValue::Distance:
          engine.SetFloat(slot.Slot, engine.FromRelative(slot.Value));
          break;
        case TSlotValue::Number:
          engine.SetFloat(slot.Slot, slot.Value);
          break;
      }
    }
    engine.Invalidate();
  }
  return group;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path data = argv[1];
  const std::filesystem::path folder = data / "effects";
  std::filesystem::create_directories(folder);
  CreateDocumentLock();
  std::string index;
  std::string category;
  for (const TPreset& preset : Presets()) {
    const TRef<TznEffectGroup> group = BuildGroup(preset);
    const std::string file = SaveEffectPreset(*group, kPreviewArea);
    group->ClearChildren();
    if (file.empty() || !WriteFile(folder / preset.FileName, file)) {
      std::fprintf(stderr, "cannot write %s\n", preset.FileName);
      return 1;
    }
    if (category != preset.Category) {
      category = preset.Category;
      index += "[" + category + "]\n";
    }
    index += "\"" + std::string(preset.FileName) + "\"\n";
  }
  FreeDocumentLock();
  return WriteFile(data / "effectlist.txt", index) ? 0 : 1;
}
