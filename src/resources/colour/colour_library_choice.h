#pragma once
// Which colour library the program loads at start-up. The user's choice
// lives in the INI file "ColorLibs/CurrLib.ini" of the user data folder,
// section "Info", key "CurrentLib" (the full path of a ".ColLib" file).
// Without a usable choice the user's "CustomLibrary.ColLib" beside that INI
// file is taken and recorded as the choice; without that, the program's
// default library "_ColLib.dat".
#include <string>

namespace zn {

class TColorLib;
class TSysPaths;

inline constexpr char kColorLibIniSection[] = "Info";
inline constexpr char kColorLibIniKey[] = "CurrentLib";
inline constexpr char kCustomColorLibName[] = "CustomLibrary.ColLib";
// System path IDs of the default library and of the choice's INI file.
inline constexpr int32_t kSysPathColorLib = 35;
inline constexpr int32_t kSysPathColorLibIni = 49;

// The library file to load (empty when not even the default library's folder
// is known). When recording the custom library as the choice fails, the
// reason goes to Problem (when given) and the custom library is still taken.
std::string ChooseColorLibraryFile(const TSysPaths& paths, std::string* problem = nullptr);
// Loads the chosen library into Lib (which selects its first palette).
void LoadStartupColorLibrary(TColorLib& lib, const TSysPaths& paths, std::string* problem = nullptr);

}  // namespace zn
