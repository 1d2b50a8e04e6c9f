// ctest-label: foundation
// The resource catalogue's cache file. Bytes either decode to a well-formed
// cache or are refused with a message and the content untouched; a decoded
// cache encodes to bytes that decode to the same content.
#include "foundation/resources/resource_cache.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TResCacheContent content;
  content.Folders.push_back({"untouched", 1});
  std::string error;
  if (!DecodeResCache(fuzz::TextOf(data, size), content, error)) {
    ZN_FUZZ_CHECK(!error.empty());
    ZN_FUZZ_CHECK(content.Folders.size() == 1 && content.Folders[0].RelPath == "untouched");
    ZN_FUZZ_CHECK(content.Entries.empty());
    return 0;
  }
  ZN_FUZZ_CHECK(!content.Folders.empty());
  std::string bytes;
  ZN_FUZZ_CHECK(EncodeResCache(content, bytes));
  TResCacheContent again;
  ZN_FUZZ_CHECK(DecodeResCache(bytes, again, error));
  ZN_FUZZ_CHECK(again.Folders == content.Folders);
  ZN_FUZZ_CHECK(again.Entries == content.Entries);
  return 0;
}
