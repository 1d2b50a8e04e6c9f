#pragma once
// Work files: the split projects into which open documents are quick-saved,
// kept in the work folder, and the recovery list that names them until their
// documents are saved or closed, so that a later start can offer to restore
// what a crash left.
//
// A work file's description is named "$" + the 16 upper-case hex digits of
// the 64-bit pattern of the date-time of its creation + a counter +
// ".~AutoBackup"; its companions carry the same name with the extensions of
// the split project and its doc-file backup. The recovery list and the
// descriptions are files anyone can edit, and the names in them are later
// read, rewritten and deleted: so a name counts only when it is a plain file
// directly in the work folder whose name has that form, and companions are
// always derived from the name, never taken from the list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

class TSysPaths;

// System paths: the work folder, the recovery list and the marker file that
// switches recovery off.
inline constexpr int32_t kWorkFolderPath = 4;
inline constexpr int32_t kRecoveryListPath = 42;
inline constexpr int32_t kNoRecoveryMarkerPath = 46;

inline constexpr char kWorkFileExtension[] = ".~AutoBackup";
// Counters tried for one date-time before a new work file gives up.
inline constexpr int32_t kWorkFileTries = 1000;

// "$" + hex pattern of DateTime + Counter + ".~AutoBackup" (no folder).
std::string MakeWorkFileName(double dateTime, int32_t counter);
// Name (without folder) has the form MakeWorkFileName gives.
bool IsWorkFileName(std::string_view name);
// The description's companions: block data, block table, doc file and
// doc-file backup, beside it.
std::vector<std::string> WorkFileCompanions(const std::string& workFile);

class TWorkFiles {
 public:
  // Folder is the work folder (with or without trailing separator); an empty
  // folder accepts no work file.
  TWorkFiles(std::string folder, std::string recoveryList, std::string noRecoveryMarker);
  static TWorkFiles FromSysPaths(const TSysPaths& paths);

  const std::string& Folder() const { return folder_; }
  // Name (a listed or stored name) maps to a work file of the work folder;
  // the local path, or nothing.
  std::optional<std::string> OwnWorkFile(const std::string& name) const;

  // Creates a new description for a document of Source (empty for a new
  // document) under a name no other work file has, lists it for recovery
  // and returns its full name. The description is created exclusively: an
  // existing work file is never replaced or deleted. Nothing, with Error,
  // when no free name is found or a file cannot be written.
  std::optional<std::string> NewWorkFile(const std::string& source, double now, std::string* error = nullptr);
  // Unlists the work file and deletes its description and companions; a
  // name that is no work file of the folder is only unlisted.
  void RemoveWorkFiles(const std::string& workFile);

  // The recovery marker exists: nothing is offered or restored.
  bool RecoveryOff() const;
  // The listed work files that exist (own names only, in list order).
  std::vector<std::string> ListedWorkFiles() const;
  // ListedWorkFiles, or none while the marker exists.
  std::vector<std::string> RecoverableWorkFiles() const;

 private:
  bool AddToList(const std::string& workFile) const;

  std::string folder_;
  std::string recoveryList_;
  std::string marker_;
};

}  // namespace zn
