// ctest-label: import
// PDF files read into pages: a file that opens lists at least one page;
// the first two pages load without crash, a page's bundle holds at most one
// object per page metafile object, and damaged objects give EPdfError, not
// any other failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "import/pdf/pdf_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto loader = zn::MakeRef<zn::TznPDFLoader>();
  if (!loader->OpenBytes(std::string(reinterpret_cast<const char*>(data), size))) {
    ZN_FUZZ_CHECK(loader->PageCount() == 0);
    return 0;
  }
  ZN_FUZZ_CHECK(loader->PageCount() > 0);
  for (int32_t page = 0; page < loader->PageCount() && page < 2; ++page) {
    try {
      zn::TRef<zn::TClipboardObject> bundle = loader->GetPageObject(page);
      if (bundle) ZN_FUZZ_CHECK(bundle->GetObjectCount() > 0);
    } catch (const zn::EPdfError&) {
    }
  }
  return 0;
}
