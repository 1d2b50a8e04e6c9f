/*
 * Creates, lists and deletes the files behind quick saves. NewWorkFile claims a free name, clears
 * leftover companions, writes the description and lists it; RemoveWorkFiles takes all of that
 * back, and RecoverableWorkFiles reads the list for a later restore. Listed names and names to be
 * deleted pass through OwnWorkFile, and deletion uses the path it returns, not the text it was
 * given.
 */
#include "app/doc_files/work_files.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/doc_files/name_list_file.h"
#include "app/doc_files/stored_names.h"
#include "document/split/project_file_ops.h"
#include "document/split/project_paths.h"
#include "document/split/project_setup.h"
#include "foundation/resources/sys_paths.h"
#include "platform/atomic_file.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

constexpr size_t kHexDigits = 16;
// Digits of the counter a name may carry (kWorkFileTries needs three).
constexpr size_t kMaxCounterDigits = 4;

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Creates FileName only when nothing has that name; false when taken or
// not creatable.
bool CreateExclusively(const std::string& fileName) {
  // Mode "x" makes fopen fail when the file exists, so testing and claiming the name are one step
  // and two running programs cannot both get it.
  std::FILE* file = std::fopen(fileName.c_str(), "wx");
  if (!file) return false;
  std::fclose(file);
  return true;
}

void RemoveIfPresent(const std::string& fileName) {
  std::error_code error;
  fs::remove(fileName, error);
}

}  // namespace

std::string MakeWorkFileName(double dateTime, int32_t counter) {
  char hex[kHexDigits + 1];
  // Zero padding keeps the pattern at 16 digits. A dateTime of 1.0 has the pattern
  // 3FF0000000000000, so counter 0 gives "$3FF00000000000000.~AutoBackup".
  std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(std::bit_cast<uint64_t>(dateTime)));
  return "$" + std::string(hex) + std::to_string(counter) + kWorkFileExtension;
}

bool IsWorkFileName(std::string_view name) {
  const std::string_view ext = kWorkFileExtension;
  // The shortest valid name has 1 + 16 + 1 + 12 = 30 characters. Testing this first keeps the
  // indexing and the length arithmetic below within the name.
  if (name.size() < 1 + kHexDigits + 1 + ext.size() || name[0] != '$' || !name.ends_with(ext)) return false;
  for (size_t i = 1; i <= kHexDigits; ++i)
    if (!IsUpperHex(name[i])) return false;
  // The hex part has a fixed width because the counter's digits follow it without a separator.
  const std::string_view counter = name.substr(1 + kHexDigits, name.size() - 1 - kHexDigits - ext.size());
  if (counter.empty() || counter.size() > kMaxCounterDigits) return false;
  for (char c : counter)
    if (!IsDigit(c)) return false;
  return true;
}

std::vector<std::string> WorkFileCompanions(const std::string& workFile) {
  const TProjectPaths paths = CompanionPaths(workFile, {});
  return {paths.BlockData, paths.BlockTable, paths.DocFile, BackupFileName(paths.DocFile)};
}

TWorkFiles::TWorkFiles(std::string folder, std::string recoveryList, std::string noRecoveryMarker)
    : recoveryList_(std::move(recoveryList)), marker_(std::move(noRecoveryMarker)) {
  // OwnWorkFile compares this text with a parent_path, which carries no trailing separator except
  // for the root, so the folder must be normalized and stripped the same way.
  if (!folder.empty()) folder_ = fs::path(folder).lexically_normal().string();
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

TWorkFiles TWorkFiles::FromSysPaths(const TSysPaths& paths) {
  return TWorkFiles(paths.GetSysPath(kWorkFolderPath), paths.GetSysPath(kRecoveryListPath),
                    paths.GetSysPath(kNoRecoveryMarkerPath));
}

std::optional<std::string> TWorkFiles::OwnWorkFile(const std::string& name) const {
  if (folder_.empty() || name.empty()) return std::nullopt;
  // Normalizing before the parent is compared resolves ".." parts, so a name that starts with the
  // work folder but climbs out of it is refused.
  const fs::path local = fs::path(LocalFileName(name)).lexically_normal();
  if (local.parent_path().string() != folder_ || !IsWorkFileName(local.filename().string())) return std::nullopt;
  return local.string();
}

std::optional<std::string> TWorkFiles::NewWorkFile(const std::string& source, double now, std::string* error) {
  if (folder_.empty()) {
    Fail(error, "The work folder is missing");
    return std::nullopt;
  }
  std::string workFile;
  for (int32_t counter = 0; counter < kWorkFileTries && workFile.empty(); ++counter) {
    const std::string candidate = folder_ + "/" + MakeWorkFileName(now, counter);
    if (CreateExclusively(candidate)) workFile = candidate;
  }
  if (workFile.empty()) {
    Fail(error, "No free work file name in " + folder_);
    return std::nullopt;
  }
  // Companions without a description belong to no work file (a crash between
  // removals): they would mix with the new project's appends.
  for (const std::string& companion : WorkFileCompanions(workFile)) RemoveIfPresent(companion);
  try {
    // Until here the description is the empty file that claimed the name. If writing fails it is
    // removed, so that no empty description stays behind.
    WriteFileAtomic(workFile, ProjectFileText(CompanionPaths(workFile, source)));
  } catch (const std::exception&) {
    RemoveIfPresent(workFile);
    Fail(error, "Cannot write the work file " + workFile);
    return std::nullopt;
  }
  // Unlisted, the work file is only not offered after a crash: the quick
  // save itself still works.
  AddToList(workFile);
  return workFile;
}

bool TWorkFiles::AddToList(const std::string& workFile) const {
  if (recoveryList_.empty()) return false;
  std::vector<std::string> names;
  ReadNameList(recoveryList_, names);
  names.push_back(workFile);
  return WriteNameList(recoveryList_, names);
}

void TWorkFiles::RemoveWorkFiles(const std::string& workFile) {
  const std::optional<std::string> own = OwnWorkFile(workFile);
  std::vector<std::string> names;
  // Unlisting comes before deleting: a crash in between leaves files that are no longer offered,
  // not an entry for a half-deleted project.
  if (!recoveryList_.empty() && ReadNameList(recoveryList_, names)) {
    const auto listed = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
      return SameStoredName(name, workFile) || (own && OwnWorkFile(name) == own);
    });
    if (listed != names.end()) {
      names.erase(listed);
      WriteNameList(recoveryList_, names);
    }
  }
  if (!own) return;
  // Companions by derivation only: a description may have been edited to
  // name another work file's companions.
  for (const std::string& companion : WorkFileCompanions(*own)) RemoveIfPresent(companion);
  // The description goes last because its existence reserves the name. Were it removed first, a
  // new work file could take the name and lose its companions to the loop above.
  RemoveIfPresent(*own);
}

bool TWorkFiles::RecoveryOff() const {
  std::error_code error;
  // If the marker cannot be examined, exists gives false and recovery stays on.
  return !marker_.empty() && fs::exists(marker_, error);
}

std::vector<std::string> TWorkFiles::ListedWorkFiles() const {
  std::vector<std::string> names, files;
  if (recoveryList_.empty() || !ReadNameList(recoveryList_, names)) return files;
  for (const std::string& name : names) {
    const std::optional<std::string> own = OwnWorkFile(name);
    std::error_code error;
    // symlink_status does not follow links, so a link with a valid work file name is left out. The
    // find drops entries that resolve to a path already taken.
    if (own && fs::is_regular_file(fs::symlink_status(*own, error)) &&
        std::find(files.begin(), files.end(), *own) == files.end())
      files.push_back(*own);
  }
  return files;
}

std::vector<std::string> TWorkFiles::RecoverableWorkFiles() const {
  return RecoveryOff() ? std::vector<std::string>() : ListedWorkFiles();
}

}  // namespace zn
