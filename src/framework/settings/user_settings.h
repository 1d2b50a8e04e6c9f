#pragma once
// The user settings: properties in the 300000 range whose definitions and
// defaults come from the GUI definition and whose values the user sets in
// the settings dialog. They live in a property registry of their own, are
// kept in a text file of "$XXXXXXXX=value" lines and answer the settings
// readers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/commands/tool_interface.h"
#include "foundation/data/data_list.h"
#include "framework/properties/prop_registry.h"
#include "framework/settings/settings_readers.h"

namespace zn {

inline constexpr int32_t kDefaultPageWidthSetting = 300001;
inline constexpr int32_t kDefaultPageHeightSetting = 300002;
inline constexpr int32_t kDefaultFontSetting = 300016;
// The system path id of the user settings file.
inline constexpr int32_t kUserSettingsPathID = 50;

// The installed fonts as the default-font setting needs them.
class IFontDirectory {
 public:
  virtual ~IFontDirectory() = default;
  // The face name of font FontID; empty when unknown.
  virtual std::string FaceNameOfFont(int32_t fontID) const = 0;
  // The id of the font named FaceName; none when no installed font has it.
  virtual std::optional<int32_t> FontIdOfFace(const std::string& faceName) const = 0;
};

class TUserSettings final : public ISettingsSource {
 public:
  // Told the value an editor of a setting produced.
  using TEditValueChanged = std::function<void(const TData& edited)>;
  using TGetEditValues = std::function<TDataList*()>;

  // Readers, Fonts, Icons and Units (the units of the sizes shown) are
  // borrowed and may be null; the readers answer from this object until it
  // is destroyed.
  explicit TUserSettings(TSettingsReaders* readers = nullptr, const IFontDirectory* fonts = nullptr,
                         const IIconResources* icons = nullptr, const TWorkSpace* units = nullptr);
  ~TUserSettings() override;
  TUserSettings(const TUserSettings&) = delete;
  TUserSettings& operator=(const TUserSettings&) = delete;

  TPropRegistry& Registry() { return registry_; }
  const TPropRegistry& Registry() const { return registry_; }

  TEditValueChanged OnEditValueChanged;
  TGetEditValues OnGetEditValues;
  // The relays the settings dialog's editors call.
  TDataList* GetEditValues() const { return OnGetEditValues ? OnGetEditValues() : nullptr; }
  void EditValueChanged(const TData& edited) const {
    if (OnEditValueChanged) OnEditValueChanged(edited);
  }
  // The submit handler for the editors of this registry: a command's value
  // goes to EditValueChanged. It stays valid while this object lives, so
  // editors may be registered once and outlive any dialog.
  void SubmitEdit(IUserCmd* cmd, TCmdContext context);

  void InstallReaders();
  void RemoveReaders();

  // Reads the settings text; unreadable lines are skipped.
  void ParseUserSettings(const std::vector<std::string>& lines);
  std::vector<std::string> FormatUserSettings();
  // Every setting falls back to its default.
  void ClearValues();
  std::string GetDefaultFontName() const;
  void ApplyDefaultFont();
  const std::string& FontName() const { return fontName_; }

  // The settings file: a missing or unreadable file reads as empty text.
  // Saving replaces the file atomically and then keeps the previous file as
  // FileName + ".old"; throws std::system_error when the file cannot be
  // written (the file and its ".old" copy are then untouched).
  void LoadFromFile(const std::string& fileName);
  // Every value cleared, then the file read in; false, nothing changed,
  // when the file cannot be read.
  bool ReplaceFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);

  bool ReadIntSetting(int32_t id, int32_t& value) const override;
  bool ReadBoolSetting(int32_t id, bool& value) const override;
  bool ReadFloatSetting(int32_t id, float& value) const override;
  bool ReadStringSetting(int32_t id, std::string& value) const override;

 private:
  const TData* EffectiveValue(int32_t id) const;
  // The document model's default-property readers.
  void DefPropReadInt(int32_t id, int32_t& value) const { ReadIntSetting(id, value); }
  void DefPropReadBool(int32_t id, bool& value) const { ReadBoolSetting(id, value); }
  void DefPropReadFloat(int32_t id, float& value) const { ReadFloatSetting(id, value); }
  void ParseSettingLine(const std::string& line);

  TPropRegistry registry_;
  TSettingsReaders* readers_;
  const IFontDirectory* fonts_;
  std::string fontName_;
};

// The text of a setting's value as the settings file keeps it: floats with
// "." whatever the locale.
std::string SettingValueText(const TData& value);

}  // namespace zn
