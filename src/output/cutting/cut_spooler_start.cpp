/*
 * Has a cut job written to disk and hands the resulting file names to an external program.
 * SendCutJob lets the maker write first, then StartCutSpooler looks up the program path in the
 * settings file and spawns it with those files as arguments. StartCutSpooler reports failure only
 * through its error string, and SendCutJob shows that text to the user.
 */
#include "output/cutting/cut_spooler_start.h"

#include <optional>

#include "foundation/resources/sys_paths.h"
#include "output/cutting/cut_maker.h"
#include "output/cutting/cut_messages.h"
#include "platform/host_folders.h"
#include "platform/program_spawn.h"
#include "platform/settings_store.h"

namespace zn {
namespace {

std::string SettingHint(const std::string& settingsFile) {
  return std::string("Set the value \"") + kCutSpoolerSetting + "\" of section [" + kProgramsSettingsKey + "] in " +
         (settingsFile.empty() ? std::string("the settings file") : settingsFile) +
         " to the full path of the cut spooler program.";
}

}  // namespace

std::string UserSettingsFileName() {
  const std::optional<TSettingsLocation> location = LocateUserKey(ReadHostFolders().ConfigHome, kProductSettingsKey);
  return location ? location->FileName : std::string();
}

bool StartCutSpooler(const std::string& settingsFile, const std::vector<std::string>& spoolFiles,
                     std::string& error) {
  std::string program;
  try {
    // An empty file name skips the store and leaves program empty, so it ends in the same "No cut
    // spooler program" message as a missing value.
    if (!settingsFile.empty())
      program = TSettingsStore(settingsFile).ReadString(kProgramsSettingsKey, kCutSpoolerSetting, "");
  } catch (const ESettingsError& e) {
    error = std::string("The cut spooler setting cannot be read: ") + e.what() + ". " + SettingHint(settingsFile);
    return false;
  }
  if (program.empty()) {
    error = "No cut spooler program is set. " + SettingHint(settingsFile);
    return false;
  }
  std::string why;
  if (!SpawnProgram(program, spoolFiles, why)) {
    error = "The cut spooler cannot be started. " + why + ". " + SettingHint(settingsFile);
    return false;
  }
  return true;
}

bool SendCutJob(TCutMaker& maker, const std::string& settingsFile) {
  if (!maker.WriteCutSpoolFiles()) return false;
  std::string error;
  if (StartCutSpooler(settingsFile, maker.WrittenFiles, error)) return true;
  // The files are already written at this point, so the message names their folder along with the
  // reason.
  CutMessages().ShowError("The cut job was saved in " + maker.SpoolFolder() + ". " + error);
  return false;
}

}  // namespace zn
