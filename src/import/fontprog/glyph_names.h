#pragma once
// Glyph names to Unicode values through the hashed glyph-name list, and the
// ligatures a multi-character text may stand for.
#include <cstdint>
#include <string_view>

namespace zn {

// h := h x 33 xor byte, over the bytes of the name (32-bit arithmetic).
uint32_t GlyphNameHash(std::string_view name);
// The Unicode value of a glyph name of the list; 0 when unknown. Names of
// the form "uniXXXX" are not in the list.
uint16_t GlyphNameToUnicode(std::string_view name);
// The code point of a ligature text ("fi" U+FB01 ...); 0xFFFF when none.
uint16_t LigatureOf(std::u16string_view text);

// The standard string of a CFF program for SID 0..390; empty beyond.
std::string_view CffStandardString(int32_t sid);

}  // namespace zn
