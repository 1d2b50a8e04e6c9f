#pragma once
// TUserSettingsFrm: the "Edit User Settings" dialog. The pages of the
// settings on the left, the settings of the chosen page in a property
// inspector on the right; every edit takes effect in the program at once.
// "Accept" saves the settings to the user settings file and closes with OK;
// any other way of closing undoes the edits made since the dialog opened.
// Other settings files can be loaded and saved from the File menu and the
// top bar.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QListWidget;

namespace zn {

class IHelpDesk;
class IIconResources;
class TLocalPropertyInspector;
class TUserSettings;
class TUserSettingsSession;
class TWorkSpace;

inline constexpr char kUserSettingsCaption[] = "Edit User Settings";
inline constexpr char kSaveSettingsQuestion[] = "Save Changes to Settings File?";
inline constexpr char kSaveSettingsError[] = "Error Saving Settings File\r";
inline constexpr char kUserSettingsHelpLink[] = "UserSettingsDlg";

// What the dialog asks of the program; every function may be left empty
// (no file chosen, No answered, nothing shown).
struct TUserSettingsServices {
  // The user settings file "Accept" writes.
  std::string SettingsFileName;
  // A settings file to open or to save to; empty when the user cancels.
  // Current is the name chosen last.
  std::function<std::string(const std::string& current)> ChooseLoadFile;
  std::function<std::string(const std::string& current)> ChooseSaveFile;
  std::function<bool(const std::string& question)> Confirm;
  std::function<void(const std::string& text)> ShowError;
  // Where "Help" goes; null: disabled.
  IHelpDesk* Help = nullptr;
  // The pictures of the pages; null shows the page names alone.
  const IIconResources* Icons = nullptr;
  // Dresses the font of the settings' editors; unset: they keep theirs.
  std::function<void(QFont&)> EditorFont;
  // The units the settings' length editors read and write; null:
  // millimetres.
  TWorkSpace* WorkSpace = nullptr;
  // What an empty text setting stands for (the folder used when none is
  // chosen), by setting id: shown greyed, never stored. Unset: nothing.
  std::function<std::string(int32_t settingID)> EmptySettingMeaning;
  // Has the program read the settings it keeps (the unit of lengths, the
  // view switches) again: after every change in the dialog, and after the
  // dialog closed, when what Cancel undid is back. Unset: nothing.
  std::function<void()> ApplySettings;
};

class TUserSettingsFrm final : public QDialog {
 public:
  TUserSettingsFrm(TUserSettings& settings, TUserSettingsServices services, QWidget* parent = nullptr);
  ~TUserSettingsFrm() override;

  void LoadSettings();
  void SaveSettingsAs();
  void RestoreSettings();
  void FactoryDefaults();
  // Asks, saves to the user settings file and closes with OK.
  void AcceptSettings();

  TLocalPropertyInspector& Inspector() const { return *inspector_; }
  QListWidget& PageList() const { return *pages_; }
  const QLabel& Description() const { return *description_; }

 private:
  QWidget* BuildTopBar();
  void BuildMenu();
  void ShowDescriptionOf(int32_t settingID);

  TUserSettings& settings_;
  TUserSettingsServices services_;
  std::unique_ptr<TUserSettingsSession> session_;
  TLocalPropertyInspector* inspector_ = nullptr;
  QListWidget* pages_ = nullptr;
  QLabel* infoPicture_ = nullptr;
  QLabel* description_ = nullptr;
  int32_t describedID_ = 0;
  std::string lastFileName_;
};

}  // namespace zn
