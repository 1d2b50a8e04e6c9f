/*
 * Looks names, short texts and SIDs up in fixed tables: names by hash with a binary search,
 * ligatures by a linear scan, SIDs by direct index. A miss gives 0, 0xFFFF or an empty view.
 */
#include "import/fontprog/glyph_names.h"

#include <algorithm>

#include "import/fontprog/font_name_tables.h"

namespace zn {

uint32_t GlyphNameHash(std::string_view name) {
  uint32_t h = 0;
  for (const char c : name) h = (h * 33u) ^ static_cast<uint8_t>(c);
  return h;
}

uint16_t GlyphNameToUnicode(std::string_view name) {
  if (name.empty()) return 0;
  const uint32_t hash = GlyphNameHash(name);
  const auto* end = kGlyphNameList + kGlyphNameCount;
  // The binary search needs kGlyphNameList sorted by ascending Hash. For "fi" the hash is 102
  // after the first byte, then (102 * 33) ^ 105 = 3407.
  const auto* it =
      std::lower_bound(kGlyphNameList, end, hash, [](const TGlyphNameEntry& e, uint32_t h) { return e.Hash < h; });
  return it != end && it->Hash == hash ? it->Unicode : 0;
}

uint16_t LigatureOf(std::u16string_view text) {
  static constexpr std::pair<std::u16string_view, uint16_t> kLigatures[] = {
      {u"ff", 0xFB00}, {u"fi", 0xFB01},         {u"fl", 0xFB02}, {u"ffi", 0xFB03},
      {u"ffl", 0xFB04}, {u"\u017Ft", 0xFB05}, {u"st", 0xFB06},
  };
  for (const auto& [ligature, code] : kLigatures)
    if (ligature == text) return code;
  return 0xFFFF;
}

std::string_view CffStandardString(int32_t sid) {
  return sid >= 0 && sid < kCffStandardStringCount ? kCffStandardStrings[sid] : std::string_view();
}

}  // namespace zn
