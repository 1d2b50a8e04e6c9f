/*
 * Converts between Windows-1252 bytes and UTF-16 units and maps letter case on the bytes
 * themselves. One 32-entry table serves both directions: widening indexes it by the byte minus
 * 0x80, narrowing searches it for the unit. The string case functions run the single-byte ones
 * over a copy.
 */
#include "platform/code_page.h"

#include <array>

namespace zn {
namespace {

// Bytes 0x80..0x9F; every other byte equals its Unicode code point.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool Utf16ToCp1252(char16_t unit, uint8_t& byte) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    byte = static_cast<uint8_t>(unit);
    return true;
  }
  // Units 0x81 and 0x20AC are found at indexes 1 and 0 and give bytes 0x81 and 0x80; unit 0x80 has
  // no entry and fails.
  for (size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == unit) {
      byte = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

uint8_t Cp1252UpperCase(uint8_t b) {
  // 0xF7 is the division sign, which sits among the accented letters but has no case. 0xE9 becomes
  // 0xC9.
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) return static_cast<uint8_t>(b - 0x20);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<uint8_t>(b - 0x10);
  // Subtracting 0x20 here would give 0xDF, a different letter.
  if (b == 0xFF) return 0x9F;
  return b;
}

uint8_t Cp1252LowerCase(uint8_t b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return static_cast<uint8_t>(b + 0x20);
  if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<uint8_t>(b + 0x10);
  if (b == 0x9F) return 0xFF;
  return b;
}

namespace {
std::string MapBytes(std::string_view bytes, uint8_t (*map)(uint8_t)) {
  std::string text(bytes);
  for (char& c : text) c = static_cast<char>(map(static_cast<uint8_t>(c)));
  return text;
}
}  // namespace

std::string Cp1252UpperCase(std::string_view bytes) { return MapBytes(bytes, Cp1252UpperCase); }
std::string Cp1252LowerCase(std::string_view bytes) { return MapBytes(bytes, Cp1252LowerCase); }

std::u16string Cp1252ToUtf16(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text.push_back(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : static_cast<char16_t>(b));
  }
  return text;
}

}  // namespace zn
