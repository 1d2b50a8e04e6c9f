/*
 * Picks the start-up library by trying the recorded choice, then the custom library, then the
 * default, and loads the result. Each candidate but the default must be an existing regular file.
 */
#include "resources/colour/colour_library_choice.h"

#include <filesystem>
#include <system_error>

#include "foundation/resources/sys_paths.h"
#include "platform/profile_file.h"
#include "resources/colour/colour_library.h"

namespace zn {
namespace {

bool IsFile(const std::string& name) {
  std::error_code error;
  return !name.empty() && std::filesystem::is_regular_file(name, error);
}

}  // namespace

std::string ChooseColorLibraryFile(const TSysPaths& paths, std::string* problem) {
  const std::string ini = paths.GetSysPath(kSysPathColorLibIni);
  if (!ini.empty()) {
    if (IsFile(ini)) {
      const auto chosen = ReadProfileString(ini, kColorLibIniSection, kColorLibIniKey);
      // A recorded path whose file has since gone falls through to the custom library.
      if (chosen && IsFile(*chosen)) return *chosen;
    }
    const std::string custom = (std::filesystem::path(ini).parent_path() / kCustomColorLibName).string();
    if (IsFile(custom)) {
      try {
        WriteProfileString(ini, kColorLibIniSection, kColorLibIniKey, custom);
      } catch (const std::exception& e) {
        if (problem) *problem = e.what();
      }
      return custom;
    }
  }
  // Returned without a check, since LoadFromFile treats a missing file or an empty name as an
  // empty library.
  return paths.GetSysPath(kSysPathColorLib);
}

void LoadStartupColorLibrary(TColorLib& lib, const TSysPaths& paths, std::string* problem) {
  lib.LoadFromFile(ChooseColorLibraryFile(paths, problem));
}

}  // namespace zn
