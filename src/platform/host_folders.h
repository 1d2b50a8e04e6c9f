#pragma once
// Where this user's files and the installed program live on this host: the
// XDG base directories, the user's named folders (documents, pictures) and
// the running executable. Everything that derives folders takes these as a
// value, so tests can point every one of them at temporary folders.
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// The maker's folder below the per-user XDG folders.
inline constexpr char kMakerFolder[] = "CorvaneCorp";

// Paths are absolute, UTF-8, '/'-separated and without a trailing separator.
// An empty entry means the host could not tell.
struct THostFolders {
  std::string Home;
  std::string ConfigHome;             // settings ($XDG_CONFIG_HOME)
  std::string DataHome;               // data the user's programs write ($XDG_DATA_HOME)
  std::string CacheHome;              // data that may be thrown away ($XDG_CACHE_HOME)
  std::vector<std::string> DataDirs;  // shared, read-only data ($XDG_DATA_DIRS)
  std::string Documents;              // the user's documents folder
  std::string Pictures;               // the user's pictures folder
  std::string PublicShare;            // the folder shared with other users
  std::string Executable;             // the running program file
};

// The folders of this process: $HOME (or the password database), the XDG
// variables with their standard defaults (relative values are ignored, as
// the XDG rules demand), the user's named folders from
// ConfigHome/user-dirs.dirs and the executable from /proc/self/exe.
THostFolders ReadHostFolders();

// Named folder Name ("DOCUMENTS", "PICTURES", "PUBLICSHARE") of the user-dirs
// file text: "$HOME/..." or an absolute path; Home when the file does not
// name it.
std::string UserDirFromText(std::string_view text, std::string_view name, const std::string& home);

// The installation prefix of an executable: the folder above the one that
// holds it ("/usr/bin/zantrel" -> "/usr"). Empty for an empty path.
std::string InstallPrefix(const std::string& executable);

}  // namespace zn
