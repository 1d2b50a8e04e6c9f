#pragma once
// The output road's services in the running program: the spool and RIP
// job folders (the user's settings, else the defaults of the path table
// below the user's data folder, created on first use), the spooler
// programs (the user's settings, else the default programs beside the
// running program when installed), the process start, the message boxes
// of the application, and the previews' dimensions drawn as the document's
// dimension objects.
#include <cstdint>
#include <string>

#include "output/output_services.h"

namespace zn {

class IAppDialogs;
class ISettingsSource;
class TSysPaths;

// The user settings of the output road (page "Output"): folders and
// programs as text; empty means the default.
enum : int32_t {
  kCutSpoolFolderSetting = 300070,
  kRipJobFolderSetting = 300071,
  kCutSpoolerSetting = 300072,
  kRipSpoolerSetting = 300073,
};
// The default spooler programs in the running program's folder.
inline constexpr char kDefaultCutSpooler[] = "CutSpoolerZn3";
inline constexpr char kDefaultRipSpooler[] = "RipSpoolerZn3";

// The folder an empty folder setting (kCutSpoolFolderSetting,
// kRipJobFolderSetting) stands for: the path table's; empty for any other
// setting.
std::string DefaultOutputFolder(const TSysPaths& paths, int32_t settingID);

// The folders and programs for Paths and Settings (null: no settings);
// ProgramFolder is where the default spoolers are looked for. Messages show
// in the boxes of Dialogs (null: none shows).
TOutputServices MakeOutputServices(const TSysPaths& paths, const ISettingsSource* settings,
                                   const std::string& programFolder, IAppDialogs* dialogs);

}  // namespace zn
