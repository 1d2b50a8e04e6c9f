// The application state's reactions to its settings.
#include <algorithm>
#include <iterator>

#include "app/app_state.h"
#include "document/pages/page_list.h"
#include "document/shapes/app_draw_options.h"
#include "foundation/data/data.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// Settings whose change redraws every page of every document.
constexpr int32_t kRedrawSettings[] = {100182, 100420, 100421, 100509, 100510};
// The setting whose value the global draw option follows, and that option.
inline constexpr int32_t kPropDrawOptionSource = 100182;
inline constexpr int32_t kPropDrawOption = 100268;

const TAppSetting* FindSetting(int32_t propID) {
  for (const TAppSetting& s : AppSettingTable())
    if (s.PropID == propID && s.SettingID != 0) return &s;
  return nullptr;
}

// The view switches objects read while they draw and hit: the effect
// display and effect lock, the wireframe view and its kind.
inline constexpr int32_t kPropEffectsLocked = 100420;
inline constexpr int32_t kPropEffectsShown = 100421;
inline constexpr int32_t kPropWireframeOn = 11006;
inline constexpr int32_t kPropWireframeKind = 100524;

void PushDrawSwitches(const TAppSettings& settings) {
  TAppDrawOptions options = GetAppDrawOptions();
  options.ShowEffects = settings.Bool(kPropEffectsShown);
  options.LockEffects = settings.Bool(kPropEffectsLocked);
  options.Wireframe = settings.Bool(kPropWireframeOn);
  options.WireframeStyle = settings.Int(kPropWireframeKind);
  SetAppDrawOptions(options);
}

// Larger than any page, so that the whole of every page is redrawn.
constexpr TRect2D kWholePageArea{-100000.0f, -100000.0f, 100000.0f, 100000.0f};

void RedrawPages(TZnDocument& doc) {
  if (!doc.PageList) return;
  for (int32_t i = 0; i < doc.PageList->GetCount(); ++i) {
    TRef<IznLinkObj> page;
    if (doc.PageList->GetChild(i, page) && page) page->AddRedrawArea(kWholePageArea);
  }
}

}  // namespace

void TAppState::LoadSettings() {
  Settings.Load(WorkSpace);
  PushDrawSwitches(Settings);
  if (InvalidateProps) InvalidateProps();
}

bool TAppState::ApplySetting(const TData& value) {
  const TAppSetting* setting = FindSetting(value.ID);
  if (!setting) return false;
  switch (setting->Kind) {
    case TAppSettingKind::Int: {
      int32_t v = 0;
      if (!value.GetInt(v)) return false;
      if (v == Settings.Int(value.ID)) return true;
      Settings.SetInt(value.ID, v);
      break;
    }
    case TAppSettingKind::Bool: {
      bool v = false;
      if (!value.GetBool(v)) return false;
      if (v == Settings.Bool(value.ID)) return true;
      Settings.SetBool(value.ID, v);
      break;
    }
    case TAppSettingKind::Float: {
      float v = 0;
      if (!value.GetFloat(v)) return false;
      if (v == Settings.Float(value.ID)) return true;
      Settings.SetFloat(value.ID, v);
      break;
    }
  }
  if (value.ID == kPropUnitType && WorkSpace) WorkSpace->SetUnitType(static_cast<uint8_t>(Settings.Int(kPropUnitType)));
  if (value.ID == kPropDrawOptionSource) Settings.SetBool(kPropDrawOption, Settings.Bool(kPropDrawOptionSource));
  if (std::find(std::begin(kRedrawSettings), std::end(kRedrawSettings), value.ID) != std::end(kRedrawSettings))
    RefreshAllDocuments();
  else if (InvalidateProps)
    InvalidateProps();
  return true;
}

void TAppState::RefreshAllDocuments() {
  PushDrawSwitches(Settings);
  for (const auto& doc : documents_) RedrawPages(*doc);
  if (InvalidateProps) InvalidateProps();
}

}  // namespace zn
