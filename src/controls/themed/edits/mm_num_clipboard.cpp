/*
 * Strips a shown measurement down to copy text, and deletes a selection from it while the
 * separators stay in place. A deletion clamps the selection to the text, counts how many
 * characters have to go, and lets RemoveBefore take them one at a time from the selection's end
 * towards its start. The position RemoveBefore moves back becomes the caret.
 */
#include "controls/themed/edits/mm_num_clipboard.h"

#include <algorithm>

namespace zn {
namespace {

constexpr int32_t kMostDecimals = 14;

bool Stripped(char c, const TMeasurementSeparators& separators) {
  return c == separators.Thousands || c == ' ' || c == 'm';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the fraction's digits after Point end: at the exponent, the unit
// or the end.
std::size_t FractionEnd(const std::string& t, std::size_t point) {
  std::size_t end = point + 1;
  while (end < t.size() && IsDigit(t[end])) ++end;
  return end;
}

// Removes the character before P (P > 0) by the rules of the header; P
// moves back past what was removed.
void RemoveBefore(std::string& t, int32_t& p, int32_t decimals, const TMeasurementSeparators& separators) {
  const char before = t[p - 1];
  // A separator or E is stepped over and the character before it goes instead; at the very start
  // there is nothing before it, so the text stays as it is.
  if (before == 'E' || before == separators.Thousands || before == separators.Decimal) {
    if (--p == 0) return;
  }
  const std::size_t at = static_cast<std::size_t>(p - 1);
  const std::size_t point = t.find(separators.Decimal);
  if (point != std::string::npos && at > point && at < FractionEnd(t, point)) {
    t.erase(at, 1);
    --p;
    // The end is looked up again because the erase moved it: with 2 decimals, taking the 5 from
    // "12.50 mm" gives "12.0 mm", then "12.00 mm".
    if (decimals > 0) t.insert(FractionEnd(t, point), 1, '0');
    return;
  }
  const bool negative = !t.empty() && t[0] == '-';
  if (negative && at == 0) {
    t.erase(0, 1);
    --p;
    if (t.empty()) t.push_back('0');
    return;
  }
  const std::size_t integerStart = negative ? 1 : 0;
  std::size_t integerEnd = integerStart;
  while (integerEnd < t.size() && IsDigit(t[integerEnd])) ++integerEnd;
  // Taking the 5 from "5.25 mm" leaves "0.25 mm"; P still moves back so that the caller's loop
  // goes on.
  if (at == integerStart && integerEnd == integerStart + 1) {
    t[at] = '0';
    --p;
    return;
  }
  t.erase(at, 1);
  --p;
}

}  // namespace

std::string MeasurementCopyText(std::string_view selected, const TMeasurementSeparators& separators) {
  std::string text;
  for (char c : selected)
    if (!Stripped(c, separators)) text += c;
  if (text.empty()) return "0";
  if (text == "-") return "-0";
  return text;
}

int32_t ClampDecimals(int32_t decimals, int32_t maxLength) {
  if (decimals < 0) return -1;
  decimals = std::min(decimals, kMostDecimals);
  // This leaves room for one integer digit and the separator: a length of 8 turns 10 decimals into
  // 6.
  if (maxLength > 0) decimals = std::min(decimals, maxLength - 2);
  return decimals;
}

TNumberEditText DeleteMeasurementSelection(TNumberEditText edit, int32_t decimals, const TMeasurementSeparators& separators,
                                           std::string_view zeroText) {
  std::string& t = edit.Text;
  const int32_t size = static_cast<int32_t>(t.size());
  const int32_t start = std::clamp(edit.SelStart, 0, size);
  const int32_t end = std::clamp(start + std::max(edit.SelLength, 0), start, size);
  edit.SelLength = 0;
  if (start == 0 && end == size && size > 0) {
    t = std::string(zeroText);
    edit.SelStart = edit.Caret = static_cast<int32_t>(t.size());
    return edit;
  }
  const std::string_view selected = std::string_view(t).substr(start, end - start);
  int32_t count = static_cast<int32_t>(
      std::count_if(selected.begin(), selected.end(), [&](char c) { return !Stripped(c, separators); }));
  // RemoveBefore passes the separator without using up a turn, so it must not be counted:
  // selecting "2.5" in "12.50" takes two turns.
  if (selected.find(separators.Decimal) != std::string_view::npos) --count;
  int32_t p = end;
  for (int32_t i = 0; i < count && p > 0; ++i) RemoveBefore(t, p, decimals, separators);
  edit.SelStart = edit.Caret = p;
  return edit;
}

}  // namespace zn
