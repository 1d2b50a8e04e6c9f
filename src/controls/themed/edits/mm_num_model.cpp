/*
 * Holds the arithmetic and the entry rules of a length kept in millimetres. Formatting divides by
 * the shown unit's factor from one table, and reading hands the same factor to the number parser.
 * An entry is trimmed, tried as a lone unit word, parsed, rounded to single precision and checked
 * against the range, in that order; a rejected one leaves value and unit as they were.
 */
#include "controls/themed/edits/mm_num_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "foundation/text/float_text.h"
#include "foundation/text/num_parser.h"

namespace zn {
namespace {

struct TUnitForm {
  const char* Suffix;
  int Decimals;
  double Factor;
};

// Indexed by TNumberFormat, so the rows must keep the order of that enum.
constexpr std::array<TUnitForm, 6> kUnits = {{
    {"mm", 1, 1.0},
    {"in", 3, 25.4},
    {"cm", 2, 10.0},
    {"M", 3, 1000.0},
    {"Y", 3, 914.4},
    {"F", 3, 304.8},
}};

// Unit words that alone switch the shown unit (compared in lower case).
struct TUnitWord {
  const char* Word;
  TNumberFormat Unit;
};
constexpr TUnitWord kUnitWords[] = {{"mm", umm}, {"in", uin}, {"i", uin},  {"\"", uin}, {"cm", ucm},
                                    {"m", um},   {"y", uy},   {"f", uf},   {"ft", uf},  {"'", uf}};

// A number past the last unit falls back to millimetres instead of reading beyond the table.
const TUnitForm& FormOf(TNumberFormat unit) { return kUnits[unit < kUnits.size() ? unit : 0]; }

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // A blank text has no first character to cut from, and substr would throw at npos.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string text) {
  // tolower is undefined for negative character values, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The edit's own upper-case suffixes stand for the shown unit: they are
// blanked so that the parser counts the number in that unit.
std::string WithoutShownSuffixes(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != 'M' && c != 'Y' && c != 'F') continue;
    const bool wordStart = i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1]));
    const bool wordEnd = i + 1 == text.size() || !std::isalpha(static_cast<unsigned char>(text[i + 1]));
    // Only a letter standing alone is blanked: "12.500 M" becomes a bare 12.500, while the letters
    // of "MM" stay for the parser.
    if (wordStart && wordEnd) text[i] = ' ';
  }
  return text;
}

std::string Fixed(double value, int decimals, std::string_view separator) {
  return LocalizeNumberText(FloatToFixedText(value, decimals), separator, "");
}

}  // namespace

double UnitFactor(TNumberFormat unit) { return FormOf(unit).Factor; }

std::string FormatMeasurement(double mm, TNumberFormat unit, std::string_view decimalSeparator) {
  const TUnitForm& form = FormOf(unit);
  return Fixed(mm / form.Factor, form.Decimals, decimalSeparator) + " " + form.Suffix;
}

std::vector<std::string> MeasurementHint(double mm, std::string_view decimalSeparator) {
  return {Fixed(mm, 1, decimalSeparator) + " mm", Fixed(mm / 25.4, 3, decimalSeparator) + " inches",
          Fixed(mm / 304.8, 3, decimalSeparator) + " feet", Fixed(mm / 914.4, 3, decimalSeparator) + " Yards"};
}

void TmmNumModel::SetMinValue(double mm) {
  // Both bounds start at 0, so a range wholly below zero needs its minimum first: -5 as maximum is
  // dropped while the minimum is still 0.
  if (mm != min_ && mm <= max_) min_ = mm;
}

void TmmNumModel::SetMaxValue(double mm) {
  if (mm != max_ && mm >= min_) max_ = mm;
}

void TmmNumModel::ClampValue() {
  if (HasRange()) value_ = std::clamp(value_, min_, max_);
}

std::string TmmNumModel::Text(std::string_view decimalSeparator) const {
  return FormatMeasurement(value_, unit_, decimalSeparator);
}

TmmNumModel::TEntry TmmNumModel::Enter(std::string_view typed, bool enterPressed) {
  // Starts out as Rejected, so the failing returns below only have to fill in Error.
  TEntry entry;
  const std::string text = Trimmed(typed);
  if (text.empty()) {
    entry.Outcome = TOutcome::Accepted;
    entry.Notify = enterPressed;
    return entry;
  }
  const std::string lower = Lower(text);
  // The whole entry must match, so "in" switches the unit and "2in" goes on to the parser.
  for (const TUnitWord& word : kUnitWords) {
    if (lower == word.Word) {
      unit_ = word.Unit;
      entry.Outcome = TOutcome::UnitChanged;
      return entry;
    }
  }
  TNumParser parser;
  if (!parser.Evaluate(WithoutShownSuffixes(text), UnitFactor(unit_))) {
    entry.Error = "\"" + text + "\" is not a valid length.";
    return entry;
  }
  // Lengths are kept in single precision.
  const double mm = static_cast<float>(parser.Result);
  if (!InRange(mm)) {
    entry.Error = "Enter a length between " + FormatMeasurement(min_, unit_) + " and " +
                  FormatMeasurement(max_, unit_) + ".";
    return entry;
  }
  entry.Outcome = TOutcome::Accepted;
  // Compared before value_ is overwritten: leaving the field with 10.05 typed over 10 stores the
  // new value without notice.
  entry.Notify = enterPressed || std::abs(mm - value_) >= 0.1;
  value_ = mm;
  return entry;
}

void TmmNumModel::Step(bool up) {
  const double step = (unit_ == uin || unit_ == uy || unit_ == uf) ? 12.7 : 5.0;
  // With a range of 0 to 100, a step up from 98 in millimetres ends at 100 rather than 103.
  const bool limited = max_ > min_;
  if (up)
    value_ = limited ? std::min(value_ + step, max_) : value_ + step;
  else
    value_ = limited ? std::max(value_ - step, min_) : value_ - step;
}

}  // namespace zn
