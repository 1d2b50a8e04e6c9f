/*
 * Gathers the host's folders from the environment, the password database, the user-dirs file and
 * /proc. ReadHostFolders calls the helpers in a fixed order: the home folder comes first because
 * the defaults are built on it, and the configuration folder comes before the named folders
 * because their file lies in it. Helpers answer an empty string when they find nothing, and that
 * emptiness passes into the result without an error.
 */
#include "platform/host_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zn {
namespace {

// The size test in the loop keeps the root folder "/" from becoming empty.
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// An environment value that the XDG rules accept: set and absolute.
std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return WithoutTrailingSeparators(value);
}

std::string EnvOrDefault(const char* name, const std::string& home, const char* below) {
  std::string value = AbsoluteEnv(name);
  // Without a home no default can be built, and the value stays empty rather than becoming a path
  // such as /.config.
  if (value.empty() && !home.empty()) value = home + below;
  return value;
}

std::string HomeFolder() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  // getpwuid_r returns 0 with found null when the user has no entry, so both are tested. The
  // pw_dir text lies in buffer and is copied out by the return.
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return WithoutTrailingSeparators(found->pw_dir);
  return {};
}

std::vector<std::string> DataDirs() {
  const char* value = std::getenv("XDG_DATA_DIRS");
  const std::string list = (value != nullptr && value[0] != '\0') ? value : "/usr/local/share:/usr/share";
  std::vector<std::string> dirs;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string dir = list.substr(start, end - start);
    // Empty and relative entries are dropped: "/a/::b:/c" gives /a and /c.
    if (!dir.empty() && dir[0] == '/') dirs.push_back(WithoutTrailingSeparators(dir));
    start = end + 1;
  }
  return dirs;
}

std::string ExecutablePath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::string ReadSmallTextFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string UserDirFromText(std::string_view text, std::string_view name, const std::string& home) {
  const std::string key = "XDG_" + std::string(name) + "_DIR";
  std::string found;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // The starts_with test comes first, so substr cannot start past the end of the line.
    if (!line.starts_with(key) || line.substr(key.size(), 2) != "=\"") continue;
    line.remove_prefix(key.size() + 2);
    std::string value;
    bool closed = false;
    // Reads up to the first unescaped quote; a backslash yields the next character as it stands,
    // so \" adds a quote. Text after the closing quote is ignored.
    for (size_t i = 0; i < line.size() && !closed; ++i) {
      if (line[i] == '"')
        closed = true;
      else if (line[i] == '\\' && i + 1 < line.size())
        value += line[++i];
      else
        value += line[i];
    }
    if (!closed) continue;
    if (value == "$HOME" || value.starts_with("$HOME/")) {
      if (home.empty()) continue;
      // substr(5) cuts off $HOME: with home /home/u, "$HOME/Docs" becomes /home/u/Docs.
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      continue;
    }
    found = WithoutTrailingSeparators(value);  // the last line naming it counts, as in a shell
  }
  return found.empty() ? home : found;
}

std::string InstallPrefix(const std::string& executable) {
  if (executable.empty()) return {};
  return std::filesystem::path(executable).parent_path().parent_path().string();
}

THostFolders ReadHostFolders() {
  THostFolders folders;
  folders.Home = HomeFolder();
  folders.ConfigHome = EnvOrDefault("XDG_CONFIG_HOME", folders.Home, "/.config");
  folders.DataHome = EnvOrDefault("XDG_DATA_HOME", folders.Home, "/.local/share");
  folders.CacheHome = EnvOrDefault("XDG_CACHE_HOME", folders.Home, "/.cache");
  folders.DataDirs = DataDirs();
  // A missing file reads as empty text, which makes each named folder fall back to Home.
  const std::string userDirs =
      folders.ConfigHome.empty() ? std::string() : ReadSmallTextFile(folders.ConfigHome + "/user-dirs.dirs");
  folders.Documents = UserDirFromText(userDirs, "DOCUMENTS", folders.Home);
  folders.Pictures = UserDirFromText(userDirs, "PICTURES", folders.Home);
  folders.PublicShare = UserDirFromText(userDirs, "PUBLICSHARE", folders.Home);
  folders.Executable = ExecutablePath();
  return folders;
}

}  // namespace zn
