// ctest-label: import
// Windows metafiles translated into enhanced records: whatever the bytes,
// a translation is a well-formed enhanced metafile (whole 32-bit records
// that end exactly with the end record) whose header the decoder takes.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "import/emf/emf_decoder.h"
#include "import/emf/emf_records.h"
#include "import/emf/wmf_translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto emf = zn::TranslateWmf(zn::TEmfBytes(data, size));
  if (!emf) return 0;
  const zn::TEmfBytes bytes(emf->data(), emf->size());
  size_t offset = 0;
  uint32_t last = 0;
  while (offset < bytes.Size()) {
    const uint32_t recordSize = bytes.U32(offset + 4);
    ZN_FUZZ_CHECK(recordSize >= 8 && recordSize % 4 == 0 && bytes.Has(offset, recordSize));
    last = bytes.U32(offset);
    offset += recordSize;
  }
  ZN_FUZZ_CHECK(last == zn::EMR_EOF);
  ZN_FUZZ_CHECK(zn::MakeRef<zn::TEmfDecoder>()->Decode(bytes) != nullptr);
  return 0;
}
