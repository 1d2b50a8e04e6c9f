#pragma once
// The rules of the measurement edit: a length held in millimetres, shown in
// one of six units, typed as a number or a small expression with or without
// a unit ("2in", "1ft 6in", "30+12.5"), checked against an optional range.
// A unit word alone ("cm", "in", "ft") switches the shown unit and keeps
// the value. Bare numbers count in the shown unit; so do the upper-case
// suffixes the edit itself shows ("M", "Y", "F"), so that a shown text
// reads back as the same value. An apostrophe is feet and a double quote
// inches, as everywhere else in the program.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// In this order; stored in forms and settings by number.
enum TNumberFormat : uint8_t { umm, uin, ucm, um, uy, uf };

// Millimetres per unit.
double UnitFactor(TNumberFormat unit);
// Value (mm) in Unit with the unit's decimals and suffix ("50.8 mm",
// "2.000 in", "0.00 cm", "12.500 M"), the decimal point replaced by
// DecimalSeparator.
std::string FormatMeasurement(double mm, TNumberFormat unit, std::string_view decimalSeparator = ".");
// The four lines of the edit's hint: millimetres, inches, feet, yards.
std::vector<std::string> MeasurementHint(double mm, std::string_view decimalSeparator = ".");

class TmmNumModel {
 public:
  enum class TOutcome : uint8_t {
    UnitChanged,  // a unit word alone: the unit changed, the value did not
    Accepted,     // Value took the entry
    Rejected,     // not a length, or out of range: Value unchanged, Error says why
  };
  struct TEntry {
    TOutcome Outcome = TOutcome::Rejected;
    // Accepted with Enter pressed, or with a change of 0.1 mm or more.
    bool Notify = false;
    std::string Error;
  };

  double Value() const { return value_; }
  void SetValue(double mm) { value_ = mm; }
  TNumberFormat NumberFormat() const { return unit_; }
  void SetNumberFormat(TNumberFormat unit) { unit_ = unit; }
  double MinValue() const { return min_; }
  double MaxValue() const { return max_; }
  // Taken only when it differs and does not pass the other bound, so a
  // range is set maximum first.
  void SetMinValue(double mm);
  void SetMaxValue(double mm);
  // Both bounds 0: no range.
  bool HasRange() const { return min_ != 0 || max_ != 0; }
  bool InRange(double mm) const { return !HasRange() || (min_ <= mm && mm <= max_); }
  // Value pulled into the range.
  void ClampValue();

  // Value as the edit shows it.
  std::string Text(std::string_view decimalSeparator = ".") const;
  // Takes what the user typed (Enter: pressed Enter rather than leaving the
  // field). An empty text changes nothing and is accepted without notice.
  TEntry Enter(std::string_view text, bool enterPressed);
  // One click of the up-down button: half an inch for inches, feet and
  // yards, else 5 mm; the range stops it when it has one.
  void Step(bool up);

 private:
  double value_ = 0;
  double min_ = 0;
  double max_ = 0;
  TNumberFormat unit_ = umm;
};

}  // namespace zn
