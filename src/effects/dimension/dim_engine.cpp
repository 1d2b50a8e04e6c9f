/*
 * Holds the drawing settings of dimensions and guides and keeps them in step with a property list.
 * The constructor fills one shared settings object from the user settings, PublishSettings writes
 * it out as properties, and HandleChange takes a property back into the same object and then asks
 * the host to refresh. The joined switch is worked out only while publishing, so it follows a
 * change of a single switch at the next publish. Both host callbacks may be left empty.
 */
#include "effects/dimension/dim_engine.h"

#include "document/def_props.h"
#include "foundation/data/data_list.h"

namespace zn {
namespace {

// User settings the engine starts from.
enum : int32_t {
  kSetShowGuides = 0,
  kSetFont = 300022,
  kSetTextSize = 300023,
  kSetEndCap = 300024,
  kSetLineWidth = 300025,
  kSetLineColor = 300026,
  kSetGuideColor = 300027,
  kSetGuideStyle = 300028,
  kSetTextColor = 300029,
  kSetSwitch45 = 300045,
  kSetLockGuides = 300046,
  kSetSwitch49 = 300049,
  kSetSwitch50 = 300050,
};
// The other properties' item that joins the three switches into one.
constexpr int32_t kPropSwitchesJoin = 1220;
// Colours are published in the colour-reference form.
constexpr uint32_t kColorRefTag = 0x10000000;

// The alpha byte is dropped and replaced by the tag: 0xFFFF0000 becomes 0x10FF0000.
uint32_t AsColorRef(uint32_t color) { return (color & 0xFFFFFF) | kColorRefTag; }

// The field's present colour goes in as the starting value, so it stands if the read leaves it
// alone; the tag is put on in either case.
void ReadColor(int32_t id, uint32_t& color) {
  int32_t value = static_cast<int32_t>(color);
  DefPropReadInt(id, value);
  color = AsColorRef(static_cast<uint32_t>(value));
}

}  // namespace

// GuideMode, ShowDimensions and AllSwitches are not read here and keep the defaults of
// TDimSettings until a change or a publish sets them.
TDimActionEngine::TDimActionEngine(TDimEngineHost host) : host_(std::move(host)) {
  TDimSettings& s = *settings_;
  s.ShowGuides = DefPropBool(kSetShowGuides, true);
  s.Switch45 = DefPropBool(kSetSwitch45, true);
  s.Switch49 = DefPropBool(kSetSwitch49, true);
  s.Switch50 = DefPropBool(kSetSwitch50, true);
  DefPropReadInt(kSetFont, s.FontIndex);
  DefPropReadInt(kSetEndCap, s.EndCap);
  DefPropReadInt(kSetGuideStyle, s.GuideStyle);
  ReadColor(kSetLineColor, s.LineColor);
  ReadColor(kSetGuideColor, s.GuideColor);
  ReadColor(kSetTextColor, s.TextColor);
  DefPropReadFloat(kSetTextSize, s.TextSize);
  DefPropReadFloat(kSetLineWidth, s.LineWidth);
  DefPropReadBool(kSetLockGuides, s.LockGuides);
}

// Without the callback or an active document the list stays untouched and AllSwitches is not
// brought up to date either.
void TDimActionEngine::PublishSettings(TDataList& list, int32_t flags) {
  if (!host_.HasActiveDocument || !host_.HasActiveDocument()) return;
  const bool only = flags != 0;
  const TDimSettings& s = *settings_;
  list.SetInt(kPropAutoDimension, 0, false);
  list.SetBool(kPropShowGuides, s.ShowGuides, only);
  list.SetBool(kPropDimSwitch45, s.Switch45, only);
  list.SetBool(kPropLockGuides, s.LockGuides, only);
  list.SetInt(kPropGuideMode, s.GuideMode, only);
  list.SetBool(kPropShowDimensions, s.ShowDimensions, only);
  list.SetInt(kPropDimFont, s.FontIndex, only);
  list.SetFloat(kPropDimTextSize, s.TextSize, only);
  // Colours are tagged again because the stored top byte depends on the source: 0x10 from the user
  // settings, 0xFF after HandleChange.
  list.SetInt(kPropDimTextColor, static_cast<int32_t>(AsColorRef(s.TextColor)), only);
  list.SetInt(kPropDimEndCap, s.EndCap, only);
  list.SetInt(kPropDimLineColor, static_cast<int32_t>(AsColorRef(s.LineColor)), only);
  list.SetFloat(kPropDimLineWidth, s.LineWidth, only);
  list.SetInt(kPropGuideColor, static_cast<int32_t>(AsColorRef(s.GuideColor)), only);
  list.SetInt(kPropGuideStyle, s.GuideStyle, only);
  // Starts as true so that a list without the joining item leaves the result to the three
  // switches. The item counts only if it is in the list by now.
  bool joined = true;
  if (const TData* join = list.Find(kPropSwitchesJoin)) join->GetBool(joined);
  settings_->AllSwitches = joined && s.Switch45 && s.Switch49 && s.Switch50;
  list.SetBool(kPropDimSwitch49, s.Switch49, only);
  list.SetBool(kPropDimSwitch50, s.Switch50, only);
  list.SetBool(kPropDimAllSwitches, settings_->AllSwitches, only);
}

// The result tells whether the id belongs to this engine, not whether something changed: storing
// an equal value still returns true, but causes no refresh.
bool TDimActionEngine::HandleChange(const TData& value) {
  TDimSettings& s = *settings_;
  int32_t number = 0;
  const bool hasNumber = value.GetInt(number);
  const auto color = [&](uint32_t& field) {
    // Makes the stored colour opaque: 0x10FF0000 becomes 0xFFFF0000. A value without a number
    // leaves the field as it was.
    if (hasNumber) field = static_cast<uint32_t>(number) | 0xFF000000u;
    return true;  // a colour always counts as changed
  };
  bool changed = false;
  switch (value.ID) {
    case kPropDimFont: changed = value.StoreInt(s.FontIndex); break;
    case kPropDimTextSize: changed = value.StoreFloat(s.TextSize); break;
    case kPropDimTextColor: changed = color(s.TextColor); break;
    case kPropDimLineWidth: changed = value.StoreFloat(s.LineWidth); break;
    case kPropDimEndCap: changed = value.StoreInt(s.EndCap); break;
    case kPropDimLineColor: changed = color(s.LineColor); break;
    // Auto Dimension is a command of the document editor, which gets it
    // before the edit window could take it for the page.
    case kPropAutoDimension: return true;
    case kPropShowDimensions: changed = value.StoreBool(s.ShowDimensions); break;
    case kPropShowGuides: changed = value.StoreBool(s.ShowGuides); break;
    case kPropDimSwitch45: changed = value.StoreBool(s.Switch45); break;
    case kPropGuideMode: changed = value.StoreInt(s.GuideMode); break;
    case kPropGuideColor: changed = color(s.GuideColor); break;
    case kPropGuideStyle: changed = value.StoreInt(s.GuideStyle); break;
    case kPropLockGuides: changed = value.StoreBool(s.LockGuides); break;
    case kPropDimSwitch49: changed = value.StoreBool(s.Switch49); break;
    case kPropDimSwitch50: changed = value.StoreBool(s.Switch50); break;
    case kPropDimAllSwitches:
      changed = value.StoreBool(s.AllSwitches);
      // The joined switch overwrites all three, so turning it off and on again does not bring back
      // an earlier mix.
      if (changed) s.Switch45 = s.Switch49 = s.Switch50 = s.AllSwitches;
      break;
    default:
      return false;
  }
  // Runs after the field is written, so the redraw already sees the new value.
  if (changed && host_.RefreshAll) host_.RefreshAll();
  return true;
}

}  // namespace zn
