// ctest-label: platform
// Damaged font bytes, as a document may carry them: opening must refuse them
// or give a face whose every query answers without crashing.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/font_face.h"
#include "platform/font_kern_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  zn::ParseKernTable(bytes);
  const auto face = zn::TFontFace::OpenFromMemory(bytes);
  if (!face) return 0;
  face->FamilyName();
  face->Metrics();
  face->KerningPairs();
  face->NameRecords();
  face->GlyphCharacters();
  // The glyphs of a few characters, then the first glyphs by index, where
  // composite glyphs and their parts usually lie.
  std::vector<uint16_t> glyphs;
  for (char32_t ch : {U'A', U'o', U' ', U'\xE000'}) glyphs.push_back(face->GlyphIndex(ch));
  for (uint16_t index = 0; index < 12; ++index) glyphs.push_back(index);
  for (const uint16_t glyph : glyphs) {
    zn::TFontGlyphMetrics metrics;
    face->GlyphMetrics(glyph, metrics);
    for (const auto& p : face->GlyphOutline(glyph))
      if ((p.Type & ~zn::kPathClose) != zn::kPathStart && (p.Type & ~zn::kPathClose) != zn::kPathLine &&
          (p.Type & ~zn::kPathClose) != zn::kPathBezier)
        std::abort();
  }
  return 0;
}
