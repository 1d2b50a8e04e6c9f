#pragma once
// The project file of a split project: an INI file whose section "Paths"
// names the source document and the three companion files. The companion
// files are appended to, replaced and backed up by every quick save, so a
// name read from the file is accepted only for a plain file in the project
// file's own folder with the extension of its role; an edited or foreign
// project file cannot point a save at any other file. The source document
// is only read and may lie anywhere.
#include <optional>
#include <string>
#include <string_view>

namespace zn {

inline constexpr std::string_view kProjectSection = "Paths";
inline constexpr std::string_view kKeySrcFilename = "SrcFilename";
inline constexpr std::string_view kKeyBlockData = "BlockData";
inline constexpr std::string_view kKeyBlockTable = "BlockTable";
inline constexpr std::string_view kKeyDocFile = "DocFile";

inline constexpr std::string_view kExtBlockData = ".~BlockData";
inline constexpr std::string_view kExtBlockTable = ".~BlockTable";
inline constexpr std::string_view kExtDocFile = ".~DocFile";

// The files named by a project file; empty where a name is absent or
// empty. Relative names are taken from the project file's folder.
struct TProjectPaths {
  std::string SrcFilename;
  std::string BlockData;
  std::string BlockTable;
  std::string DocFile;
};

// The names in the text of a project file at ProjectFile. Nothing, with
// Error telling which key is at fault, when a companion name lies outside
// the project file's folder, has the wrong extension or names something
// other than a plain file.
std::optional<TProjectPaths> ParseProjectPaths(std::string_view text, const std::string& projectFile,
                                               std::string& error);
// The same from the file; nothing, with Error, when it cannot be read.
std::optional<TProjectPaths> ReadProjectPaths(const std::string& projectFile, std::string& error);

// The text of a project file naming Paths (an empty source name is left out).
std::string ProjectFileText(const TProjectPaths& paths);

}  // namespace zn
