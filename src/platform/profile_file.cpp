/*
 * Treats INI text as a list of lines, in which a section header is recognised first and a key line
 * is looked for only inside the wanted section. The two text functions do all the parsing and
 * editing; the two file functions add a whole-file read and an atomic write around them. Lookups
 * work on views into the caller's text and copy only the value found, while an edit copies the
 * lines before changing them.
 */
#include "platform/profile_file.h"

#include <stdexcept>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

std::string_view TrimProfileBlanks(std::string_view s) {
  // The carriage return counts as a blank, so lines ending in CR LF parse like those ending in a
  // bare line feed.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A final line feed yields no extra empty line: "a\nb\n" gives "a" and "b". The views are valid
// only as long as the text behind them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The section name of a "[Name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = TrimProfileBlanks(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // The first "]" closes the name and the rest of the line is ignored, so "[Info] x" names the
  // section Info.
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimProfileBlanks(line.substr(1, close - 1));
}

// Whether a line is "Key = ..." for Key, and then the value.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
  const size_t equals = line.find('=');
  // Only the first "=" splits the line: "A=b=c" has the key A and the value "b=c".
  if (equals == std::string_view::npos || !SameName(TrimProfileBlanks(line.substr(0, equals)), key)) return std::nullopt;
  std::string_view value = TrimProfileBlanks(line.substr(equals + 1));
  // The size check keeps a lone quote from serving as both ends. Blanks inside the quotes survive,
  // because trimming happens before the quotes come off.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::optional<std::string> GetProfileValue(std::string_view text, std::string_view section, std::string_view key) {
  bool inSection = false;
  bool sectionSeen = false;
  for (std::string_view line : SplitLines(text)) {
    if (const auto name = SectionOf(line)) {
      // Only the first section of that name counts.
      if (inSection) return std::nullopt;
      inSection = !sectionSeen && SameName(*name, TrimProfileBlanks(section));
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (inSection)
      if (const auto value = ValueOf(line, TrimProfileBlanks(key))) return std::string(*value);
  }
  return std::nullopt;
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  section = TrimProfileBlanks(section);
  key = TrimProfileBlanks(key);
  // A line break would add lines of its own making; "]" or "=" would read
  // back as another section or key.
  if (value.find_first_of("\r\n") != std::string_view::npos || key.find_first_of("=\r\n") != std::string_view::npos ||
      section.find_first_of("]\r\n") != std::string_view::npos)
    throw std::invalid_argument("Profile entry does not fit on one line");
  const std::string entry = std::string(key) + "=" + std::string(value);
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  size_t at = 0;
  while (at < lines.size() && !(SectionOf(lines[at]) && SameName(*SectionOf(lines[at]), section))) ++at;
  if (at == lines.size()) {
    // A blank line sets the new section apart, unless the text is empty or already ends with one.
    if (!lines.empty() && !TrimProfileBlanks(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(entry);
  } else {
    // A new key goes after the section's last line that is not blank.
    size_t insertAt = at + 1;
    size_t i = at + 1;
    // The scan stops at the next header, so the same key in another section is not touched. For
    // "[Info]", "A=1", a blank line and "[B]", insertAt ends at 2 and a new key lands before the
    // blank line.
    for (; i < lines.size() && !SectionOf(lines[i]); ++i) {
      // Stops at the first match, the same line GetProfileValue would read; later duplicates stay
      // as they are.
      if (ValueOf(lines[i], key)) break;
      if (!TrimProfileBlanks(lines[i]).empty()) insertAt = i + 1;
    }
    // Stopping before both the end and a header means the key was found at i.
    if (i < lines.size() && !SectionOf(lines[i]))
      lines[i] = entry;
    else
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
  }
  std::string result;
  // Each line gets a line feed, including a last line that had none. A carriage return still held
  // in an untouched line is written back with it.
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

std::optional<std::string> ReadProfileString(const std::string& fileName, std::string_view section,
                                             std::string_view key) {
  std::string text;
  if (!ReadFileBytes(fileName, text)) return std::nullopt;
  return GetProfileValue(text, section, key);
}

void WriteProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::string text;
  ReadFileBytes(fileName, text);
  // The new text is built before the write begins, so an entry rejected with std::invalid_argument
  // leaves the file as it was.
  WriteFileAtomic(fileName, SetProfileValue(text, section, key, value));
}

}  // namespace zn
