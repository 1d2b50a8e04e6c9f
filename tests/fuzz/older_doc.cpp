// ctest-label: import
// Files of the older product version: the first byte picks the kind
// (document, page, objects), the rest is the file. A file that reads has
// pages of at least 10 x 10 whose things carry the types of the format, and
// converts into a document with as many pages; a damaged one that reads
// keeps what came before the damage and says so; a refused one leaves no
// document and says why.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "document/pages/page_list.h"
#include "fuzz_check.h"
#include "import/older/v2_doc_loader.h"
#include "import/older/zn2_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t kind = zn::kV2KindDocument + data[0] % 3;
  zn::TV2DocLoader reader;
  const bool read = reader.ReadBytes(data + 1, size - 1, kind);
  std::unique_ptr<zn::TV2Document> doc = reader.TakeDocument();
  ZN_FUZZ_CHECK(read == (doc != nullptr));
  ZN_FUZZ_CHECK(read ? reader.ErrorText().empty() || reader.ErrorText() == zn::kV2DamagedKept
                     : !reader.ErrorText().empty());
  if (!doc) return 0;
  for (const zn::TV2PageObjData& page : doc->Pages) {
    ZN_FUZZ_CHECK(page.Width >= 10 && page.Height >= 10);
    for (const auto& thing : page.Things) ZN_FUZZ_CHECK(thing->Type >= zn::kV2Arrow && thing->Type <= zn::kV2ArcWarp);
  }
  zn::TZn2Loader loader;
  ZN_FUZZ_CHECK(loader.Convert(*doc));
  ZN_FUZZ_CHECK(loader.Document->PageList->GetChildCount() == static_cast<int32_t>(doc->Pages.size()));
  return 0;
}
