#pragma once
// The hash and probe start shared by the spelling tables (word tables,
// phonetic key table, hyphenation patterns). Only in-memory tables use it;
// no file stores a slot.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zn {

// h := h * 65599 + byte over Bytes, wrapping in 32 bits.
uint32_t SpellHash(std::string_view bytes);
// The start slot of H in a table of Size slots (Size > 0): the fraction of
// H times the golden ratio's inverse, scaled to Size, rounded half to even.
// Tables probe linearly from there.
size_t SpellHashSlot(uint32_t h, size_t size);

}  // namespace zn
