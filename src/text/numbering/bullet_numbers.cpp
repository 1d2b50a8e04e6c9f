/*
 * Writes paragraph numbers as labels and reads typed labels back. There is no separate parser for
 * Roman numerals or letters: ParseStartNumber strips the text to capitals and digits, tries it as
 * a decimal, then writes the labels of 1 to 99 until one matches. A change to RomanNumeral or
 * LetterNumeral therefore also changes what can be read.
 */
#include "text/numbering/bullet_numbers.h"

#include <cstdlib>
#include <limits>

namespace zn {
namespace {

// 4000 would index kThousands at 4, one past its last entry, so a higher limit needs a longer
// table.
constexpr int32_t kRomanLimit = 3999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

std::string ToLower(std::string s) {
  for (char& c : s)
    if (IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A typed start label is looked up among the numbers the dialog offers.
constexpr int32_t kLargestStart = 99;

// The first number from 1 to 99 whose label Write gives T; 0 when none.
template <class TWrite>
int32_t FindLabel(const std::string& t, TWrite write) {
  for (int32_t n = 1; n <= kLargestStart; ++n)
    if (write(n) == t) return n;
  return 0;
}

// The decimal value of T when it is all digits and fits an Integer.
bool ReadDecimal(const std::string& t, int32_t& value) {
  // Ten digits are enough for the largest int32_t, and 9999999999 still fits the 64-bit sum.
  // Leading zeros count towards the ten.
  if (t.empty() || t.size() > 10) return false;
  int64_t v = 0;
  for (char c : t) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  if (v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

const char* const kNumberStyleNames[kNumberStyleCount] = {"1, 2, 3, ...", "I, II, III, ...", "i, ii, iii ...",
                                                         "A, B, C, ...", "a, b, c, ..."};

std::string RomanNumeral(int32_t n) {
  // Widened first, because the absolute value of the lowest int32_t does not fit in 32 bits.
  const int64_t v = std::llabs(static_cast<int64_t>(n));
  if (v == 0) return "0";
  if (v > kRomanLimit) return std::to_string(v);
  static const char* const kThousands[] = {"", "M", "MM", "MMM"};
  static const char* const kHundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
  static const char* const kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static const char* const kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  // 1994 joins M, CM, XC and IV; a digit 0 picks the empty string.
  return std::string(kThousands[v / 1000]) + kHundreds[v / 100 % 10] + kTens[v / 10 % 10] + kUnits[v % 10];
}

std::string LetterNumeral(int32_t n) {
  if (n <= 0) return {};
  // Counting from 0 makes the remainder the last letter: 53 becomes 52, whose remainder 0 gives A,
  // and 52 / 26 = 2 gives the leading C.
  const int64_t b = int64_t(n) - 1;
  std::string letters(1, static_cast<char>('A' + b % 26));
  if (b >= 26) letters.insert(letters.begin(), static_cast<char>('A' + (b / 26) % 26));
  return letters;
}

std::string NormalizeNumberText(const std::string& text) {
  std::string t;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (IsDigit(c) || IsUpper(c)) t += c;
  }
  return t;
}

std::string FormatBulletNumber(int32_t number, int32_t style, bool addPeriod, bool addBrackets) {
  if (number < 0) return {};
  std::string text;
  switch (style) {
    case kNumberRomanUpper: text = RomanNumeral(number); break;
    case kNumberRomanLower: text = ToLower(RomanNumeral(number)); break;
    case kNumberLetterUpper: text = LetterNumeral(number); break;
    case kNumberLetterLower: text = ToLower(LetterNumeral(number)); break;
    default: text = std::to_string(number); break;
  }
  // Brackets go on first so that the period lands outside them: "(4)." and not "(4.)".
  if (addBrackets) text = "(" + text + ")";
  if (addPeriod) text += ".";
  return text;
}

// Digits win in every style, so "12" typed under a Roman style is 12. The lower-case styles search
// with the upper-case writers because the text is already upper-cased. "C" is 3 in a letter style;
// as a Roman numeral it would be 100, beyond the search, and gives 1.
int32_t ParseStartNumber(const std::string& text, int32_t style) {
  const std::string t = NormalizeNumberText(text);
  int32_t value = 0;
  if (ReadDecimal(t, value)) return value;
  if (style == kNumberRomanUpper || style == kNumberRomanLower) value = FindLabel(t, RomanNumeral);
  if (style == kNumberLetterUpper || style == kNumberLetterLower) value = FindLabel(t, LetterNumeral);
  return value > 0 ? value : 1;
}

}  // namespace zn
