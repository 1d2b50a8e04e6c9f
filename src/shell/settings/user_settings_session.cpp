/*
 * Does the data work of the settings dialog on the property registry, without touching a widget.
 * ApplyEdit, reached through the settings' edit callback, converts an edited value to its stored
 * form and sets it on the property; like loading, restoring and resetting, it ends in RebuildList,
 * which hands a fresh list to OnShowList. Listed values and the snapshot are copies, so changing
 * them leaves the stored values alone. The snapshot holds only values that were set explicitly,
 * since a property without one shows its default.
 */
#include "shell/settings/user_settings_session.h"

#include <filesystem>
#include <unordered_set>

#include "foundation/data/data_values.h"
#include "framework/properties/prop_constants.h"
#include "framework/settings/user_settings.h"

namespace zn {
namespace {

// Both conditions are needed: a property with the gpaMaster flag below a parent gets no page of
// its own.
bool IsSettingsCategory(const TProperty& prop) { return (prop.Attributes & gpaMaster) != 0 && prop.ParentID == 0; }

// Switches are stored as integers; their check box shows a Boolean.
std::unique_ptr<TData> ShownValue(const TProperty& prop, const TData& value) {
  const auto* number = dynamic_cast<const TDataInt*>(&value);
  // Only the low byte decides: 1 and 255 show as checked, 0 and 256 as unchecked.
  if (number && (prop.EditorID == kCheckBoxSettingEditor || prop.PropType == ptBoolean))
    return std::make_unique<TDataBool>(value.ID, (number->Value & 0xFF) != 0);
  return value.Clone();
}

}  // namespace

std::unique_ptr<TData> SettingValueOfEdit(const TProperty& prop, const TData& edited) {
  const int32_t id = prop.DefaultValue ? prop.DefaultValue->ID : edited.ID;
  // The top byte is replaced by the tag: 0x00FF8000 is stored as 0x10FF8000. Masking is done
  // unsigned to keep the sign bit out of it.
  if (const auto* number = dynamic_cast<const TDataInt*>(&edited); number && prop.EditorID == kColourSettingEditor)
    return std::make_unique<TDataInt>(
        id, static_cast<int32_t>((static_cast<uint32_t>(number->Value) & 0x00FFFFFFu) | kColourCodeTag));
  if (const auto* flag = dynamic_cast<const TDataBool*>(&edited)) return std::make_unique<TDataInt>(id, flag->Value ? 1 : 0);
  return edited.Clone();
}

TUserSettingsSession::TUserSettingsSession(TUserSettings& settings) : settings_(settings) {
  // The callback holds this, so the destructor has to clear it before the session is gone.
  settings_.OnEditValueChanged = [this](const TData& edited) { ApplyEdit(edited); };
  BuildPages();
  TakeSnapshot();
}

TUserSettingsSession::~TUserSettingsSession() {
  // Puts the values back without RebuildList, so no list is sent to a window that is closing.
  RestoreSnapshot();
  settings_.OnEditValueChanged = nullptr;
  settings_.OnGetEditValues = nullptr;
}

void TUserSettingsSession::BuildPages() {
  pages_ = {{kAllSettingsPage, kAllSettingsPageID}};
  const TPropRegistry& registry = settings_.Registry();
  for (int32_t i = 0; i < registry.GetPropCount(); ++i)
    if (const TProperty* prop = registry.GetPropByIndex(i); IsSettingsCategory(*prop))
      pages_.push_back({prop->Caption, prop->ID});
}

// Climbs from parent to parent: for setting 3 under 2 under the top-level 1 it visits 3, 2, 1 and
// returns 1. An unknown id, or a parent that is not registered, ends the climb at the last id
// reached.
int32_t TUserSettingsSession::PageOf(int32_t id) const {
  // A damaged definition may chain parents into a loop: stop where it repeats.
  std::unordered_set<int32_t> seen;
  int32_t page = id;
  while (seen.insert(page).second) {
    const TProperty* prop = settings_.Registry().FindProp(page);
    if (!prop || prop->ParentID == 0 || !settings_.Registry().FindProp(prop->ParentID)) break;
    page = prop->ParentID;
  }
  return page;
}

void TUserSettingsSession::SelectPage(int32_t pageID) {
  if (pageID == currentPage_) return;
  currentPage_ = pageID;
  const TPropRegistry& registry = settings_.Registry();
  // Leaves the chosen category expanded and collapses the others before the list goes out, so the
  // receiver of OnShowList finds the flags already set.
  for (int32_t i = 0; i < registry.GetPropCount(); ++i)
    if (TProperty* prop = registry.GetPropByIndex(i); IsSettingsCategory(*prop)) prop->Expanded = prop->ID == pageID;
  RebuildList();
}

void TUserSettingsSession::RebuildList() {
  auto list = std::make_unique<TPublishedDatalist>();
  const TPropRegistry& registry = settings_.Registry();
  for (int32_t i = 0; i < registry.GetPropCount(); ++i) {
    const TProperty* prop = registry.GetPropByIndex(i);
    // A value that was set wins over the default; a property with neither gets no row.
    const TData* value = prop->Value ? prop->Value.get() : prop->DefaultValue.get();
    if (!value || (currentPage_ != kAllSettingsPageID && PageOf(prop->ID) != currentPage_)) continue;
    list->Add(ShownValue(*prop, *value));
  }
  if (OnShowList) OnShowList(std::move(list));
}

TProperty* TUserSettingsSession::EditableSetting(int32_t id) const {
  TProperty* prop = settings_.Registry().FindProp(id);
  return prop && prop->DefaultValue ? prop : nullptr;
}

void TUserSettingsSession::ApplyEdit(const TData& edited) {
  TProperty* prop = EditableSetting(edited.ID);
  if (!prop) return;
  prop->SetValue(SettingValueOfEdit(*prop, edited));
  RebuildList();
}

void TUserSettingsSession::TakeSnapshot() {
  snapshot_.clear();
  const TPropRegistry& registry = settings_.Registry();
  for (int32_t i = 0; i < registry.GetPropCount(); ++i)
    if (const TProperty* prop = registry.GetPropByIndex(i); prop->Value) snapshot_.push_back(prop->Value->Clone());
}

void TUserSettingsSession::RestoreSnapshot() {
  // Clearing comes first because a setting that had no value at the snapshot is absent from it and
  // would otherwise keep its later edit. Clones are handed out so that the same snapshot can be
  // restored again.
  settings_.ClearValues();
  for (const auto& value : snapshot_)
    if (TProperty* prop = settings_.Registry().FindProp(value->ID)) prop->SetValue(value->Clone());
}

void TUserSettingsSession::RestoreSettings() {
  RestoreSnapshot();
  RebuildList();
}

void TUserSettingsSession::FactoryDefaults() {
  settings_.ClearValues();
  RebuildList();
}

bool TUserSettingsSession::LoadFile(const std::string& fileName) {
  if (!settings_.ReplaceFromFile(fileName)) return false;
  RebuildList();
  return true;
}

void TUserSettingsSession::SaveFile(const std::string& fileName) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  // A bare file name has no parent path, so there is no folder to make. An error in making one is
  // dropped here, and reporting is left to SaveToFile.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  settings_.SaveToFile(fileName);
}

int32_t TUserSettingsSession::PageImageIndex(int32_t pageID) {
  // The indices are even because each page uses two pictures, the second for the focused cell:
  // page 310013 takes 12 and 13. Categories not listed share 10 and 11.
  switch (pageID) {
    case kAllSettingsPageID:
      return 0;
    case 310012:
      return 2;
    case 310013:
      return 12;
    case 310014:
      return 6;
    case 310015:
      return 8;
    default:
      return 10;
  }
}

}  // namespace zn
