/*
 * Takes the dialog's filter text apart at "|" and ";" and joins it again. BuildGroupFilter chains
 * both splitters over many lines and rejoins the patterns under one name, keeping their order and
 * any duplicates.
 */
#include "import/filters/import_filter.h"

namespace zn {
namespace {

std::string Join(const TStringList& lines, char separator) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += separator;
    text += lines[i];
  }
  return text;
}

}  // namespace

bool SplitFilterLine(const std::string& line, std::string& description, std::string& patterns) {
  const size_t bar = line.find('|');
  if (bar == std::string::npos) return false;
  // Both outputs are written even when the result is false for "Text|", so a caller must go by the
  // return value.
  description = line.substr(0, bar);
  patterns = line.substr(bar + 1);
  return !patterns.empty();
}

std::optional<TStringList> SplitPatterns(const std::string& patterns) {
  TStringList parts;
  size_t start = 0;
  // The loop also runs with start equal to the size, as after the last ";" of "*.a;", where the
  // empty rest is dropped. The next start is then 5, past the size of 4, which ends it.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    if (end > start) parts.push_back(patterns.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

std::string BuildGroupFilter(const std::string& groupName, const TStringList& lines) {
  TStringList all;
  for (const std::string& line : lines) {
    std::string description, patterns;
    if (!SplitFilterLine(line, description, patterns)) continue;
    if (const auto parts = SplitPatterns(patterns)) all.insert(all.end(), parts->begin(), parts->end());
  }
  if (all.empty()) return {};
  return groupName + "|" + JoinPatterns(all);
}

std::string JoinFilterLines(const TStringList& lines) { return Join(lines, '|'); }
std::string JoinPatterns(const TStringList& lines) { return Join(lines, ';'); }

}  // namespace zn
