#pragma once
// Reading the GUI definition: one INI file whose sections list the files
// of the GUI, each by a key "G01", "G02", ... (Count keys; a missing key or
// file is skipped; names are relative to the INI file's folder):
//
//   [GUI_ID]            ProductName: the product's display name
//   [GUI_ShortCuts]     shortcut lists ("$4053=10123")
//   [GUI_Contexts]      availability item lines
//   [GUI_ContextHelp]   context help lines
//   [GUI_Properties]    text-form stores of action texts and property items
//   [GUI_SettingProps]  text-form stores of the user settings' property items
//   [GUI_Tools]         tool stores, named by their text-form file; a
//                       packed (".bui.lz") or binary (".bui") form beside it
//                       is read instead
//
// The loader feeds each file to the tool builder through the narrow
// interface below, in the order of the sections above, then reads the user
// settings file. Store errors (EParserError, EReadError) and the builder's
// assertions end the loading with that error.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/gui_def/tool_components.h"
#include "framework/gui_def/tool_shortcuts.h"

namespace zn {

class TUserSettings;

// What the GUI definition feeds: the tool builder and the services it holds.
class IGuiDefinitionBuilder {
 public:
  virtual ~IGuiDefinitionBuilder() = default;

  virtual std::string ProductDisplayName() const = 0;
  virtual void SetProductDisplayName(const std::string& name) = 0;
  virtual TToolShortCutlist& ShortCuts() = 0;
  // The context engine's loading: item lines, its index once all are in,
  // and context help lines.
  virtual void LoadContexts(const std::vector<std::string>& lines) = 0;
  virtual void BuildContextIndex() = 0;
  virtual void LoadContextHelp(const std::vector<std::string>& lines) = 0;
  // A store of the GUI_Properties / GUI_SettingProps sections (see
  // property_store_loader.h for what a builder does with it).
  virtual void LoadPropertyStore(TToolComponentStore& store) = 0;
  virtual void LoadSettingStore(TToolComponentStore& store) = 0;
  // The user settings (null when there are none) and their file (system
  // path 50).
  virtual TUserSettings* UserSettings() = 0;
  virtual std::string UserSettingsFileName() const = 0;
  // Turns the store's components into tools.
  virtual void BuildFromStore(TToolComponentStore& store) = 0;
};

// The key of the I-th file of a section: "G" and I with at least two digits.
std::string GuiFileKey(int32_t index);

// One file a section lists: its key's index and its name joined to the
// INI file's folder.
struct TGuiFileEntry {
  int32_t Index = 0;
  std::string Path;
  friend bool operator==(const TGuiFileEntry&, const TGuiFileEntry&) = default;
};

// The files a section of IniText lists, in key order; Folder ends in a
// separator (or is empty).
std::vector<TGuiFileEntry> GuiSectionFiles(std::string_view iniText, std::string_view section,
                                           const std::string& folder);

// The lines of a text file (CR LF or LF); false, no lines, when it cannot
// be read.
bool ReadTextFileLines(const std::string& fileName, std::vector<std::string>& lines);

// Reads the GUI definition FileName into Builder.
void LoadGuiDefinition(const std::string& fileName, IGuiDefinitionBuilder& builder);

}  // namespace zn
