#pragma once
// Decimal text of floating-point numbers in the forms the user sees: the
// general form (shortest of plain and exponent notation), a fixed number of
// decimals and exponent notation. Digits are rounded from the 18 significant
// digits of the exact value, an exact half away from zero. The texts use "."
// as the decimal point and no grouping; WidenWithSeparator and
// LocalizeNumberText put in the locale's separators.
#include <string>
#include <string_view>

namespace zn {

// At most Precision significant digits without trailing zeros; exponent
// notation ("1.5E-7", "1E20") when the number needs more than Precision
// digits before the point or is below 0.0001. "NAN", "INF", "-INF".
std::string FloatToGeneralText(double value, int precision);
// Exactly Decimals digits after the point ("-1.50"); no minus sign when
// every shown digit is zero.
std::string FloatToFixedText(double value, int decimals);
// The same with at most Precision significant digits, the places beyond them
// shown as zeros (123456789 with precision 8: "123456790"). One rounding, at
// the coarser of the two places.
std::string FloatToFixedText(double value, int decimals, int precision);
// d.ddd "E" sign exponent: Digits digits in all (at least one), the exponent
// with its sign and at least ExponentDigits digits ("-1.23E+003").
std::string FloatToExponentText(double value, int digits, int exponentDigits);
// Text to UTF-16 with every "." replaced by Separator.
std::u16string WidenWithSeparator(std::string_view text, char16_t separator);
// A number text of the functions above with its decimal point replaced by
// DecimalSeparator and the digits before it grouped by three with
// GroupSeparator (no grouping when it is empty).
std::string LocalizeNumberText(std::string_view text, std::string_view decimalSeparator,
                               std::string_view groupSeparator);

// Value rounded to Decimals decimal places, exact halves to the even
// neighbour. Halves are judged on the shortest decimal form of the double
// (the fewest digits that read back as the same double), so that 2.675,
// stored as 2.67499999..., rounds as the 2.675 that was entered. Non-finite
// values come back unchanged.
double RoundDecimalHalfEven(double value, int decimals);

}  // namespace zn
