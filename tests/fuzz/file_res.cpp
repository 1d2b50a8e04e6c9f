// ctest-label: foundation
// The 48-byte header that opens every resource file: an entry only for a
// whole header with both magic numbers, which stores back to the same bytes.
#include <algorithm>

#include "foundation/resources/file_res.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  auto memory = fuzz::MemoryOf(data, size);
  const std::unique_ptr<TFileRes> res = ReadFileRes(*memory);
  if (!res) return 0;
  ZN_FUZZ_CHECK(size >= TFileResHeader::kStoredSize && res->Header.HasMagic());
  const TFileResHeader::TStoredBytes bytes = res->Header.ToBytes();
  ZN_FUZZ_CHECK(std::equal(bytes.begin(), bytes.end(), data));
  return 0;
}
