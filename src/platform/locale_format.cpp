/*
 * Keeps the decimal and grouping separators for displayed numbers as two process-wide atomics.
 * Each is filled from the environment's locale on first use and after that changes only through
 * its setter, which hands back the old value so that a caller can restore it. Readers get single
 * UTF-16 units, or both separators converted to UTF-8 strings.
 */
#include "platform/locale_format.h"

#include <atomic>
#include <locale>
#include <stdexcept>

namespace zn {
namespace {

char16_t EnvironmentDecimalSeparator() {
  try {
    // The empty name selects the environment's locale; the constructor throws when the system does
    // not have it, and the catch below falls back to a point.
    const std::locale user("");
    return static_cast<unsigned char>(std::use_facet<std::numpunct<char>>(user).decimal_point());
  } catch (const std::runtime_error&) {
    return u'.';
  }
}

// The wide facet, since grouping characters are often beyond ASCII (the
// narrow no-break space of French, for one).
char16_t EnvironmentGroupSeparator() {
  try {
    const std::locale user("");
    const auto& numbers = std::use_facet<std::numpunct<wchar_t>>(user);
    const std::string grouping = numbers.grouping();
    const wchar_t separator = numbers.thousands_sep();
    // An empty grouping string or a first group size not above zero means the locale groups no
    // digits. A separator above 0xFFFF does not fit one UTF-16 unit and is treated the same way.
    if (grouping.empty() || grouping[0] <= 0 || static_cast<uint32_t>(separator) > 0xFFFF) return 0;
    return static_cast<char16_t>(separator);
  } catch (const std::runtime_error&) {
    return 0;
  }
}

// Painter threads format numbers too, so the settings are atomic.
std::atomic<char16_t>& DecimalSeparator() {
  static std::atomic<char16_t> separator{EnvironmentDecimalSeparator()};
  return separator;
}

std::atomic<char16_t>& GroupSeparator() {
  static std::atomic<char16_t> separator{EnvironmentGroupSeparator()};
  return separator;
}

// Gives one to three bytes: U+202F becomes E2 80 AF. Zero, the mark for no grouping, becomes an
// empty string.
std::string Utf8Of(char16_t c) {
  std::string text;
  if (c == 0) return text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

}  // namespace

// Relaxed order is enough, since the separator is a lone value and no other data is published
// through it.
char16_t LocaleDecimalSeparator() { return DecimalSeparator().load(std::memory_order_relaxed); }

char16_t SetLocaleDecimalSeparator(char16_t separator) {
  return DecimalSeparator().exchange(separator, std::memory_order_relaxed);
}

char16_t LocaleGroupSeparator() { return GroupSeparator().load(std::memory_order_relaxed); }

char16_t SetLocaleGroupSeparator(char16_t separator) {
  return GroupSeparator().exchange(separator, std::memory_order_relaxed);
}

TNumberSeparators LocaleNumberSeparators() {
  return {Utf8Of(LocaleDecimalSeparator()), Utf8Of(LocaleGroupSeparator())};
}

}  // namespace zn
