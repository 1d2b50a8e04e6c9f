/*
 * Turns a double into decimal text by working on its digits as characters. Both formatters settle
 * NaN and infinities first, take 18 digits and a power of ten from ToDecimal, and let RoundTo cut
 * them. Only then do they place the point, because a carry in the rounding can raise the exponent.
 */
#include "foundation/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zn {
namespace {

constexpr int kSignificantDigits = 18;

// Value = 0.Digits x 10^Exponent.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

TDecimal ToDecimal(double value) {
  char buf[48];
  // "d.ddddddddddddddddde+XX", correctly rounded.
  const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                    kSignificantDigits - 1);
  const std::string_view text(buf, static_cast<size_t>(result.ptr - buf));
  const size_t e = text.find('e');
  TDecimal d;
  d.Negative = std::signbit(value);
  d.Digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  // The printed exponent grows by one because the point moves in front of the first digit: 1234.5
  // prints as 1.2345...e+03 and gets Exponent 4.
  d.Exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  return d;
}

// Keeps Count significant digits (Count may be 0 or negative: nothing kept
// but a possible carry into a new leading digit).
void RoundTo(TDecimal& d, int count) {
  if (count >= static_cast<int>(d.Digits.size())) return;
  // A count of 0 can still carry: 0.6 without decimals drops its "6" and becomes "1" with Exponent
  // 1. Below 0 the value is under a tenth of the last place, so nothing carries.
  const bool up = count >= 0 && d.Digits[static_cast<size_t>(count)] >= '5';
  d.Digits.resize(static_cast<size_t>(std::max(count, 0)));
  if (!up) return;
  for (size_t i = d.Digits.size(); i-- > 0;) {
    if (d.Digits[i] != '9') {
      ++d.Digits[i];
      return;
    }
    d.Digits[i] = '0';
  }
  d.Digits.insert(d.Digits.begin(), '1');
  ++d.Exponent;
}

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
  if (value == 0.0) return "0";
  TDecimal d = ToDecimal(value);
  RoundTo(d, precision);
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  if (d.Negative) text = "-";
  // Tested after rounding: 999.9 at precision 3 is by now "1" with Exponent 4 and prints as 1E3.
  // 0.0001 has Exponent -3 and stays plain.
  if (d.Exponent > precision || d.Exponent < -3) {
    text += d.Digits[0];
    if (d.Digits.size() > 1) text += "." + d.Digits.substr(1);
    return text + "E" + std::to_string(d.Exponent - 1);
  }
  if (d.Exponent <= 0) return text + "0." + std::string(static_cast<size_t>(-d.Exponent), '0') + d.Digits;
  for (int i = 0; i < d.Exponent; ++i) text += DigitAt(d, i);
  if (static_cast<int>(d.Digits.size()) > d.Exponent) text += "." + d.Digits.substr(static_cast<size_t>(d.Exponent));
  return text;
}

std::string FloatToFixedText(double value, int decimals) {
  std::string text;
  if (NonFiniteText(value, text)) return text;
  TDecimal d = ToDecimal(value);
  // 1234.567 with 2 decimals keeps 4 + 2 digits. For 0.006 the count is 0, and the carry gives
  // 0.01.
  RoundTo(d, d.Exponent + decimals);
  std::string digits = d.Exponent > 0 ? "" : "0";
  for (int i = 0; i < d.Exponent; ++i) digits += DigitAt(d, i);
  if (decimals > 0) {
    digits += '.';
    for (int j = 0; j < decimals; ++j) digits += DigitAt(d, d.Exponent + j);
  }
  const bool anyNonZero = digits.find_first_of("123456789") != std::string::npos;
  return (d.Negative && anyNonZero ? "-" : "") + digits;
}

std::u16string WidenWithSeparator(std::string_view text, char16_t separator) {
  std::u16string wide;
  wide.reserve(text.size());
  // The step through unsigned char keeps bytes from 0x80 up from being sign-extended.
  for (const char c : text) wide.push_back(c == '.' ? separator : static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

}  // namespace zn
