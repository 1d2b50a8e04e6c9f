/*
 * Supplies the default slots of the seven warp blocks and moves their values to and from property
 * lists. Publishing writes the kind, the switch, the placement and then the block's own
 * properties; applying offers a value to the placement first and to ApplyOwn after that. Some
 * properties are not stored as shown but derived from slots, so a conversion in PublishOwn and its
 * inverse in ApplyOwn have to change together. ApplyOwn returns true for an ID it handles even
 * when the value cannot be read, which leaves the slots as they were.
 */
#include "effects/warp/warp_params.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numbers>

#include "document/parametric/placement_props.h"
#include "document/undo/paste_helpers.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2);
// Twelve points with an x and a y each.
constexpr int32_t kCoonsPointSlots = 24;

// The eight size slots with their defaults, then Own.
TParamStream SizeDefaults(std::initializer_list<int32_t> own) {
  // Base size 1 by 1, no angle or skew, scale 1 and origin 0. The own values follow from slot 8,
  // so each caller has to list them in the slot order of its block.
  TParamStream slots{FloatSlot(1), FloatSlot(1), 0, 0, FloatSlot(1), FloatSlot(1), 0, 0};
  slots.insert(slots.end(), own);
  return slots;
}

// Takes an integer where no float is held, so a property sent as 5 counts as 5.0.
bool ReadFloat(const TData& data, float& value) {
  if (data.GetFloat(value)) return true;
  int32_t i = 0;
  if (!data.GetInt(i)) return false;
  value = static_cast<float>(i);
  return true;
}

// The preset envelopes, as their stored Singles in hexadecimal; index 1 is
// the plain box divided in thirds.
constexpr std::array<const char*, 6> kCoonsPresets = {
    "<$000000000000000055558542000000005555054300000000000048430000000000000000555585420000484355558542000000005555"
    "054300004843555505430000000000004843555585420000484355550543000048430000484300004843$>",
    "<$0000000000000000FF075742B9F557C2B0511043F23C5AC2B817474300000000603F67C2E2CE6E42598680430E90584252F64EC2753A"
    "1343F04F7A43063F16430000000000004843BFF6664207527D4316080A4391FC7F434ACA464301004843$>",
    "<$000000000000000059778C4260860742EC96DB42E3CF6C420000484300000000FA23CEC2BB0753420000484355558542FD23CEC22D3E"
    "1343000048435555054300000000CD924643260A8B42D56725438C4DDC4271150C430000484300004843$>",
    "<$00000000000000006C349F425997DB42843C0143678ADB42000048430000000000000000555585420000484355558542000000005555"
    "054300004843555505430000000000004843D0CF9F428722C842833C0143C5EBC6420000484300004843$>",
    "<$0000000000000000C2518F42AB7B25C2A21F0243113D6E42000048430000000000000000555585420000484355558542000000005555"
    "054300004843555505430000000000004843555585420000484355550543000048430000484300004843$>",
    "<$D2C69FC0A7591E42F52D8D427C302BC104690143AB7B25C13EFE4C43A5591E42B6BFB3C2B7F4C642931D91431D3EC642B4BFB3C2AE54"
    "C842941D9143460BC94296F388C0490E2043270A8B42D44551430469014321A151433EFE4C43FCB21F43$>",
};

}  // namespace

// ---- Common -------------------------------------------------------------------

void TWarpParamObj::SetOrigin(const TPoint2D& p) {
  // The origin is the last pair of the six frame slots: slots 6 and 7 in a size block, 4 and 5 in
  // the Coons patch, whose frame starts at slot 0.
  SetFloat(PlacementSlot() + 4, p.X);
  SetFloat(PlacementSlot() + 5, p.Y);
}

void TWarpParamObj::PublishProps(TDataList& list, bool onlyExisting) const {
  list.SetInt(kPropWarpObjKind, KindCode(), onlyExisting);
  if (const int32_t id = SwitchProp()) list.SetBool(id, true, onlyExisting);
  PublishPlacement(list, onlyExisting);
  PublishOwn(list, onlyExisting);
}

bool TWarpParamObj::HandlesProp(int32_t id) const { return IsPlacementPropId(id) || HandlesOwn(id); }

// The second call runs only when the placement did not take the property.
bool TWarpParamObj::ApplyProp(const TData& data) { return ApplyPlacement(data) || ApplyOwn(data); }

// ---- Circle -------------------------------------------------------------------

TParamStream TGeoParamWarpCircle::Defaults() {
  // The first value fills slot 8, which has no name in the enum. Radius 200 and ring 0.2 give an
  // inner radius of 200 - 200 * 0.2 = 160.
  return SizeDefaults({FloatSlot(0.75f), FloatSlot(200), FloatSlot(0.2f), FloatSlot(4.712389f),
                       FloatSlot(0.7853982f), 0});
}

void TGeoParamWarpCircle::PublishOwn(TDataList& list, bool onlyExisting) const {
  list.SetFloat(kPropRingFactor, GetFloat(kRing), onlyExisting);
  // The angle is shown a quarter turn ahead of the stored one; ApplyOwn takes the quarter turn off
  // again.
  list.SetFloat(kPropCircleStartAngle, GetFloat(kStart) + kHalfPi, onlyExisting);
  list.SetFloat(kPropCircleSpread, GetFloat(kSpread), onlyExisting);
  list.SetBool(kPropWarpFlip, GetBool(kFlip), onlyExisting);
  list.SetFloat(kPropCircleOuterRadius, GetFloat(kRadius), onlyExisting);
  list.SetFloat(kPropCircleInnerRadius, InnerRadius(), onlyExisting);
}

bool TGeoParamWarpCircle::HandlesOwn(int32_t id) const {
  // The range test relies on the IDs from ring factor to flip being consecutive.
  return (id >= kPropRingFactor && id <= kPropWarpFlip) || id == kPropCircleOuterRadius || id == kPropCircleInnerRadius;
}

bool TGeoParamWarpCircle::ApplyOwn(const TData& data) {
  if (!HandlesOwn(data.ID)) return false;
  float v = 0;
  bool flag = false;
  switch (data.ID) {
    case kPropWarpFlip:
      if (data.GetBool(flag)) SetBool(kFlip, flag);
      return true;
    default:
      if (!ReadFloat(data, v)) return true;
  }
  switch (data.ID) {
    // The outer radius stays, so a new ring factor moves the inner one. The minimum of 0.01 keeps
    // the two 200 * 0.01 = 2 apart.
    case kPropRingFactor: SetFloat(kRing, std::max(v, 0.01f)); break;
    case kPropCircleStartAngle: SetFloat(kStart, v - kHalfPi); break;
    case kPropCircleSpread: SetFloat(kSpread, v); break;
    case kPropCircleOuterRadius: {
      // The inner radius stays; the outer one never comes closer than 1.
      const float inner = InnerRadius();
      // The inner radius is derived from both slots, so it has to be read before either changes.
      // With radius 200 and ring 0.2 it is 160; an outer radius of 260 then gives ring 100 / 200 =
      // 0.5, and 260 - 100 is 160 again.
      v = std::max(v, inner + 1);
      SetFloat(kRadius, v);
      SetFloat(kRing, (v - inner) / 200);
      break;
    }
    // Here the ring keeps its width and the outer radius follows: ring 0.2 and an inner radius of
    // 100 store 140.
    case kPropCircleInnerRadius: SetFloat(kRadius, 200 * GetFloat(kRing) + std::max(v, 1.0f)); break;
  }
  return true;
}

// ---- Skirt --------------------------------------------------------------------

TParamStream TGeoParamWarpSkirt::Defaults() { return SizeDefaults({0, 0, FloatSlot(200)}); }

void TGeoParamWarpSkirt::PublishOwn(TDataList& list, bool onlyExisting) const {
  list.SetFloat(kPropSkirtTopRise, GetFloat(kTopRise), onlyExisting);
  list.SetFloat(kPropSkirtBottomRise, GetFloat(kBottomRise), onlyExisting);
  list.SetFloat(kPropSkirtHeight, GetFloat(kHeight), onlyExisting);
}

bool TGeoParamWarpSkirt::HandlesOwn(int32_t id) const { return id >= kPropSkirtTopRise && id <= kPropSkirtHeight; }

bool TGeoParamWarpSkirt::ApplyOwn(const TData& data) {
  if (!HandlesOwn(data.ID)) return false;
  float v = 0;
  // IDs and slots run in the same order, so the bottom rise, one ID after the top rise, lands in
  // slot 9.
  if (ReadFloat(data, v)) SetFloat(kTopRise + (data.ID - kPropSkirtTopRise), v);
  return true;
}

// ---- Flag, trapezoid ---------------------------------------------------------

TParamStream TGeoParamWarpFlag::Defaults() {
  const int32_t h = FloatSlot(100);
  return SizeDefaults({h, h, h, h, h, h, h, h, 1});
}

TParamStream TGeoParamWarpTrap::Defaults() {
  return SizeDefaults({FloatSlot(200), 0, FloatSlot(200), FloatSlot(200)});
}

// ---- Coons patch --------------------------------------------------------------

TParamStream TGeoParamWarpCoon::Defaults() {
  // No base size comes first here, so SizeDefaults does not fit: 6 frame slots, 24 coordinates and
  // the mode make the 31 slots.
  TParamStream slots{0, 0, FloatSlot(1), FloatSlot(1), 0, 0};
  const float third = 200.0f / 3, twoThirds = 400.0f / 3;
  // The points run row by row with 4, 2, 2 and 4 in a row. The middle rows hold only the left and
  // right edge, so P4 is (0, 66.7) and P5 is (200, 66.7).
  const float points[kCoonsPointSlots] = {0,   0,        third, 0,   twoThirds, 0,         200, 0,
                                          0,   third,    200,   third, 0,       twoThirds, 200, twoThirds,
                                          0,   200,      third, 200, twoThirds, 200,       200, 200};
  for (float v : points) slots.push_back(FloatSlot(v));
  slots.push_back(1);
  return slots;
}

void TGeoParamWarpCoon::SetPoint(int32_t i, const TPoint2D& p) {
  // P5 sits in slots 16 and 17. The index has to stay within 0 to 11, as 12 would write over the
  // mode in slot 30.
  SetFloat(kPoints + 2 * i, p.X);
  SetFloat(kPoints + 2 * i + 1, p.Y);
}

void TGeoParamWarpCoon::SetMode(bool bezier) {
  if (GetInt(kMode) != (bezier ? 1 : 0)) SetInt(kMode, bezier ? 1 : 0);
}

void TGeoParamWarpCoon::PublishOwn(TDataList& list, bool onlyExisting) const {
  list.SetBool(kPropCoonsBezier, GetInt(kMode) != 0, onlyExisting);
  // The block does not store which preset it was loaded from. LoadCoonsPreset ignores the 0 sent
  // here, so applying a published list leaves the points alone.
  list.SetInt(kPropCoonsPreset, 0, onlyExisting);
}

bool TGeoParamWarpCoon::HandlesOwn(int32_t id) const { return id == kPropCoonsBezier || id == kPropCoonsPreset; }

bool TGeoParamWarpCoon::ApplyOwn(const TData& data) {
  if (data.ID == kPropCoonsBezier) {
    bool bezier = false;
    if (data.GetBool(bezier)) SetMode(bezier);
    return true;
  }
  if (data.ID == kPropCoonsPreset) {
    int32_t index = 0;
    if (data.GetInt(index)) LoadCoonsPreset(*this, index);
    return true;
  }
  return false;
}

void LoadCoonsPreset(TGeoParamWarpCoon& block, int32_t index) {
  if (index <= 0) return;
  // Presets count from 1: index 3 reads row 2, while 7 is past the six rows and falls back to row
  // 0. The mode slot is not touched.
  const size_t row = static_cast<size_t>(index) - 1;
  const char* text = row < kCoonsPresets.size() ? kCoonsPresets[row] : kCoonsPresets[0];
  const std::unique_ptr<TMemoryStream> stream = HexTextToStream(text);
  if (!stream) return;
  const std::vector<uint8_t>& bytes = stream->Bytes();
  // A shorter text sets only the slots it holds.
  const size_t count = std::min<size_t>(bytes.size() / 4, kCoonsPointSlots);
  for (size_t i = 0; i < count; ++i) {
    uint32_t bits = 0;
    // Puts the number together from its lowest byte up, whatever the byte order of the machine: 00
    // 00 80 3F becomes 0x3F800000, which is 1.0.
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | bytes[4 * i + static_cast<size_t>(b)];
    float value = 0;
    // Copying the bits reinterprets them as a float without breaking the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    block.SetFloat(TGeoParamWarpCoon::kPoints + static_cast<int32_t>(i), value);
  }
}

// ---- Wave ---------------------------------------------------------------------

TParamStream TGeoParamWarpWave::Defaults() { return SizeDefaults({FloatSlot(100), FloatSlot(20), 0}); }

void TGeoParamWarpWave::PublishOwn(TDataList& list, bool onlyExisting) const {
  // Length and amplitude are shown at half their stored value and doubled again in ApplyOwn: the
  // default 100 and 20 appear as 50 and 10.
  list.SetFloat(kPropWaveLength, GetFloat(kLength) / 2, onlyExisting);
  list.SetFloat(kPropWaveAmplitude, GetFloat(kAmplitude) / 2, onlyExisting);
  list.SetBool(kPropWarpFlip, GetBool(kVertical), onlyExisting);
}

bool TGeoParamWarpWave::HandlesOwn(int32_t id) const {
  return id == kPropWarpFlip || id == kPropWaveLength || id == kPropWaveAmplitude;
}

bool TGeoParamWarpWave::ApplyOwn(const TData& data) {
  if (!HandlesOwn(data.ID)) return false;
  if (data.ID == kPropWarpFlip) {
    bool vertical = false;
    if (data.GetBool(vertical)) SetBool(kVertical, vertical);
    return true;
  }
  float v = 0;
  if (ReadFloat(data, v)) SetFloat(data.ID == kPropWaveLength ? kLength : kAmplitude, 2 * v);
  return true;
}

// ---- Perspective --------------------------------------------------------------

TParamStream TGeoParamWarpPersp::Defaults() {
  const int32_t f = FloatSlot(200);
  // The corners go row by row, not around the edge: (0, 0), (200, 0), (0, 200), (200, 200).
  // IsConvex and DragLocal depend on this order.
  return SizeDefaults({0, 0, f, 0, 0, f, f, f});
}

}  // namespace zn
