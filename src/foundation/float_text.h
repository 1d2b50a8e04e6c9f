#pragma once
// Decimal text of floating-point numbers in the two forms the user sees:
// the general form (shortest of plain and exponent notation) and a fixed
// number of decimals. Digits are rounded from the 18 significant digits of
// the exact value, an exact half away from zero. The texts use "." as the
// decimal point; WidenWithSeparator puts in the locale's.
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
// Text to UTF-16 with every "." replaced by Separator.
std::u16string WidenWithSeparator(std::string_view text, char16_t separator);

}  // namespace zn
