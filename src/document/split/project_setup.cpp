/*
 * Writes the project file that ties a document to its split-save companions, and removes the whole
 * set again. StartProject derives the companion names from the project file's own name and stores
 * them together with the source document. EndProject reads those names back from the stored file,
 * so it deletes that file only after the companions.
 */
#include "document/split/project_setup.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "document/split/project_file_ops.h"
#include "platform/atomic_file.h"

namespace zn {

namespace fs = std::filesystem;

TProjectPaths CompanionPaths(const std::string& projectFile, const std::string& source) {
  const fs::path project(projectFile);
  // Works on a copy because replace_extension changes the path in place. It swaps only the last
  // extension, so "a.b.c" keeps "a.b".
  const auto named = [&](std::string_view extension) {
    return fs::path(project).replace_extension(fs::path(std::string(extension))).string();
  };
  return {source, named(kExtBlockData), named(kExtBlockTable), named(kExtDocFile)};
}

bool StartProject(TZnDocument& doc, const std::string& projectFile) {
  try {
    WriteFileAtomic(projectFile, ProjectFileText(CompanionPaths(projectFile, doc.FileName)));
  } catch (const std::exception&) {
    // Includes a source name that cannot stand in a project file.
    return false;
  }
  doc.ProjectFileName = projectFile;
  return true;
}

namespace {

// Temporary files a doc-file write left behind when the program ended in
// the middle of it: the doc file's name, ".tmp", then digits and dashes.
void RemoveStrayTempFiles(const std::string& docFile, IProjectFileOps& files) {
  const fs::path doc(docFile);
  const std::string prefix = doc.filename().string() + ".tmp";
  std::error_code ec;
  // A folder that cannot be opened yields an end iterator, so nothing is removed.
  for (const fs::directory_entry& entry : fs::directory_iterator(doc.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    // Something must follow ".tmp", and only digits and dashes: with doc file "d", "d.tmp12-3"
    // goes while "d.tmp" and "d.tmpl" stay.
    if (name.size() > prefix.size() && name.starts_with(prefix) &&
        name.find_first_not_of("0123456789-", prefix.size()) == std::string::npos)
      files.Remove(entry.path().string());
  }
}

}  // namespace

bool EndProject(const std::string& projectFile, TZnDocument* doc) {
  std::string error;
  if (const std::optional<TProjectPaths> paths = ReadProjectPaths(projectFile, error)) {
    IProjectFileOps& files = HostProjectFiles();
    for (const std::string& name : {paths->BlockData, paths->BlockTable, paths->DocFile})
      if (!name.empty()) files.Remove(name);
    if (!paths->DocFile.empty()) {
      files.Remove(BackupFileName(paths->DocFile));
      RemoveStrayTempFiles(paths->DocFile, files);
    }
  }
  if (doc && doc->ProjectFileName == projectFile) doc->ProjectFileName.clear();
  std::error_code ec;
  fs::remove(projectFile, ec);
  // Judged by whether the file is still there, so one that was already missing counts as success.
  return !fs::exists(fs::symlink_status(projectFile, ec));
}

}  // namespace zn
