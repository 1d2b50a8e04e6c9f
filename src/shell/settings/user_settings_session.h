#pragma once
// What the user settings dialog does with the program's settings, apart
// from its window: the pages (one per top-level settings category, plus
// "All Settings"), the list of values a page shows, edits written into the
// settings at once, and the restore point that undoes them. While a session
// lives it takes the settings' edit callback; when it ends, every edit made
// since the last accepted save is undone and the callback is cleared.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/data_list.h"

namespace zn {

class TData;
class TProperty;
class TUserSettings;

inline constexpr char kAllSettingsPage[] = "All Settings";
inline constexpr int32_t kAllSettingsPageID = 0;
// The editor-type codes of colour settings and of switches.
inline constexpr int32_t kColourSettingEditor = 800;
inline constexpr int32_t kCheckBoxSettingEditor = 500;
// The top byte of a stored colour code.
inline constexpr uint32_t kColourCodeTag = 0x10000000;

struct TSettingsPage {
  std::string Name;
  int32_t ID = 0;
};

class TUserSettingsSession {
 public:
  // Takes the restore point and selects no page yet (CurrentPage -1).
  explicit TUserSettingsSession(TUserSettings& settings);
  ~TUserSettingsSession();
  TUserSettingsSession(const TUserSettingsSession&) = delete;
  TUserSettingsSession& operator=(const TUserSettingsSession&) = delete;

  // Receives every new list of values to show (the dialog's inspector).
  std::function<void(std::unique_ptr<TPublishedDatalist>)> OnShowList;

  const std::vector<TSettingsPage>& Pages() const { return pages_; }
  int32_t CurrentPage() const { return currentPage_; }
  // Shows the settings of page PageID; nothing when it is showing already.
  void SelectPage(int32_t pageID);
  // The id of the top-most ancestor of setting ID (ID itself at the top).
  int32_t PageOf(int32_t id) const;

  // An edited value from the inspector becomes the setting's value (colours
  // as colour codes, switches as 0 or 1); ignored for an unknown setting
  // and for one without a default value.
  void ApplyEdit(const TData& edited);
  // Back to the restore point, or to the defaults of every setting.
  void RestoreSettings();
  void FactoryDefaults();
  // Replaces every value with those of a settings file; false, nothing
  // changed, when the file cannot be read.
  bool LoadFile(const std::string& fileName);
  // Writes the settings to FileName, the replaced file kept as ".old"; the
  // folder is made when missing. Throws std::system_error on failure.
  void SaveFile(const std::string& fileName);
  // The current values become the restore point.
  void TakeSnapshot();

  // The picture index of a page in the page list (the focused picture is
  // the next one).
  static int32_t PageImageIndex(int32_t pageID);

 private:
  void BuildPages();
  void RestoreSnapshot();
  void RebuildList();
  TProperty* EditableSetting(int32_t id) const;

  TUserSettings& settings_;
  std::vector<TSettingsPage> pages_;
  int32_t currentPage_ = -1;
  std::vector<std::unique_ptr<TData>> snapshot_;
};

// The value stored for Edited in setting Prop: colour settings keep colour
// codes, switches are stored as the integers 0 and 1; both carry the id of
// the setting's default value. Otherwise a copy of Edited.
std::unique_ptr<TData> SettingValueOfEdit(const TProperty& prop, const TData& edited);

}  // namespace zn
