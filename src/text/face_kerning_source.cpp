/*
 * Turns a face's kerning pairs from glyph indices into characters through its glyph-to-character
 * table, and looks glyphs up by character for the other direction.
 */
#include "text/face_kerning_source.h"

namespace zn {

std::vector<TKerningRecord> TFaceKerningSource::GetKerningPairs() const {
  const auto chars = face_.GlyphCharacters();
  auto charOf = [&](uint16_t glyph) -> char32_t { return glyph < chars.size() ? chars[glyph] : 0; };
  std::vector<TKerningRecord> records;
  for (const TGlyphKernPair& pair : face_.KerningPairs()) {
    const char32_t first = charOf(pair.First);
    const char32_t second = charOf(pair.Second);
    // Zero stands for no character, also for a glyph beyond the table; the upper limit keeps the
    // casts to char16_t from cutting a value short.
    if (first == 0 || second == 0 || first > 0xFFFF || second > 0xFFFF) continue;
    records.push_back({static_cast<char16_t>(first), static_cast<char16_t>(second), pair.Amount});
  }
  return records;
}

void TFaceKerningSource::GetGlyphIndices(char16_t first, char16_t second, uint16_t& firstGlyph,
                                         uint16_t& secondGlyph) const {
  firstGlyph = face_.GlyphIndex(first);
  secondGlyph = face_.GlyphIndex(second);
}

}  // namespace zn
