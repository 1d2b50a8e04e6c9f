/*
 * Resolves the user's output settings against the path table and the program's folder into one
 * TOutputServices value. MakeOutputServices reads the settings at the moment it is called, so a
 * setting changed later shows up in the next call's result and not in one already handed out.
 * Folders and programs follow the same rule: a chosen text wins, an empty one means the default.
 * The path table's folders are passed on as they come.
 */
#include "shell/shell_output_services.h"

#include <filesystem>
#include <system_error>

#include "app/app_dialogs.h"
#include "foundation/resources/sys_paths.h"
#include "framework/settings/settings_readers.h"
#include "platform/program_spawn.h"
#include "shell/dialogs/preview_dimension_drawer.h"

namespace zn {
namespace {

// Keys into the path table, a different number range from the setting IDs that DefaultOutputFolder
// maps to them.
enum : int32_t {
  kCutSpoolPathID = 17,
  kRipDriversPathID = 20,
  kRipJobsPathID = 21,
  kCmykTablePathID = 40,
};

// Without a settings source the result is empty, which ChosenFolder and ChosenProgram both read as
// "use the default".
std::string Setting(const ISettingsSource* settings, int32_t id) {
  std::string value;
  if (settings) settings->ReadStringSetting(id, value);
  return value;
}

// The folder the user chose (created when missing) with a trailing
// separator; else the path table's.
std::string ChosenFolder(const std::string& chosen, const std::string& byDefault) {
  // The error_code overloads keep file system failures from throwing. The result of the creation
  // is ignored because the is_directory test decides: "/spool/cut" comes back as "/spool/cut/",
  // while a path that names a plain file falls back to the default.
  if (chosen.empty()) return byDefault;
  std::error_code error;
  std::filesystem::create_directories(chosen, error);
  if (!std::filesystem::is_directory(chosen, error)) return byDefault;
  return chosen.back() == '/' ? chosen : chosen + '/';
}

// The program the user chose, else the default one when it is installed.
std::string ChosenProgram(const std::string& chosen, const std::string& programFolder, const char* defaultName) {
  // A chosen program is returned without a look at the disk. The installed test applies to the
  // default program, and an empty result means there is no spooler.
  if (!chosen.empty()) return chosen;
  // Joining an empty folder with the name would give a relative path, which would be looked up in
  // the current directory.
  if (programFolder.empty()) return {};
  const std::filesystem::path program = std::filesystem::path(programFolder) / defaultName;
  std::error_code error;
  return std::filesystem::is_regular_file(program, error) ? program.string() : std::string();
}

TMsgKind MessageKind(TOutputMessageKind kind) {
  switch (kind) {
    case TOutputMessageKind::Information: return TMsgKind::Information;
    case TOutputMessageKind::Warning: return TMsgKind::Warning;
    case TOutputMessageKind::Error: return TMsgKind::Error;
  }
  // Reached when the value is none of the enumerators; such a message is shown as an error.
  return TMsgKind::Error;
}

}  // namespace

std::string DefaultOutputFolder(const TSysPaths& paths, int32_t settingID) {
  switch (settingID) {
    case kCutSpoolFolderSetting: return paths.GetSysPath(kCutSpoolPathID);
    case kRipJobFolderSetting: return paths.GetSysPath(kRipJobsPathID);
    default: return {};
  }
}

TOutputServices MakeOutputServices(const TSysPaths& paths, const ISettingsSource* settings,
                                   const std::string& programFolder, IAppDialogs* dialogs) {
  TOutputServices services;
  for (const auto& [setting, folder] : {std::pair{kCutSpoolFolderSetting, &services.Folders.CutSpool},
                                        std::pair{kRipJobFolderSetting, &services.Folders.RipJobs}})
    *folder = ChosenFolder(Setting(settings, setting), DefaultOutputFolder(paths, setting));
  services.Folders.RipDrivers = paths.GetSysPath(kRipDriversPathID);
  services.Folders.CmykTable = paths.GetSysPath(kCmykTablePathID);
  if (const std::string documents = paths.GetBaseFolder(TBaseFolder::bfDocuments); !documents.empty())
    services.Folders.CutJobs = documents + '/';
  services.CutSpooler = ChosenProgram(Setting(settings, kCutSpoolerSetting), programFolder, kDefaultCutSpooler);
  services.RipSpooler = ChosenProgram(Setting(settings, kRipSpoolerSetting), programFolder, kDefaultRipSpooler);
  services.StartProgram = &SpawnProgram;
  // The lambda keeps the bare pointer, so a non-null Dialogs has to outlive the returned services
  // and their copies.
  services.ShowMessage = [dialogs](const std::string& text, TOutputMessageKind kind) {
    ShowMessage(dialogs, text, MessageKind(kind));
  };
  services.Dimensions = std::make_shared<TPreviewDimensionDrawer>();
  return services;
}

}  // namespace zn
