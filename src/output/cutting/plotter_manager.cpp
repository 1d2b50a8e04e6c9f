/*
 * Moves cutter definitions between the settings store and the list in memory, and builds the
 * database of emulations. Loading, saving and deleting each ask LocatePlotters for the store file
 * and key first, then open a store of their own for that one call. Store exceptions end here as
 * false plus LastError. Saving and deleting touch only the store, so UserPlotters shows the change
 * after the next LoadUserPlotters.
 */
#include "output/cutting/plotter_manager.h"

#include <optional>

#include "output/cutting/plotter_text.h"
#include "platform/host_folders.h"
#include "platform/settings_store.h"

namespace zn {

void TPlotterManager::LoadDatabase() {
  Database = std::make_unique<TPlotterDatabase>();
  Database->Clear();
  Database->AddDefaultHPGL();
  // The result is dropped on purpose: an emulations file that does not load is no error to the
  // caller, and sorting still follows.
  if (!EmulationsFile.empty()) (void)Database->LoadEmulationsFile(EmulationsFile);
  Database->SortByName();
}

// fileName and key are set only on success; on failure the reason is in LastError.
bool TPlotterManager::LocatePlotters(std::string& fileName, std::string& key) {
  const std::string home = ConfigHome.empty() ? ReadHostFolders().ConfigHome : ConfigHome;
  const std::optional<TSettingsLocation> location = LocateUserKey(home, RegistryKey + kPlottersSubkey);
  if (!location) {
    LastError = "The cutters' settings key \"" + RegistryKey + "\" names no settings file.";
    return false;
  }
  fileName = location->FileName;
  key = location->Key;
  return true;
}

bool TPlotterManager::LoadUserPlotters() {
  UserPlotters.clear();
  LastError.clear();
  std::string fileName;
  std::string key;
  if (!LocatePlotters(fileName, key)) return false;
  try {
    const TSettingsStore store(fileName);
    // No key yet means no cutters were set up, which counts as a successful load of an empty list.
    if (!store.KeyExists(key)) return true;
    for (const std::string& name : store.GetValueNames(key)) {
      // A value of another type is not a definition; it must not end the
      // list (the spooler or a hand edit may have left it).
      if (store.GetValueType(key, name) != TSettingType::stBinary) continue;
      const std::optional<std::vector<uint8_t>> bytes = store.ReadBinary(key, name);
      if (!bytes || bytes->empty()) continue;
      TUserPlotter plotter;
      const std::string text =
          StoredBytesToText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      if (!plotter.Parse(SplitTextLines(text))) continue;
      // The cutter's name is the name of the stored value, set after parsing so that it prevails
      // over anything Parse may leave there.
      plotter.Name = name;
      UserPlotters.push_back(std::move(plotter));
    }
  } catch (const ESettingsError& e) {
    // Cutters read before the exception are dropped too, so a failed load never leaves a partial
    // list.
    UserPlotters.clear();
    LastError = e.what();
    return false;
  }
  return true;
}

bool TPlotterManager::SaveUserPlotter(const TUserPlotter& plotter) {
  LastError.clear();
  if (plotter.Name.empty() || !plotter.Info || !plotter.Settings || !plotter.Emulation) {
    LastError = "A cutter needs a name, a description, settings and an emulation.";
    return false;
  }
  std::string fileName;
  std::string key;
  if (!LocatePlotters(fileName, key)) return false;
  const std::string bytes = TextToStoredBytes(JoinCrLfLines(plotter.FormatLines()));
  try {
    TSettingsStore store(fileName);
    store.WriteBinary(key, plotter.Name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  } catch (const ESettingsError& e) {
    LastError = e.what();
    return false;
  }
  return true;
}

bool TPlotterManager::DeleteUserPlotter(const std::string& name) {
  LastError.clear();
  std::string fileName;
  std::string key;
  if (!LocatePlotters(fileName, key)) return false;
  try {
    TSettingsStore store(fileName);
    // A false from the store itself leaves LastError empty, which tells it apart from a store that
    // failed.
    return store.DeleteValue(key, name);
  } catch (const ESettingsError& e) {
    LastError = e.what();
    return false;
  }
}

std::vector<std::string> TPlotterManager::GetPlotterNames() const {
  std::vector<std::string> names;
  for (const TUserPlotter& plotter : UserPlotters) names.push_back(plotter.Name);
  return names;
}

// The pointer leads into UserPlotters and is invalid once that list is reloaded or otherwise
// changed.
const TUserPlotter* TPlotterManager::FindPlotter(const std::string& name) const {
  for (const TUserPlotter& plotter : UserPlotters)
    if (plotter.Name == name) return &plotter;
  return nullptr;
}

}  // namespace zn
