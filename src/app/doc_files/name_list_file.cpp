/*
 * Reads and writes name lists as plain text, one name a line. Reading checks the size, loads the
 * bytes and parses them; writing builds the whole text first and replaces the file in one step.
 */
#include "app/doc_files/name_list_file.h"

#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {

std::vector<std::string> ParseNameList(std::string_view text) {
  std::vector<std::string> names;
  size_t pos = 0;
  // Only kept names count towards the limit; skipped lines do not.
  while (pos < text.size() && names.size() < kMaxNameListEntries) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.size() <= kMaxStoredNameLength && line.find('\0') == std::string_view::npos)
      names.emplace_back(line);
    pos = end;
    // CR LF is consumed as one line end: for "a\r\nb" the scan stops at 1 and goes on at 3.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return names;
}

std::string NameListText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += name;
    text += "\r\n";
  }
  return text;
}

bool ReadNameList(const std::string& fileName, std::vector<std::string>& names) {
  names.clear();
  std::error_code error;
  const auto size = std::filesystem::file_size(fileName, error);
  if (error || size > kMaxNameListBytes) return false;
  std::string bytes;
  // Checked again on the bytes read, as the file can grow after its size was taken.
  if (!ReadFileBytes(fileName, bytes) || bytes.size() > kMaxNameListBytes) return false;
  names = ParseNameList(bytes);
  return true;
}

bool WriteNameList(const std::string& fileName, const std::vector<std::string>& names) {
  try {
    WriteFileAtomic(fileName, NameListText(names));
    return true;
  } catch (const std::system_error&) {
    // Only system errors become false; other exceptions reach the caller.
    return false;
  }
}

}  // namespace zn
