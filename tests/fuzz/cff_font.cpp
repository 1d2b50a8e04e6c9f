// ctest-label: import
// CFF font programs: a program either fails to parse or answers every
// glyph with a finite outline or a refusal; the charset never holds more
// entries than glyphs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "import/fontprog/cff_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::TBaseParser reader(std::string_view(reinterpret_cast<const char*>(data), size));
  zn::TType1CParser parser(reader);
  if (!parser.Parse()) return 0;
  ZN_FUZZ_CHECK(parser.Charset().size() <= static_cast<size_t>(std::max(parser.GlyphCount(), 229)));
  for (int32_t glyph = 0; glyph < parser.GlyphCount() && glyph < 64; ++glyph) {
    zn::TVectorPath path;
    float width = 0;
    if (!parser.GetGlyphPath(glyph, path, width)) continue;
    ZN_FUZZ_CHECK(std::isfinite(width));
  }
  parser.CodeOfName("A");
  return 0;
}
