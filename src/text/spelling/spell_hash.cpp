#include "text/spelling/spell_hash.h"

#include <cmath>

namespace zn {

uint32_t SpellHash(std::string_view bytes) {
  uint32_t h = 0;
  for (const char c : bytes) h = h * 65599u + static_cast<uint8_t>(c);
  return h;
}

size_t SpellHashSlot(uint32_t h, size_t size) {
  const double product = static_cast<double>(h) * 0.6180339887498949;
  const double fraction = product - std::trunc(product);
  // nearbyint rounds half to even in the default rounding mode.
  const auto slot = static_cast<size_t>(std::nearbyint(fraction * static_cast<double>(size)));
  return slot % size;
}

}  // namespace zn
