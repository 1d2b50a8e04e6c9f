// The shading effect: defaults, distances and properties.
#include "effects/raster/shading_effect.h"

#include <array>
#include <cmath>
#include <span>
#include <tuple>

#include "document/link_document.h"
#include "effects/raster/light_dir.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_local_server.h"

namespace zn {
namespace {

// References below this name library items (textures of the catalogue).
constexpr int32_t kLibraryRefLimit = 0x10000000;

constexpr int32_t kPropPreset = 100155;
// The packed pairs of the round, linear and sigmoid profiles.
constexpr std::array<std::pair<uint32_t, uint32_t>, 3> kPresetPairs = {
    {{0xA8406800, 0xE800E880}, {0x74743A3A, 0xE800AEAE}, {0x7474003A, 0xE800E8AE}}};

// One row ties a property to its slot and value type. GetPropList and SetPropData walk the same
// tables, so a row's type decides both how the value is published and how it is accepted.
struct TSlotProp {
  int32_t ID;
  int32_t Slot;
  char Type;  // 'i' integer, 'f' single, 'b' Boolean
};
// Published always, in this order around the lights and distances.
constexpr TSlotProp kPlain[] = {{20025, 6, 'f'}, {20026, 7, 'f'}, {20027, 8, 'f'}, {20028, 9, 'f'}};
constexpr TSlotProp kColors[] = {{20020, 11, 'i'}, {20019, 10, 'i'}, {20003, 14, 'b'}, {20040, 16, 'b'}};
constexpr TSlotProp kBump[] = {{20041, 17, 'i'}, {20042, 18, 'f'}, {20043, 19, 'f'}, {20029, 1, 'f'}};
constexpr TSlotProp kReflect[] = {{100152, 21, 'i'}, {100153, 22, 'f'}, {100154, 23, 'f'}};
constexpr TSlotProp kProfile[] = {{100146, 24, 'i'}, {100147, 25, 'i'}, {100156, 26, 'f'}};
constexpr TSlotProp kOthers[] = {{20004, 0, 'i'}, {20034, 3, 'f'}, {20039, 5, 'f'}, {20033, 2, 'i'},
                                 {20038, 4, 'i'}, {100157, 20, 'b'}};
// Azimuth and elevation of each light: (property, light slot, is azimuth).
constexpr std::tuple<int32_t, int32_t, bool> kAngles[] = {
    {20031, 2, true}, {20032, 2, false}, {20036, 4, true}, {20037, 4, false}};

}  // namespace

TGeoTintMapEffect::TGeoTintMapEffect(TRef<TCompoundGeo> source)
    : TGeoEffect(std::make_unique<TParamObj>(kParamTypeID, kSlotCount), std::move(source)) {
  // The call is made from a constructor, where a virtual call stops at this class; the class is
  // final, so nothing further down could be missed.
  SetDefaultParams();
}

TRef<TGeoEffect> TGeoTintMapEffect::Clone() const {
  auto copy = MakeRef<TGeoTintMapEffect>(Source);
  CopyInto(*copy);
  // curves_ is shared with other threads, so it is read under the lock. The kept tint layer is not
  // handed on here.
  std::lock_guard lock(lock_);
  copy->curves_ = curves_;
  return copy;
}

// The reset comes first because only some slots get a value below: the light directions, colours,
// widths and switches keep what ResetToDefaults gives them.
void TGeoTintMapEffect::SetDefaultParams() {
  TParamObj& p = *Params;
  p.ResetToDefaults();
  for (const auto& [slot, value] : {std::pair{1, 0.1f}, {3, 1.0f}, {5, 0.6f}, {6, 1.0f}, {7, 0.75f}, {8, 1.0f},
                                    {9, 0.2f}, {15, 1.0f}, {18, 1.0f}, {19, 1.0f}, {22, 0.5f}, {23, 1.0f},
                                    {26, 1.0f}})
    p.SetFloat(slot, value);
  // The pairs are unsigned and 0xA8406800 does not fit a positive int32_t, so the slot holds the
  // same bits as a negative number. GetPropList casts back to unsigned before it compares.
  p.SetInt(kSlotProfileA, static_cast<int32_t>(kPresetPairs[0].first));
  p.SetInt(kSlotProfileB, static_cast<int32_t>(kPresetPairs[0].second));
}

void TGeoTintMapEffect::EnumFills(const std::function<void(int32_t)>& report) const {
  if (!report) return;
  TGeoEffect::EnumFills(report);
  // A texture is reported only while its switch is on and the slot holds a texture fill.
  // ReplaceFill applies the same test, so the two must change together, or a reported reference
  // would not be replaced.
  for (const auto& [on, slot] : {std::pair{kSlotBump, kSlotBumpTexture}, {kSlotReflection, kSlotReflectTexture}})
    if (GetBool(on) && GetFillKind(GetInt(slot)) == fkTexture) report(GetInt(slot));
}

void TGeoTintMapEffect::ReplaceFill(const std::function<int32_t(int32_t)>& map) {
  if (!map) return;
  TGeoEffect::ReplaceFill(map);
  for (const auto& [on, slot] : {std::pair{kSlotBump, kSlotBumpTexture}, {kSlotReflection, kSlotReflectTexture}})
    if (GetBool(on) && GetFillKind(GetInt(slot)) == fkTexture) SetInt(slot, map(GetInt(slot)));
}

// Works in steps: no owner gives -1, a reference from 0 up to the library limit is returned
// unchanged, and anything else must be a texture fill. For such a fill the index bits pick the
// stored texture and its ID is the result. An ID of 0, which also stands for a texture that was
// not found, falls back to the reference itself.
int32_t TGeoTintMapEffect::ExportTextureRef(int32_t ref) const {
  if (!Owner) return -1;
  if (ref >= 0 && ref < kLibraryRefLimit) return ref;
  if (GetFillKind(ref) != fkTexture) return -1;
  const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(Owner);
  const TStoredTexture32* item = textures ? textures->GetTexture(ref & kFillIndexMask) : nullptr;
  const int32_t id = item ? item->Texture()->GetID() : 0;
  return id != 0 ? id : ref;
}

std::unique_ptr<TParamObj> TGeoTintMapEffect::MakeSaveParams() const {
  // The export works on a clone, so the live block keeps its references into the owner's document.
  std::unique_ptr<TParamObj> params = Params->Clone();
  for (const int32_t slot : {kSlotBumpTexture, kSlotReflectTexture}) params->SetInt(slot, ExportTextureRef(GetInt(slot)));
  return params;
}

void TGeoTintMapEffect::AttachTextures() {
  if (!Owner) return;
  const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(Owner);
  if (!textures) return;
  for (const auto& [on, slot] : {std::pair{kSlotBump, kSlotBumpTexture}, {kSlotReflection, kSlotReflectTexture}}) {
    const int32_t ref = GetInt(slot);
    // Zero and negative values name no library item, and values from the limit on are not library
    // references, so a slot converted by an earlier call is skipped.
    if (!GetBool(on) || ref <= 0 || ref >= kLibraryRefLimit) continue;
    // The document's own copy, taken in from the catalogue (of any
    // category) when it has none yet.
    int32_t index = textures->GetActiveList()->IndexOfID(ref);
    // An index of kNoItemRef or more means the list has no such item. After a successful add the
    // ID is looked up again to learn the new item's index.
    if (index >= kNoItemRef && textures->AddTexture(ref, false)) index = textures->GetActiveList()->IndexOfID(ref);
    // When the texture could not be added the slot keeps its library reference, so a later call
    // can try again.
    if (index < kNoItemRef) Params->SetInt(slot, kTextureFillRef | index);
  }
}

bool TGeoTintMapEffect::ParamsInRange() const {
  // Only slots holding single values are listed; the others hold integers, packed bits or
  // switches, and slot 15 is unused.
  return SlotsFinite(*Params, {1, 3, 5, 6, 7, 8, 9, kSlotInset, kSlotOutline, 18, 19, 22, 23, kSlotProfileHeight});
}

// Only the two widths are scaled; the intensities, shares and other factors keep their values when
// the shape changes size.
void TGeoTintMapEffect::ScaleBy(float factor) { ScaleSlots(GetEditParams(), factor, {kSlotInset, kSlotOutline}); }

// Publishes the current values in a fixed order. The bump and reflection groups appear only while
// their switches are on, but the switches themselves are published every time, in kColors and
// kOthers.
void TGeoTintMapEffect::GetPropList(TDataList& list) {
  const auto publish = [&](const TSlotProp& prop) {
    switch (prop.Type) {
      case 'i': list.SetInt(prop.ID, GetInt(prop.Slot), false); break;
      case 'b': list.SetBool(prop.ID, GetBool(prop.Slot), false); break;
      default: list.SetFloat(prop.ID, GetFloat(prop.Slot), false); break;
    }
  };
  for (const TSlotProp& prop : kOthers) publish(prop);
  for (const auto& [id, slot, azimuth] : kAngles) {
    const TLightDir dir = UnpackLightDir(GetInt(slot));
    list.SetFloat(id, azimuth ? dir.Azimuth : dir.Elevation, false);
  }
  for (const TSlotProp& prop : kPlain) publish(prop);
  PublishDistance(list, kPropFxDistanceRel, kPropFxDistance, kSlotOutline);
  PublishDistance(list, kPropFxInsetRel, kPropFxInset, kSlotInset);
  for (const TSlotProp& prop : kColors) publish(prop);
  if (GetBool(kSlotBump))
    for (const TSlotProp& prop : kBump) publish(prop);
  if (GetBool(kSlotReflection))
    for (const TSlotProp& prop : kReflect) publish(prop);
  // 3 stands for a profile that matches none of the presets. Both halves of the pair must match,
  // since the first and third presets share no half but a single edited half already makes a
  // profile of its own.
  int32_t preset = 3;
  for (int32_t i = 0; i < static_cast<int32_t>(kPresetPairs.size()); ++i)
    if (static_cast<uint32_t>(GetInt(kSlotProfileA)) == kPresetPairs[i].first &&
        static_cast<uint32_t>(GetInt(kSlotProfileB)) == kPresetPairs[i].second)
      preset = i;
  list.SetInt(kPropPreset, preset, false);
  for (const TSlotProp& prop : kProfile) publish(prop);
}

// True means the property belongs to this effect, even when its value was unusable and nothing
// changed; false means no table or special case knows the ID.
bool TGeoTintMapEffect::SetPropData(const TData& data) {
  if (TakeDistance(data, kPropFxDistanceRel, kPropFxDistance, kSlotOutline, false) ||
      TakeDistance(data, kPropFxInsetRel, kPropFxInset, kSlotInset, false))
    return true;
  for (const auto& [id, slot, azimuth] : kAngles) {
    if (data.ID != id) continue;
    float angle = 0;
    if (!data.GetFloat(angle) || !std::isfinite(angle)) return true;
    // The other angle as edited so far: in a preview that is the pending
    // block, so azimuth and elevation set together both stay.
    const TLightDir dir = UnpackLightDir(GetEditParams().GetInt(slot));
    // Both angles share one packed slot, so the new one is packed again together with the other.
    // Setting azimuth 30 on a light at elevation 60 packs (30, 60).
    SetInt(slot, azimuth ? PackLightDir(angle, dir.Elevation) : PackLightDir(dir.Azimuth, angle));
    return true;
  }
  if (data.ID == kPropPreset) {
    int32_t preset = 0;
    // Only 0 to 2 select a pair. The published 3 is accepted without effect, so sending it back
    // leaves a custom profile as it is.
    if (data.GetInt(preset) && preset >= 0 && preset < static_cast<int32_t>(kPresetPairs.size())) {
      SetInt(kSlotProfileA, static_cast<int32_t>(kPresetPairs[preset].first));
      SetInt(kSlotProfileB, static_cast<int32_t>(kPresetPairs[preset].second));
    }
    return true;
  }
  // A value that cannot be read as the row's type, or a single that is not finite, leaves the slot
  // untouched.
  const auto apply = [&](const TSlotProp& prop) {
    int32_t i = 0;
    float f = 0;
    bool b = false;
    if (prop.Type == 'i' && data.GetInt(i)) SetInt(prop.Slot, i);
    if (prop.Type == 'f' && data.GetFloat(f) && std::isfinite(f)) SetFloat(prop.Slot, f);
    if (prop.Type == 'b' && data.GetBool(b)) SetBool(prop.Slot, b);
  };
  // The bump and reflection groups are searched whether or not they are switched on, so their
  // values can be set before the switch.
  for (const auto& group : {std::span<const TSlotProp>(kOthers), std::span<const TSlotProp>(kPlain),
                            std::span<const TSlotProp>(kColors), std::span<const TSlotProp>(kBump),
                            std::span<const TSlotProp>(kReflect), std::span<const TSlotProp>(kProfile)})
    for (const TSlotProp& prop : group)
      if (prop.ID == data.ID) {
        apply(prop);
        return true;
      }
  return false;
}

}  // namespace zn
