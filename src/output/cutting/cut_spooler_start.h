#pragma once
// Handing a written cut job to the cut spooler, the separate program that
// drives the plotter. Its absolute path is the value "CutSpooler" of the
// settings key "Programs" in the per-user settings store; it is started
// with an argument vector: the spool files of the job, one argument each.
// When no program is set or it cannot start, the job's files stay in the
// spool folder (the spooler takes them up when it next runs) and the user
// is told which setting to fill in.
#include <string>
#include <vector>

namespace zn {

class TCutMaker;

inline constexpr char kProgramsSettingsKey[] = "Programs";
inline constexpr char kCutSpoolerSetting[] = "CutSpooler";

// The per-user settings store file of this host; empty when the host has
// no configuration folder.
std::string UserSettingsFileName();

// Starts the program configured in SettingsFile with SpoolFiles as its
// arguments. False with Error (naming the setting to fill in) otherwise.
bool StartCutSpooler(const std::string& settingsFile, const std::vector<std::string>& spoolFiles,
                     std::string& error);

// The cut command's work: writes the maker's spool files and starts the
// spooler on them. False, with the reason shown through CutMessages(), when
// nothing was written or the spooler did not start.
bool SendCutJob(TCutMaker& maker, const std::string& settingsFile);

}  // namespace zn
