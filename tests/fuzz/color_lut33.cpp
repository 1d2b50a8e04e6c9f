// ctest-label: output
// The colour lookup table body: 33^3 little-endian ARGB words. A body too
// short leaves the identity table and reports false; a full one is taken as
// written (made opaque), and applying the table keeps a colour's alpha.
#include "fuzz/fuzz_check.h"
#include "output/printing/color_lut33.h"

namespace zn {
namespace {

void CheckColorLut(const uint8_t* data, size_t size) {
  auto stream = fuzz::MemoryOf(data, size);
  TColorLut33Obj lut;
  const bool loaded = lut.LoadFromStream(*stream);
  ZN_FUZZ_CHECK(loaded == (size >= size_t(kLutBodyBytes)));
  const TColorLut33Obj identity;
  for (int32_t i : {0, 1, 16, 31, 32}) {
    const size_t at = (size_t(i) * kLutGridSize * kLutGridSize + size_t(i) * kLutGridSize + size_t(i)) * 4;
    const TColor32 want = loaded ? 0xFF000000u | uint32_t{data[at + 2]} << 16 | uint32_t{data[at + 1]} << 8 | data[at]
                                 : identity.Entry(i, i, i);
    ZN_FUZZ_CHECK(lut.Entry(i, i, i) == want);
  }
  const TColor32 sample = size >= 4 ? uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 | uint32_t{data[2]} << 8 | data[3]
                                    : 0x80808080u;
  ZN_FUZZ_CHECK((lut.Apply(sample) >> 24) == (sample >> 24));
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::CheckColorLut(data, size);
  return 0;
}
