// ctest-label: import
// Type 1 font programs: the first two bytes choose where the eexec part
// starts (0: found by the word "eexec"), the rest is the program. Decoding
// never crashes and every glyph's metrics add up to its advance.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "import/fontprog/type1_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int64_t clear = data[0] << 8 | data[1];
  zn::TType1FontDecoder font(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), clear == 0 ? -1 : clear);
  font.Decode();
  for (int32_t i = 0; i < font.GlyphCount(); ++i) {
    const zn::TGenericType1Glyph* glyph = font.GetGlyph(i);
    ZN_FUZZ_CHECK(glyph != nullptr);
    const float sum = glyph->LeftSideBearing + glyph->InkWidth + glyph->RightSideBearing;
    ZN_FUZZ_CHECK(!std::isfinite(sum) || std::abs(sum - glyph->AdvanceWidth()) <= 1e-3f * (1 + std::abs(sum)));
  }
  ZN_FUZZ_CHECK(font.GetGlyph(font.GlyphCount()) == nullptr);
  return 0;
}
