#include "platform/locale_format.h"

#include <atomic>
#include <locale>
#include <stdexcept>

namespace zn {
namespace {

char16_t EnvironmentDecimalSeparator() {
  try {
    const std::locale user("");
    return static_cast<unsigned char>(std::use_facet<std::numpunct<char>>(user).decimal_point());
  } catch (const std::runtime_error&) {
    return u'.';
  }
}

// Painter threads format numbers too, so the setting is atomic.
std::atomic<char16_t>& Separator() {
  static std::atomic<char16_t> separator{EnvironmentDecimalSeparator()};
  return separator;
}

}  // namespace

char16_t LocaleDecimalSeparator() { return Separator().load(std::memory_order_relaxed); }

char16_t SetLocaleDecimalSeparator(char16_t separator) {
  return Separator().exchange(separator, std::memory_order_relaxed);
}

}  // namespace zn
