/*
 * Cuts a text into lines and reads a whole file that way. ReadListFile replaces the caller's lines
 * even when reading fails, so earlier content does not survive.
 */
#include "resources/list_file_lines.h"

#include "platform/file_bytes.h"

namespace zn {

std::vector<std::string> SplitListLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // Skips the LF of a CR LF pair, so "a\r\nb" gives two lines and not an empty one between them.
    // The reverse order, LF CR, does count as two endings.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

bool ReadListFile(const std::string& fileName, std::vector<std::string>& lines) {
  std::string bytes;
  const bool read = ReadFileBytes(fileName, bytes);
  lines = SplitListLines(bytes);
  return read;
}

}  // namespace zn
