#pragma once
// The feedback file the user collects bug reports and suggestions in, to
// send them on: records of lines appended to one text file. A record starts
// with a stamp line, "[Bug:$" or "[Suggestion:$" followed by the 16
// upper-case hexadecimal digits of the date-time's 64-bit pattern (a day
// count) and "]", then ";Key=Value" lines and the texts.
#include <string>
#include <vector>

namespace zn {

struct TBugReport {
  std::string Type;
  std::string Level;
  // The example document's file name; empty: none.
  std::string DocumentFile;
  std::string Description;
  std::string Steps;
};

struct TSuggestion {
  std::string Category;
  std::string Importance;
  std::string DocumentFile;
  std::string Details;
};

// The 16 upper-case hexadecimal digits of Now's bit pattern.
std::string DateTimeStamp(double now);
// The lines of a memo's text; an empty text is one empty line.
std::vector<std::string> TextLines(const std::string& text);

std::vector<std::string> BugRecord(double now, const TBugReport& report);
std::vector<std::string> SuggestionRecord(double now, const TSuggestion& suggestion);

// Appends Lines to the file FileName (made, with its folder, when missing):
// its lines are read, the record is added, and the whole file is replaced at
// once. Throws std::system_error naming the file when it cannot be read or
// written; the previous file then stays as it was.
void AppendFeedback(const std::string& fileName, const std::vector<std::string>& lines);

}  // namespace zn
