/*
 * Answers which folder of this host stands for a special folder number, and prepares a private
 * folder for temporary files. The overloads without a host argument call ReadHostFolders on each
 * call and pass the result on; failure shows as an empty string.
 */
#include "platform/special_folders.h"

#include <filesystem>

namespace zn {

std::string GetSpecialFolder(const THostFolders& host, int32_t CSIDL) {
  switch (CSIDL) {
    case CSIDL_PERSONAL:
      return host.Documents;
    case CSIDL_APPDATA:
      return host.ConfigHome;
    case CSIDL_LOCAL_APPDATA:
      return host.DataHome;
    case CSIDL_COMMON_APPDATA:
      // The first entry stands for the whole list; front() on an empty list would be undefined.
      return host.DataDirs.empty() ? std::string() : host.DataDirs.front();
    case CSIDL_PROGRAM_FILES:
      return InstallPrefix(host.Executable);
    case CSIDL_MYPICTURES:
      return host.Pictures;
    case CSIDL_COMMON_DOCUMENTS:
      return host.PublicShare;
    default:
      return {};
  }
}

std::string GetSpecialFolder(int32_t CSIDL) { return GetSpecialFolder(ReadHostFolders(), CSIDL); }

std::string GetTempFolder(const THostFolders& host) {
  if (host.CacheHome.empty()) return {};
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(host.CacheHome) / kMakerFolder / "Temp";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return {};
  // The folder may already exist with wider rights, so its mode is set to owner-only on each call;
  // the parent folders keep theirs.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return {};
  return folder.string() + '/';
}

std::string GetTempFolder() { return GetTempFolder(ReadHostFolders()); }

std::string GetWindowsFolder() { return {}; }

}  // namespace zn
