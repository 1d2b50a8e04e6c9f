/*
 * Works out the program's cache folder from the environment or the user database, and creates
 * folders level by level with owner-only rights.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace zn {
namespace {

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset, and the user database is asked instead.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  throw std::runtime_error("No home folder for the current user");
}

}  // namespace

std::filesystem::path UserCacheFolder() {
  std::filesystem::path base;
  // Relative values are invalid by the XDG rules and are ignored.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    base = xdg;
  else
    base = HomeFolder() / ".cache";
  return base / "CorvaneCorp" / "Zantrel";
}

void CreatePrivateFolder(const std::filesystem::path& folder) {
  // Ends the recursion at the first existing ancestor, or at the empty parent of a relative path;
  // existing folders keep their mode.
  if (folder.empty() || std::filesystem::is_directory(folder)) return;
  const std::filesystem::path parent = folder.parent_path();
  if (parent != folder) CreatePrivateFolder(parent);
  // EEXIST is accepted because another process may create the folder after the check, and because
  // "a/b/" has the parent "a/b", which the recursion has just made.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::filesystem::filesystem_error("Cannot create folder", folder,
                                            std::error_code(errno, std::generic_category()));
}

}  // namespace zn
