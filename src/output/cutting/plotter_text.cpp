/*
 * Converts between the text of plotter definitions and the numbers, switches and bytes behind it.
 * Readers return an empty optional instead of throwing, which lets each caller choose its own
 * default. The stored form is reached through UTF-16 in both directions.
 */
#include "output/cutting/plotter_text.h"

#include <charconv>
#include <cmath>

#include "foundation/text/property_text.h"
#include "foundation/text/utf_text.h"
#include "platform/code_page.h"

namespace zn {

std::string JoinCrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

std::optional<float> ReadFiniteFloat(std::string_view s) {
  const std::optional<float> value = TryStrToFloat(s);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end comes from result.ptr. The shortest form of a
  // float fits well within 32 characters.
  return std::string(buffer, result.ptr);
}

std::optional<bool> ReadTruthText(std::string_view s) {
  // Numbers are tried first, so "0.0" is false and "2" is true before any word is compared.
  if (const std::optional<float> number = ReadFiniteFloat(s)) return *number != 0;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  auto same = [&](std::string_view word) {
    if (s.size() != word.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if ((s[i] | 0x20) != word[i]) return false;
    // Setting bit 0x20 lowers ASCII capitals, so the words passed in must be lower case.
    return true;
  };
  if (same("true")) return true;
  if (same("false")) return false;
  return std::nullopt;
}

std::string StoredBytesToText(std::string_view bytes) { return Utf16ToUtf8(Cp1252ToUtf16(bytes)); }

std::string TextToStoredBytes(std::string_view text) {
  std::string bytes;
  for (const char16_t unit : Utf8ToUtf16(text)) {
    uint8_t byte = '?';
    Utf16ToCp1252(unit, byte);
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

}  // namespace zn
