#pragma once
// The kerning pairs of a font face, reported by character as the kerning
// list loads them.
#include "platform/font_face.h"
#include "text/kerning_list.h"

namespace zn {

class TFaceKerningSource : public IKerningPairSource {
 public:
  explicit TFaceKerningSource(const TFontFace& face) : face_(face) {}
  // The legacy table's pairs whose glyphs both have a character in the
  // Basic Multilingual Plane; others cannot be named by character.
  std::vector<TKerningRecord> GetKerningPairs() const override;
  void GetGlyphIndices(char16_t first, char16_t second, uint16_t& firstGlyph, uint16_t& secondGlyph) const override;

 private:
  const TFontFace& face_;
};

}  // namespace zn
