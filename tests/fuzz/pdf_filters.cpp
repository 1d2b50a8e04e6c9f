// ctest-label: import
// PDF stream decoders: the first byte picks the filter kind, the rest is
// the encoded data. Decoding either succeeds within the output limit or
// throws EPdfError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "import/pdf/pdf_atoms.h"
#include "import/pdf/pdf_filters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto filter = zn::CreateFilter(static_cast<uint8_t>(data[0] % 5));
  ZN_FUZZ_CHECK(filter != nullptr);
  constexpr size_t kLimit = 1 << 20;
  std::string out;
  try {
    const size_t written = filter->Decode(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), out, kLimit);
    ZN_FUZZ_CHECK(written == out.size());
  } catch (const zn::EPdfError&) {
  }
  ZN_FUZZ_CHECK(out.size() <= kLimit);
  return 0;
}
