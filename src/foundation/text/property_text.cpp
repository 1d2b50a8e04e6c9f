/*
 * Turns stored text into integers, singles and string lists, and writes lists back as comma text.
 * The readers of numbers report a bad text as an empty optional, which the DefZero forms turn into
 * 0. Singles go through ParseSingle, first with "." and then, if that fails, with the locale's
 * separator. The list reader and writer share one idea of a blank, so a change to it must be made
 * in both or lists no longer survive the round trip.
 */
#include "foundation/text/property_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <optional>

#include "platform/locale_format.h"

namespace zn {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks of comma text: control characters and the space.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The number of Text when it is [sign] digits [Point digits] [e [sign]
// digits] with at least one digit before the exponent, and fits a single.
std::optional<float> ParseSingle(std::string_view text, std::string_view point) {
  std::string plain;  // the number with "." as its point and no plus sign
  size_t pos = 0;
  auto takeSign = [&] {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
      if (text[pos++] == '-') plain += '-';
  };
  // Returns how many digits were taken, so the caller can tell a missing number from a zero.
  auto takeDigits = [&] {
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) plain += text[pos++];
    return pos - start;
  };
  takeSign();
  size_t mantissaDigits = takeDigits();
  if (text.substr(pos).starts_with(point)) {
    pos += point.size();
    plain += '.';
    mantissaDigits += takeDigits();
  }
  // "5." and ".5" pass with one digit, while "." and "e3" stop here.
  if (mantissaDigits == 0) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    plain += 'e';
    takeSign();
    if (takeDigits() == 0) return std::nullopt;
  }
  // Leftover characters fail the parse: with "." as the point, "2,5" stops at the comma, which
  // lets the caller retry with the locale's separator.
  if (pos != text.size()) return std::nullopt;
  float value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A value too large for a single, such as "1e39", comes back as an error code and is refused.
  if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int32_t> TryStrToInt(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.starts_with('$')) {
    base = 16;
    s.remove_prefix(1);
  } else if (s.starts_with("0x") || s.starts_with("0X")) {
    base = 16;
    s.remove_prefix(2);
  }
  // A prefix with no digits is refused. The limit of eight digits keeps the magnitude within 32
  // bits, so the cast below drops nothing.
  if (s.empty() || (base == 16 && s.size() > 8)) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // "$FFFFFFFF" gives -1, and so does "-$1", because the unsigned subtraction wraps.
  if (base == 16) {
    const auto bits = static_cast<uint32_t>(magnitude);
    return std::bit_cast<int32_t>(negative ? 0u - bits : bits);
  }
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. The
  // negation below is done in 64 bits because that magnitude does not fit int32_t.
  const uint64_t limit = uint64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

int32_t StrToIntDefZero(std::string_view s) { return TryStrToInt(s).value_or(0); }

std::optional<float> TryStrToFloat(std::string_view s) {
  s = TrimSpaces(s);
  if (const auto value = ParseSingle(s, ".")) return value;
  const std::string localePoint = LocaleNumberSeparators().Decimal;
  if (localePoint != ".") return ParseSingle(s, localePoint);
  return std::nullopt;
}

float StrToFloatDefZero(std::string_view s) { return TryStrToFloat(s).value_or(0); }

std::vector<std::string> CommaTextToList(std::string_view s) {
  std::vector<std::string> items;
  size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
  };
  skipBlanks();
  // Each pass starts on a non-blank and takes one item and at most one comma, so ",a" gives an
  // empty item and then "a".
  while (pos < s.size()) {
    std::string item;
    if (s[pos] == '"') {
      // Up to the closing quote (or the end); a doubled quote is one quote.
      ++pos;
      while (pos < s.size()) {
        if (s[pos] == '"') {
          // A second quote right after the first falls through and is added once; otherwise the
          // item ends with the position already past its closing quote.
          if (++pos >= s.size() || s[pos] != '"') break;
        }
        item += s[pos++];
      }
    } else {
      const size_t start = pos;
      while (pos < s.size() && !IsBlank(s[pos]) && s[pos] != ',') ++pos;
      item.assign(s.substr(start, pos - start));
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (pos < s.size() && s[pos] == ',') {
      if (pos + 1 == s.size()) items.emplace_back();
      ++pos;
      skipBlanks();
    }
  }
  return items;
}

std::string ListToCommaText(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += ',';
    const std::string& item = items[i];
    // An empty item needs its quotes: without them a list of one empty item would be read back as
    // no items.
    const bool quoted = item.empty() || std::any_of(item.begin(), item.end(), [](char c) {
                          return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
                        });
    if (!quoted) {
      text += item;
      continue;
    }
    text += '"';
    for (char c : item) {
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

}  // namespace zn
