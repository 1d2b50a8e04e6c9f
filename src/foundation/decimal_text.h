#pragma once
// Decimal rounding and number texts worked out on the shortest decimal form of
// a double (the fewest digits that read back as the same double). A value
// typed as 2.675 is stored as 2.67499999..., yet rounds here as 2.675 does:
// what the user sees follows what was entered, not its binary approximation.
// Nothing here depends on the process locale; separators are passed in.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

enum class TDecimalRounding : uint8_t {
  HalfEven,  // an exact half goes to the even neighbour
  HalfAway,  // an exact half goes away from zero
};

// A finite double as sign, significant digits and point position:
// |value| = 0.D1 D2 ... Dn x 10^PointPos, without trailing zero digits; zero
// has no digits.
class TDecimalDigits {
 public:
  // Value must be finite.
  explicit TDecimalDigits(double value);

  bool Negative() const { return negative_; }
  bool IsZero() const { return digits_.empty(); }
  const std::string& Digits() const { return digits_; }
  int32_t PointPos() const { return pointPos_; }

  // Rounds once, at whichever place is coarser: Decimals digits after the
  // point (a negative count rounds to tens, hundreds, ...) or Significant
  // digits in all (at least one).
  void Round(int32_t decimals, int32_t significant, TDecimalRounding mode);

  double ToDouble() const;
  // Fixed notation with exactly Decimals decimals; the integer part grouped
  // by three with GroupSeparator when it is not empty. A value that has
  // become zero carries no minus sign.
  std::string FixedText(int32_t decimals, std::string_view decimalSeparator,
                        std::string_view groupSeparator) const;
  // d.ddd "E" sign exponent: Count digits in all (at least one), the exponent
  // with a sign and at least ExponentDigits digits.
  std::string ScientificText(int32_t count, std::string_view decimalSeparator, int32_t exponentDigits,
                             bool plusSign) const;

 private:
  bool negative_ = false;
  std::string digits_;
  int32_t pointPos_ = 0;
};

inline constexpr int32_t kAllDigits = INT32_MAX;

// "NAN", "INF" or "-INF".
std::string NonFiniteText(double value);

// Value rounded to Decimals decimal places, ties to even. Non-finite values
// come back unchanged.
double RoundDecimalHalfEven(double value, int32_t decimals);

// The number as users read it: Decimals decimals, at most Precision
// significant digits (the places beyond them shown as zeros), halves away
// from zero, the integer part grouped by three. Non-finite values give
// NonFiniteText.
std::string FormatNumberText(double value, int32_t decimals, int32_t precision,
                             std::string_view decimalSeparator, std::string_view groupSeparator);

}  // namespace zn
