/*
 * Cuts and compares file names as plain text. Two private helpers find where the name part and the
 * extension start, accepting both separators, and the folder, name and extension functions cut at
 * those positions. Only FileExists and SameFile ask the file system.
 */
#include "app/doc_files/stored_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/code_page.h"

namespace zn {

namespace {

// Where the name part of FileName starts (after the last separator).
size_t NameStart(std::string_view fileName) {
  const size_t slash = fileName.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// Where the extension starts, or npos; a leading dot names no extension.
size_t ExtensionStart(std::string_view fileName) {
  const size_t start = NameStart(fileName);
  // The last dot counts only behind the first character of the name part. In "a.b/c" the name
  // starts at 4 and the dot is at 1, so there is no extension.
  const size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos || dot <= start ? std::string_view::npos : dot;
}

}  // namespace

std::string LocalFileName(std::string_view stored) {
  std::string name(stored);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

bool SameStoredName(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so names of different length cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) {
      return c == '\\' ? static_cast<uint8_t>('/') : Cp1252LowerCase(static_cast<uint8_t>(c));
    };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::string LowerExtension(std::string_view fileName) {
  const size_t dot = ExtensionStart(fileName);
  if (dot == std::string_view::npos) return {};
  std::string ext(fileName.substr(dot));
  for (char& c : ext) c = static_cast<char>(Cp1252LowerCase(static_cast<uint8_t>(c)));
  return ext;
}

std::string FolderOfFile(std::string_view fileName) {
  const size_t start = NameStart(fileName);
  if (start == 0) return {};
  // The root folder keeps its separator.
  return std::string(fileName.substr(0, start == 1 ? 1 : start - 1));
}

std::string NameWithoutFolder(std::string_view fileName) {
  return std::string(fileName.substr(NameStart(fileName)));
}

std::string NameWithoutExtension(std::string_view fileName) {
  const size_t start = NameStart(fileName);
  const size_t dot = ExtensionStart(fileName);
  return std::string(fileName.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

std::string ChangeFileExtension(std::string_view fileName, std::string_view extension) {
  const size_t dot = ExtensionStart(fileName);
  // Without an extension dot is npos and substr keeps the whole name, so "plan" with ".zdoc"
  // becomes "plan.zdoc".
  std::string name(fileName.substr(0, dot));
  name += extension;
  return name;
}

bool FileExists(const std::string& fileName) {
  std::error_code error;
  return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  // Equal text is enough even if no such file exists. Letter case counts here, unlike in
  // SameStoredName; differing names are left to the file system, and an error there means
  // different files.
  if (LocalFileName(a) == LocalFileName(b)) return true;
  std::error_code error;
  return std::filesystem::equivalent(LocalFileName(a), LocalFileName(b), error) && !error;
}

}  // namespace zn
