#pragma once
// The system path table: every folder and file that the program reads or
// writes at a fixed place has a path ID from 1 to 52 with a key name. Paths
// are built on base folders derived once at start-up from the host's
// folders; the user may move six of them with the values "PfDir", "PdDir",
// "CFDir", "ZCDir", "AdDir" and "DocDir" of the settings key "Paths", each
// counting only when it names an existing folder.
//
// On this host (prefix = the folder above the executable's folder):
//   program, installation  <prefix>/share/zantrel, read-only
//   fonts, clip art        program + /Fonts, program + /Resources/ZClips
//   data                   $XDG_DATA_HOME/CorvaneCorp/ZantrelDemo
//   user data              data + /UserData
//   documents              the user's documents folder + /Zantrel Files
//   cache                  $XDG_CACHE_HOME/CorvaneCorp/ZantrelDemo
// The installation folder cannot be overridden and is where helper programs
// are started from, so a settings value never decides what program runs.
// What the program writes while it runs (backups, caches, the debug log,
// temporary bitmaps) goes to the user's cache folder, since the program
// folder is read-only. The folders the program writes to are created on
// first use.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_folders.h"

namespace zn {

inline constexpr int32_t kSysPathCount = 52;
// The product's per-user settings key and the section of the folder values.
inline constexpr char kProductSettingsKey[] = "Software\\CorvaneCorp\\ZantrelDemo";
inline constexpr char kPathsSection[] = "Paths";

enum class TBaseFolder : uint8_t {
  bfProgram,    // "PfDir"
  bfData,       // "PdDir"
  bfFonts,      // "CFDir"
  bfClipArt,    // "ZCDir"
  bfUserData,   // "AdDir"
  bfDocuments,  // "DocDir"
  bfCache,
  bfInstall,
};
inline constexpr size_t kBaseFolderCount = 8;

// The product's identity; the GUI definition replaces all but ProductName.
struct TProductTexts {
  std::string ProductName = "Zantrel";
  std::string FullProductName = "Zantrel Demo";
  std::string VersionWord = "Demo";
  std::string ShortCode = "ZND";
};

// Name without trailing separators when it names an existing folder, else
// empty.
std::string ExistingFolder(std::string_view name);
// Base joined with Relative (one separator between them), checked with
// ExistingFolder; empty when Base is empty.
std::string JoinExistingFolder(std::string_view base, std::string_view relative);
// ExistingFolder(Candidate), or Default when that is empty.
std::string FolderOrDefault(std::string_view defaultFolder, std::string_view candidate);

class TSysPaths {
 public:
  // Every folder missing, so every path is empty.
  TSysPaths() = default;

  // Derives the base folders for Host and applies the values of the
  // settings key "Paths" in the store below Host.ConfigHome. Never throws:
  // a missing base folder and a settings file that cannot be read are
  // recorded in Problems, and the folders derived so far stay.
  static TSysPaths Load(const THostFolders& host);

  // The base folder without trailing separator; empty when it is missing
  // (or, for a folder the program writes to, cannot be created).
  std::string GetBaseFolder(TBaseFolder base) const;
  // The path of PathID: its base folder and its relative part; folders end
  // with a separator. Empty for an ID outside 1..52 or a missing base folder,
  // never a path relative to the file-system root.
  std::string GetSysPath(int32_t PathID) const;
  // Why GetSysPath(PathID) is empty; empty when it is not.
  std::string GetSysPathError(int32_t PathID) const;
  // One message for each missing base folder and for a damaged settings file.
  const std::vector<std::string>& Problems() const { return problems_; }

  TProductTexts Product;

 private:
  std::string Resolve(int32_t pathID, std::string* error) const;
  std::string EnsureFolder(TBaseFolder base, const std::string& folder, std::string* error) const;
  void ApplySettings(const THostFolders& host);
  void NoteMissingFolders();

  std::array<std::string, kBaseFolderCount> folders_;
  std::array<std::string, kBaseFolderCount> missing_;  // the message for an empty folder
  std::vector<std::string> problems_;
};

// The process-wide path table; empty until LoadSysPaths.
TSysPaths& SysPaths();
// Loads the path table of this process's host folders (start-up).
void LoadSysPaths();
void LoadSysPaths(const THostFolders& host);
// Empties the path table (program end; tests).
void ClearSysPaths();

// The process-wide table's path of an ID (see TSysPaths::GetSysPath).
std::string GetSysPath(int32_t PathID);
// The key name of an ID; "??" and the ID in decimal outside 1..52.
std::string GetSysPathKey(int32_t PathID);
// The subfolder of the GUI data: "GuiZNX/".
std::string GetGuiFolder();

}  // namespace zn
