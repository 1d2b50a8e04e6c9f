#pragma once
// File names as the program keeps them in its lists and compares them: the
// lists may carry "\"-separated names (lists written on another system), and
// two names count as one file when they differ only in letter case or in
// the kind of separator. Every list reader and every name comparison of the
// document file commands goes through here.
#include <string>
#include <string_view>

namespace zn {

// The stored name as a local path: every "\" becomes "/".
std::string LocalFileName(std::string_view stored);
// Both names map to the same local path when letter case is ignored
// (Windows-1252 case mapping).
bool SameStoredName(std::string_view a, std::string_view b);
// The extension with its dot, lower-cased (".zdoc"); empty when none.
std::string LowerExtension(std::string_view fileName);
// The folder part without trailing separator; empty when the name has none.
std::string FolderOfFile(std::string_view fileName);
// The name without its folder (extension kept).
std::string NameWithoutFolder(std::string_view fileName);
// The name without folder and extension.
std::string NameWithoutExtension(std::string_view fileName);
// FileName with its extension (from the last dot of the name part) replaced
// by Extension, which carries its dot.
std::string ChangeFileExtension(std::string_view fileName, std::string_view extension);
// A regular file (or a link to one) exists under the name; never throws.
bool FileExists(const std::string& fileName);
// The same file: equal names, or two names of one existing file.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace zn
