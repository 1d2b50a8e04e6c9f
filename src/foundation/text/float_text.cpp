/*
 * Formats and rounds doubles by splitting them into a sign, a digit string and a power of ten, so
 * that rounding happens on decimal digits. The FloatTo functions start from 18 digits,
 * RoundDecimalHalfEven from the shortest form, and both go through RoundTo before the result is
 * put together. Non-finite values must leave before the split, which expects an exponent in the
 * text. The separator functions work on finished texts.
 */
#include "foundation/text/float_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace zn {
namespace {

constexpr int kSignificantDigits = 18;

// Value = 0.Digits x 10^Exponent.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  // 123.4 has Digits "1234" and Exponent 3; 0.00123 has "123" and -2.
  int Exponent = 0;
};

// Reads to_chars' scientific form "d[.ddd]e+XX" of a magnitude.
TDecimal ParseScientific(std::string_view text, bool negative) {
  const size_t e = text.find('e');
  TDecimal d;
  d.Negative = negative;
  for (const char c : text.substr(0, e))
    if (c != '.') d.Digits += c;
  // The added 1 moves the point from behind the first digit to before it: 1.234e+02 becomes 0.1234
  // x 10^3.
  d.Exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  return d;
}

// The 18 significant digits of the exact value, correctly rounded.
TDecimal ToDecimal(double value) {
  char buf[48];
  // to_chars counts the digits after the point, hence one less than the 18 wanted.
  const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                    kSignificantDigits - 1);
  return ParseScientific(std::string_view(buf, static_cast<size_t>(result.ptr - buf)), std::signbit(value));
}

// The fewest digits that read back as the same double.
TDecimal ToShortestDecimal(double value) {
  char buf[48];
  const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  return ParseScientific(std::string_view(buf, static_cast<size_t>(result.ptr - buf)), std::signbit(value));
}

enum class TTieRule { AwayFromZero, ToEven };

// Keeps Count significant digits (Count may be 0 or negative: nothing kept
// but a possible carry into a new leading digit).
void RoundTo(TDecimal& d, int count, TTieRule tie = TTieRule::AwayFromZero) {
  if (count >= static_cast<int>(d.Digits.size())) return;
  bool up = false;
  // With a negative count even the first digit lies below half a unit of the last place, so
  // nothing carries: 0.004 to one decimal has Exponent -2 and count -1, and becomes zero.
  if (count >= 0) {
    const size_t at = static_cast<size_t>(count);
    const char next = d.Digits[at];
    if (tie == TTieRule::AwayFromZero) {
      up = next >= '5';
    } else {
      const bool beyondHalf = d.Digits.find_first_not_of('0', at + 1) != std::string::npos;
      // Without a digit before it, the neighbour is 0 and counts as even, so 0.5 rounds to 0.
      // Likewise 2.5 stays 2, while 3.5 becomes 4.
      const bool oddBefore = at > 0 && (d.Digits[at - 1] - '0') % 2 == 1;
      up = next > '5' || (next == '5' && (beyondHalf || oddBefore));
    }
  }
  d.Digits.resize(static_cast<size_t>(std::max(count, 0)));
  if (!up) return;
  for (size_t i = d.Digits.size(); i-- > 0;) {
    if (d.Digits[i] != '9') {
      ++d.Digits[i];
      return;
    }
    d.Digits[i] = '0';
  }
  // Reached when all kept digits were 9 or none was kept. "996" cut to two digits becomes "100"
  // with Exponent one higher, a digit more than count; 0.7 cut to none becomes "1".
  d.Digits.insert(d.Digits.begin(), '1');
  ++d.Exponent;
}

// Places outside the stored digits read as zero. This restores the zeros that rounding cut off,
// and supplies those between the point and the first digit through negative indices.
char DigitAt(const TDecimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(index)] : '0';
}

bool NonFiniteText(double value, std::string& text) {
  if (std::isnan(value)) text = "NAN";
  else if (std::isinf(value)) text = value < 0 ? "-INF" : "INF";
  else return false;
  return true;
}

}  // namespace

std::string FloatToGeneralText(double value, int precision) {
  std::string text;
  if (NonFiniteText(value, text)) return text;
  // Also catches negative zero, which thus loses its sign.
  if (value == 0.0) return "0";
  TDecimal d = ToDecimal(value);
  RoundTo(d, precision);
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  if (d.Negative) text = "-";
  // Tested after rounding, since a carry can raise Exponent. With precision 6, 1234567 has
  // Exponent 7 and gives "1.23457E6"; 0.0001 has Exponent -3 and stays plain.
  if (d.Exponent > precision || d.Exponent < -3) {
    text += d.Digits[0];
    if (d.Digits.size() > 1) text += "." + d.Digits.substr(1);
    return text + "E" + std::to_string(d.Exponent - 1);
  }
  // 0.0015 has Digits "15" and Exponent -2, so two zeros follow the point.
  if (d.Exponent <= 0) return text + "0." + std::string(static_cast<size_t>(-d.Exponent), '0') + d.Digits;
  for (int i = 0; i < d.Exponent; ++i) text += DigitAt(d, i);
  if (static_cast<int>(d.Digits.size()) > d.Exponent) text += "." + d.Digits.substr(static_cast<size_t>(d.Exponent));
  return text;
}

// ToDecimal yields no more than 18 digits, so this precision cuts nothing further.
std::string FloatToFixedText(double value, int decimals) { return FloatToFixedText(value, decimals, kSignificantDigits); }

std::string FloatToFixedText(double value, int decimals, int precision) {
  std::string text;
  if (NonFiniteText(value, text)) return text;
  TDecimal d = ToDecimal(value);
  // Digits before the point plus decimals: 1234.56 with one decimal keeps 4 + 1 digits and gives
  // "1234.6".
  RoundTo(d, std::min(d.Exponent + decimals, std::max(precision, 1)));
  std::string digits = d.Exponent > 0 ? "" : "0";
  for (int i = 0; i < d.Exponent; ++i) digits += DigitAt(d, i);
  if (decimals > 0) {
    digits += '.';
    // For 0.05 Exponent is -1, so two decimals read indices -1 and 0, giving "05".
    for (int j = 0; j < decimals; ++j) digits += DigitAt(d, d.Exponent + j);
  }
  const bool anyNonZero = digits.find_first_of("123456789") != std::string::npos;
  return (d.Negative && anyNonZero ? "-" : "") + digits;
}

std::string FloatToExponentText(double value, int digits, int exponentDigits) {
  std::string text;
  if (NonFiniteText(value, text)) return text;
  digits = std::max(digits, 1);
  TDecimal d = ToDecimal(value);
  RoundTo(d, digits);
  const bool zero = d.Digits.find_first_not_of('0') == std::string::npos;
  if (d.Negative && !zero) text = "-";
  text += DigitAt(d, 0);
  if (digits > 1) text += '.';
  for (int i = 1; i < digits; ++i) text += DigitAt(d, i);
  // Taken after RoundTo so that a carry counts: 9.996 with three digits becomes 1.00 with exponent
  // 1.
  const int exponent = zero ? 0 : d.Exponent - 1;
  std::string magnitude = std::to_string(std::abs(exponent));
  if (static_cast<int>(magnitude.size()) < exponentDigits)
    magnitude.insert(0, static_cast<size_t>(exponentDigits) - magnitude.size(), '0');
  return text + "E" + (exponent < 0 ? "-" : "+") + magnitude;
}

std::u16string WidenWithSeparator(std::string_view text, char16_t separator) {
  std::u16string wide;
  wide.reserve(text.size());
  // Going through unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (const char c : text) wide.push_back(c == '.' ? separator : static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

std::string LocalizeNumberText(std::string_view text, std::string_view decimalSeparator,
                               std::string_view groupSeparator) {
  const size_t digitsStart = text.find_first_of("0123456789");
  if (digitsStart == std::string_view::npos) return std::string(text);
  const size_t digitsEnd = std::min(text.find_first_not_of("0123456789", digitsStart), text.size());
  std::string result(text.substr(0, digitsStart));
  for (size_t i = digitsStart; i < digitsEnd; ++i) {
    // Counts from the right end of the first digit run: "1234567" gets separators with 6 and 3
    // digits left. The first test keeps "123" from starting with one.
    if (i > digitsStart && (digitsEnd - i) % 3 == 0) result += groupSeparator;
    result += text[i];
  }
  for (const char c : text.substr(digitsEnd)) {
    if (c == '.')
      result += decimalSeparator;
    else
      result += c;
  }
  return result;
}

double RoundDecimalHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  TDecimal d = ToShortestDecimal(value);
  // Summed in 64 bits because Exponent plus a huge decimals could overflow int. Any count below -1
  // acts like -1. For 2.675 and two decimals, count is 3 and the tie after the odd 7 gives 2.68.
  RoundTo(d, static_cast<int>(std::clamp<long long>(static_cast<long long>(d.Exponent) + decimals, -1, INT_MAX)),
          TTieRule::ToEven);
  // Also true when no digits are left; the result is then positive zero, whatever the sign was.
  if (d.Digits.find_first_not_of('0') == std::string::npos) return 0.0;
  // Reparsing the decimal text gives the double nearest to the rounded number, without the error
  // of scaling by powers of ten.
  const std::string text = (d.Negative ? "-0." : "0.") + d.Digits + "e" + std::to_string(d.Exponent);
  double rounded = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return rounded;
}

}  // namespace zn
