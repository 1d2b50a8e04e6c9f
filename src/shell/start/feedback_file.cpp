/*
 * Turns bug reports and suggestions into lines of text and adds them to the feedback file. The
 * record builders put a stamp line and the key lines before the user's texts, which TextLines
 * splits into lines. AppendFeedback reads the old lines, adds the new ones and hands the whole
 * text to WriteFileAtomic, so the cost of adding a record grows with the file.
 */
#include "shell/start/feedback_file.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"

namespace zn {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void Add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The file's lines; none for a missing file. A file that is there but
// cannot be read is never replaced by the new record alone: that would lose
// the records collected before.
std::vector<std::string> ReadLines(const std::string& fileName) {
  std::error_code missing;
  if (!std::filesystem::exists(fileName, missing)) return {};
  std::ifstream file(fileName, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  // Dropping the "\r" means that a file with Windows line ends is written back with "\n" alone. A
  // last line without a line end is read too and gets one.
  while (file && std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  // Reaching the end sets only the eof and fail bits, so bad() tells a real read error apart. The
  // folder test is needed because some systems let a folder be opened as a stream.
  if (!file.is_open() || file.bad() || std::filesystem::is_directory(fileName, missing))
    throw std::system_error(std::make_error_code(std::errc::io_error), "Cannot read " + fileName);
  return lines;
}

}  // namespace

// The bits are kept, not a rounded decimal, so the exact value can be restored: 1.0 gives
// "3FF0000000000000". The buffer holds 16 digits and the closing zero.
std::string DateTimeStamp(double now) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(std::bit_cast<uint64_t>(now)));
  return digits;
}

// Empty lines inside the text stay, but a final line end adds none: "a\n\nb\n" gives "a", "" and
// "b".
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::vector<std::string> BugRecord(double now, const TBugReport& report) {
  std::vector<std::string> lines = {"[Bug:$" + DateTimeStamp(now) + "]", ";BugType=" + report.Type,
                                    ";BugLevel=" + report.Level};
  // The file line is left out when no document was included, so a reader cannot count on it.
  if (!report.DocumentFile.empty()) lines.push_back(";Bug_File=" + Quoted(report.DocumentFile));
  lines.push_back(";Bug_Description");
  Add(lines, TextLines(report.Description));
  lines.push_back(";Bug_Steps");
  Add(lines, TextLines(report.Steps));
  return lines;
}

std::vector<std::string> SuggestionRecord(double now, const TSuggestion& suggestion) {
  std::vector<std::string> lines = {"[Suggestion:$" + DateTimeStamp(now) + "]", ";SugType=" + suggestion.Category,
                                    ";SugLevel=" + suggestion.Importance};
  if (!suggestion.DocumentFile.empty()) lines.push_back(";Sug_File=" + Quoted(suggestion.DocumentFile));
  // The key keeps the spelling readers of existing feedback files look for.
  lines.push_back(";Suggention_Description");
  Add(lines, TextLines(suggestion.Details));
  return lines;
}

void AppendFeedback(const std::string& fileName, const std::vector<std::string>& lines) {
  // Reading comes first: when it throws, neither the folder nor the file has been touched.
  std::vector<std::string> all = ReadLines(fileName);
  std::error_code ignored;  // a folder that cannot be made fails the write below
  std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ignored);
  Add(all, lines);
  std::string text;
  for (const std::string& line : all) text += line + "\n";
  WriteFileAtomic(fileName, text);
}

}  // namespace zn
