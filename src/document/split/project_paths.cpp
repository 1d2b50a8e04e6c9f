/*
 * Turns the text of a project file into checked paths, and paths back into text. Parsing resolves
 * the project's folder once, completes relative names with it, tests each companion name against
 * it and then rebuilds the accepted path from that folder and the bare file name. The first
 * refused name ends the parse without a result. Composing the text makes no such tests.
 */
#include "document/split/project_paths.h"

#include <filesystem>
#include <system_error>

#include "platform/file_bytes.h"
#include "platform/profile_file.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The folder of a file, with links and "." or ".." resolved.
fs::path RealFolderOf(const fs::path& file) {
  std::error_code ec;
  fs::path folder = fs::absolute(file, ec).parent_path();
  fs::path real = fs::weakly_canonical(folder, ec);
  // On an error the folder is only tidied as text, with its links left unresolved.
  return ec ? folder.lexically_normal() : real;
}

// Name taken from the project's folder when relative.
fs::path Resolve(const std::string& name, const fs::path& folder) {
  const fs::path path(name);
  return path.is_absolute() ? path : folder / path;
}

bool IsCompanion(const fs::path& path, const fs::path& folder, std::string_view extension) {
  const fs::path fileName = path.filename();
  // The comparison is exact, so "plan.~docfile" is refused for ".~DocFile". A leading dot starts
  // no extension, so a file named just ".~DocFile" fails here too.
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.extension() != extension) return false;
  if (fileName.stem().empty()) return false;
  // Both sides must come from RealFolderOf to be comparable. "sub/../plan.~DocFile" therefore
  // passes, while a path through a link into another folder does not.
  if (RealFolderOf(path) != folder) return false;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  // A missing file is accepted, since an append or replace can create it. The status is that of
  // the name itself, so a symbolic link is refused even when it leads to a plain file.
  return !fs::exists(status) || fs::is_regular_file(status);
}

}  // namespace

std::optional<TProjectPaths> ParseProjectPaths(std::string_view text, const std::string& projectFile,
                                               std::string& error) {
  const fs::path folder = RealFolderOf(projectFile);
  TProjectPaths paths;
  const auto value = [&](std::string_view key) { return GetProfileValue(text, kProjectSection, key).value_or(""); };
  if (const std::string source = value(kKeySrcFilename); !source.empty())
    paths.SrcFilename = Resolve(source, folder).string();

  struct Companion {
    std::string_view key, extension;
    std::string* target;
  } companions[] = {{kKeyBlockData, kExtBlockData, &paths.BlockData},
                    {kKeyBlockTable, kExtBlockTable, &paths.BlockTable},
                    {kKeyDocFile, kExtDocFile, &paths.DocFile}};
  for (const Companion& c : companions) {
    const std::string name = value(c.key);
    // An absent name is no error here: saving insists on all three companions, while loading can
    // do without some.
    if (name.empty()) continue;
    const fs::path path = Resolve(name, folder);
    if (!IsCompanion(path, folder, c.extension)) {
      error = "The project file names a file that is not one of its own \"" + std::string(c.extension) +
              "\" files beside it (key " + std::string(c.key) + "): " + name;
      return std::nullopt;
    }
    *c.target = (folder / path.filename()).string();
  }
  // The error text is left untouched on success, so callers must test the result and not the text.
  return paths;
}

std::optional<TProjectPaths> ReadProjectPaths(const std::string& projectFile, std::string& error) {
  std::string text;
  if (!ReadFileBytes(projectFile, text)) {
    error = "Cannot read the project file " + projectFile;
    return std::nullopt;
  }
  return ParseProjectPaths(text, projectFile, error);
}

std::string ProjectFileText(const TProjectPaths& paths) {
  std::string text;
  if (!paths.SrcFilename.empty()) text = SetProfileValue(text, kProjectSection, kKeySrcFilename, paths.SrcFilename);
  // Companion names are written even when empty, which parsing treats like an absent key.
  text = SetProfileValue(text, kProjectSection, kKeyBlockData, paths.BlockData);
  text = SetProfileValue(text, kProjectSection, kKeyBlockTable, paths.BlockTable);
  return SetProfileValue(text, kProjectSection, kKeyDocFile, paths.DocFile);
}

}  // namespace zn
