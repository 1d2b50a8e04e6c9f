#include "geometry/fill/fill_style.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "foundation/assertion.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/data/param_changes.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/page_scale.h"
#include "geometry/outline/cap_servers.h"

namespace zn {
namespace {

constexpr int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

// Half a typographic point in millimetres.
constexpr float kDefaultLineWidth = 0.17638889f;

constexpr TFillStyleValues kDefaultValues = {
    0x10FF8040, 1, 0, Bits(0), Bits(0), Bits(1), Bits(0), Bits(0), Bits(1), 0, 0x1000FF80, Bits(kDefaultLineWidth), 0};

// A new gradient runs left to right through the middle of the object.
constexpr TAffineMatrix kNewGradientMatrix{0, 0.5f, 1, 0.5f, 0, 1};

// What a line takes when it is given one without a colour.
constexpr int32_t kDefaultLineColor = kBuiltInColorFillRef;

// Bit fields of the pen flags.
constexpr int32_t kJoinMask = 0x70;
constexpr int32_t kJoinShift = 4;
constexpr int32_t kStartCapMask = 0xFF00;
constexpr int32_t kStartCapShift = 8;
constexpr int32_t kEndCapMask = 0xFF0000;
constexpr int32_t kEndCapShift = 16;

// Line width presets 1..6, in points; the value that removes the line.
constexpr std::array<float, 6> kPresetPoints = {0.5f, 1, 1.5f, 2, 3.5f, 5};
constexpr float kRemoveLinePreset = -666;
constexpr float kMillimetresPerPoint = 0.35277778f;

bool ReadFloat(const TData& item, float& value) {
  int32_t i = 0;
  if (item.GetFloat(value)) return true;
  if (!item.GetInt(i)) return false;
  value = static_cast<float>(i);
  return true;
}

}  // namespace

TFillStyle::TFillStyle() : TBaseFillStyle(kTypeID, kFillStyleSlotCount) { ResetToDefaults(); }

TFillStyle::~TFillStyle() = default;

void TFillStyle::GetDefaultValues(TParamStream& values) const {
  values.assign(kDefaultValues.begin(), kDefaultValues.end());
}

std::unique_ptr<TParamObj> TFillStyle::Clone() const {
  auto copy = std::make_unique<TFillStyle>();
  copy->Assign(*this);
  return copy;
}

void TFillStyle::ApplyChanges(const TParamChanges* changes, bool redo) {
  if (!changes) return;
  // A whole-block change replaces the line slots too.
  const uint32_t masks = changes->NewMask | changes->OldMask;
  if ((masks & kWholeBlockMask) != 0 || (masks & kLineSlotsMask) != 0) FreeOutline();
  TBaseFillStyle::ApplyChanges(changes, redo);
}

// ---- Values ----------------------------------------------------------------

TFillStyleValues TFillStyle::GetValues() const {
  TFillStyleValues values;
  for (int32_t i = 0; i < kFillStyleSlotCount; ++i) values[static_cast<size_t>(i)] = GetInt(i);
  return values;
}

void TFillStyle::SetValues(const TFillStyleValues& values) { Slots.assign(values.begin(), values.end()); }

void TFillStyle::SetMaskedValues(std::span<const int32_t> values, uint32_t mask) {
  if ((mask & kLineSlotsMask) != 0) FreeOutline();
  size_t next = 0;
  for (int32_t i = 0; i < kFillStyleSlotCount && next < values.size(); ++i)
    if ((mask >> i & 1) != 0) Slots[static_cast<size_t>(i)] = values[next++];
}

std::unique_ptr<TFillStyle> TFillStyle::CloneValues(const TFillStyle* style) {
  auto copy = std::make_unique<TFillStyle>();
  if (style) copy->SetValues(style->GetValues());
  return copy;
}

uint32_t TFillStyle::DiffValues(const TFillStyle& a, const TFillStyle& b, std::vector<int32_t>& oldValues,
                                std::vector<int32_t>& newValues) {
  oldValues.clear();
  newValues.clear();
  uint32_t mask = 0;
  for (int32_t i = 0; i < kFillStyleSlotCount; ++i) {
    if (a.GetInt(i) == b.GetInt(i)) continue;
    mask |= 1u << i;
    oldValues.push_back(a.GetInt(i));
    newValues.push_back(b.GetInt(i));
  }
  return mask;
}

void TFillStyle::SetSlotDirect(TFillStyle& style, int32_t index, int32_t value) {
  ZN_ASSERT(index >= 0 && index < style.GetCount());
  style.Slots[static_cast<size_t>(index)] = value;
}

TRef<ISharedObj> TFillStyle::MakeSharedCopy() const {
  std::unique_ptr<TFillStyle> copy = CloneValues(this);
  copy->ShareCurvesOf(this);
  return TRef<ISharedObj>(MakeRef<TSharedObj>(copy.release(), true));
}

TRef<ISharedObj> TFillStyle::MakeMappedCopy(const TRect2D& fromRect, const TRect2D& toRect, const TAffineMatrix& fill,
                                            const TAffineMatrix& fromMatrix, const TAffineMatrix& toMatrix,
                                            float angle) const {
  TRef<ISharedObj> shared = MakeSharedCopy();
  auto* copy = static_cast<TFillStyle*>(shared->GetParam());
  switch (GetFillKind()) {
    case fkGradient:
      copy->SetFillMatrix(MapFillMatrix(fromRect, toRect, fill, fromMatrix, toMatrix, angle));
      break;
    case fkTexture:
      copy->SetFillMatrix(MapFillMatrix(SquareRect(fromRect), SquareRect(toRect), fill, fromMatrix, toMatrix, 0));
      break;
    default:
      break;
  }
  return shared;
}

// ---- The line --------------------------------------------------------------

void TFillStyle::SetPenBits(int32_t mask, int32_t shift, int32_t value) {
  SetInt(kPenFlagsSlot, (GetPenFlags() & ~mask) | (value << shift & mask));
}

int32_t TFillStyle::GetLineJoin() const { return (GetPenFlags() & kJoinMask) >> kJoinShift; }
void TFillStyle::SetLineJoin(int32_t join) { SetPenBits(kJoinMask, kJoinShift, join); }
uint8_t TFillStyle::GetStartCap() const { return static_cast<uint8_t>((GetPenFlags() & kStartCapMask) >> kStartCapShift); }
void TFillStyle::SetStartCap(uint8_t cap) { SetPenBits(kStartCapMask, kStartCapShift, cap); }
uint8_t TFillStyle::GetEndCap() const { return static_cast<uint8_t>((GetPenFlags() & kEndCapMask) >> kEndCapShift); }
void TFillStyle::SetEndCap(uint8_t cap) { SetPenBits(kEndCapMask, kEndCapShift, cap); }
void TFillStyle::SetPenFlag0(bool value) { SetPenBits(1, 0, value ? 1 : 0); }
void TFillStyle::SetPenFlag1(bool value) { SetPenBits(2, 1, value ? 1 : 0); }

int32_t TFillStyle::GetLineColorOrNone() const { return HasOutline() ? GetLineColor() : kClearFillRef; }

std::vector<float> TFillStyle::GetDashArray() const {
  IDashCapServer* server = GlobalDashCapServer();
  if (GetLineStyle() <= 1 || !server) return {};
  TPenParams record;
  server->GetDash(GetLineStyle(), record);
  const int32_t count = std::clamp(record.DashCount, 0, TPenParams::kMaxDashes);
  std::vector<float> pattern;
  for (int32_t i = 0; i < count; ++i) {
    pattern.push_back(record.Dashes[static_cast<size_t>(i)].Dash / 2);
    pattern.push_back(record.Dashes[static_cast<size_t>(i)].Gap / 2);
  }
  return pattern;
}

// ---- Data items ------------------------------------------------------------

bool TFillStyle::HandlesDataID(int32_t id) {
  switch (id) {
    case kOpacityDataID:
    case kFillKindDataID:
    case kFillRefDataID:
    case kLineStyleDataID:
    case kLineColorDataID:
    case kLineWidthDataID:
    case kLineJoinDataID:
    case kStartCapDataID:
    case kEndCapDataID:
    case kTextureIndexDataID:
    case kGradientIndexDataID:
    case kFillFlag0DataID:
    case kLineModeDataID:
    case kPenFlag0DataID:
    case kPenFlag1DataID:
    case kFillFlag1DataID:
    case kFillFlag2DataID:
    case kLineWidthPresetDataID:
    case kFillFlag5DataID:
      return true;
    default:
      return false;
  }
}

void TFillStyle::PublishValues(const TFillStyleValues& v, TDataList& list, bool onlyExisting) {
  PublishFillPart(v, list, onlyExisting);
  const int32_t lineStyle = v[kLineStyleSlot];
  list.SetInt(kLineStyleDataID, (lineStyle & 0xFFFFFF) | kCatalogueRefBit, onlyExisting);
  list.SetInt(kLineWidthPresetDataID, -1, onlyExisting);
  if (lineStyle <= 0) return;
  const int32_t pen = v[kPenFlagsSlot];
  list.SetInt(kLineColorDataID, v[kLineColorSlot], onlyExisting);
  list.SetFloat(kLineWidthDataID, std::bit_cast<float>(v[kLineWidthSlot]), onlyExisting);
  list.SetInt(kLineJoinDataID, (pen & kJoinMask) >> kJoinShift, onlyExisting);
  list.SetInt(kStartCapDataID, ((pen & kStartCapMask) >> kStartCapShift) | kCatalogueRefBit, onlyExisting);
  list.SetInt(kEndCapDataID, ((pen & kEndCapMask) >> kEndCapShift) | kCatalogueRefBit, onlyExisting);
  list.SetBool(kPenFlag0DataID, (pen & 1) != 0, onlyExisting);
  list.SetBool(kPenFlag1DataID, (pen & 2) != 0, onlyExisting);
}

std::unique_ptr<TData> TFillStyle::GetDataItem(int32_t id) const {
  switch (id) {
    case kOpacityDataID:
      return std::make_unique<TDataInt>(id, 255 - GetTransparency());
    case kFillRefDataID:
      return std::make_unique<TDataInt>(id, GetFillRef());
    case kLineStyleDataID:
      return std::make_unique<TDataInt>(id, GetLineStyle());
    case kLineColorDataID:
      return std::make_unique<TDataInt>(id, GetLineColor());
    case kLineWidthDataID:
      return std::make_unique<TDataFloat>(id, GetLineWidth());
    case kLineJoinDataID:
      return std::make_unique<TDataInt>(id, GetLineJoin());
    case kStartCapDataID:
      return std::make_unique<TDataInt>(id, GetStartCap());
    case kEndCapDataID:
      return std::make_unique<TDataInt>(id, GetEndCap());
    case kLineModeDataID:
      return std::make_unique<TDataBool>(id, GetLineMode());
    case kPenFlag0DataID:
      return std::make_unique<TDataBool>(id, GetPenFlag0());
    case kPenFlag1DataID:
      return std::make_unique<TDataBool>(id, GetPenFlag1());
    case kFillFlag5DataID:
      return std::make_unique<TDataBool>(id, GetFillFlag5());
    default:
      return nullptr;
  }
}

bool TFillStyle::ApplyDataItem(const TData* item) {
  if (!item) return false;
  switch (item->ID) {
    case kLineStyleDataID:
    case kLineWidthDataID:
    case kLineJoinDataID:
    case kStartCapDataID:
    case kEndCapDataID:
      FreeOutline();
      break;
    default:
      break;
  }
  const TLineKey before = LineKey();
  bool handled = false;
  if (item->ID == kFillKindDataID) {
    int32_t kind = 0;
    int32_t ref = 0;
    handled = item->GetInt(kind);
    if (handled && kind != GetFillKind() && ShapeFillRefOfKind(kind, ref)) {
      SetInt(kFillRefSlot, ref);
      if (kind == fkGradient) SetFillMatrix(kNewGradientMatrix);
    }
  } else {
    handled = ApplyFillPartItem(*item) || ApplyLineItem(*item);
  }
  // Whatever changed the line, the outline no longer shows it.
  if (LineKey() != before) FreeOutline();
  return handled;
}

bool TFillStyle::ApplyLineItem(const TData& item) {
  int32_t value = 0;
  bool on = false;
  float width = 0;
  switch (item.ID) {
    case kLineStyleDataID:
      if (!item.GetInt(value)) return false;
      SetInt(kLineStyleSlot, value & 0xFFFFFF);
      if (HasOutline() && GetLineColor() < 0) SetInt(kLineColorSlot, kDefaultLineColor);
      return true;
    case kLineColorDataID:
      if (!item.GetInt(value)) return false;
      SetInt(kLineColorSlot, value);
      if (value < 0 && HasOutline())
        SetInt(kLineStyleSlot, 0);
      else if (value >= 0 && !HasOutline())
        SetInt(kLineStyleSlot, 1);
      return true;
    case kLineWidthDataID:
      if (!ReadFloat(item, width)) return false;
      SetFloat(kLineWidthSlot, width);
      return true;
    case kLineJoinDataID:
      if (!item.GetInt(value)) return false;
      SetLineJoin(value);
      return true;
    case kStartCapDataID:
    case kEndCapDataID:
      if (!item.GetInt(value)) return false;
      if (item.ID == kStartCapDataID)
        SetStartCap(static_cast<uint8_t>(value));
      else
        SetEndCap(static_cast<uint8_t>(value));
      return true;
    case kLineModeDataID:
    case kFillFlag5DataID:
      if (!item.GetBool(on)) return false;
      SetFillFlag(item.ID == kLineModeDataID ? kLineModeBit : kFillFlag5Bit, on);
      return true;
    case kPenFlag0DataID:
    case kPenFlag1DataID:
      if (!item.GetBool(on)) return false;
      if (item.ID == kPenFlag0DataID)
        SetPenFlag0(on);
      else
        SetPenFlag1(on);
      return true;
    case kLineWidthPresetDataID:
      return ApplyWidthPreset(item);
    default:
      return false;
  }
}

// Presets 1..6 are the usual widths in points, any other value a number of
// points; the width is converted to millimetres and, in a document editor,
// scaled to the page. -666 removes the line.
bool TFillStyle::ApplyWidthPreset(const TData& item) {
  float points = 0;
  if (!ReadFloat(item, points)) return false;
  if (points == kRemoveLinePreset) {
    SetFloat(kLineWidthSlot, 0);
    SetInt(kLineStyleSlot, 0);
    SetInt(kLineColorSlot, -1);
    return true;
  }
  // A negative or unusable width is refused rather than stored.
  if (!(points >= 0) || !std::isfinite(points)) return false;
  const float preset = std::nearbyint(points);
  if (preset == points && preset >= 1 && preset <= static_cast<float>(kPresetPoints.size()))
    points = kPresetPoints[static_cast<size_t>(preset) - 1];
  float width = points * kMillimetresPerPoint;
  if (const IPageScale* scale = GlobalPageScale(); scale && width > 0) width = scale->ScaleToPage(width);
  SetFloat(kLineWidthSlot, width);
  if (GetLineStyle() == 0) SetInt(kLineStyleSlot, 1);
  if (GetLineColor() < 0) SetInt(kLineColorSlot, kDefaultLineColor);
  return true;
}

bool TFillStyle::ApplyFillData(const TData* item, int32_t& ref) {
  int32_t value = 0;
  if (!item || !item->GetInt(value)) return false;
  if (item->ID != kFillKindDataID) return ApplyFillRefItem(item->ID, value, ref);
  int32_t kindRef = 0;
  if (value != zn::GetFillKind(ref) && ShapeFillRefOfKind(value, kindRef)) ref = kindRef;
  return true;
}

}  // namespace zn
