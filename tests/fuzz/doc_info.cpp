// ctest-label: document
// Document information blocks and customer files. The first input byte
// chooses the reader. A block that loads saves a block that loads to the
// same record and texts; a block that does not load leaves the defaults.
#include "document/info/doc_info.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  if (size == 0) return 0;
  TDataStream stream = fuzz::DataStreamOf(data + 1, size - 1);
  auto info = MakeRef<TznDocInfo>();
  if (data[0] & 1) {
    info->ReadTexts(stream);
    return 0;
  }
  const TDocInfoRec defaults = info->Rec;
  if (!info->LoadFromStream(stream)) {
    ZN_FUZZ_CHECK(info->Rec == defaults);
    ZN_FUZZ_CHECK(info->GetText(0).empty());
    return 0;
  }
  auto writer = fuzz::NewWriter();
  info->SaveToStream(*writer);
  const std::vector<uint8_t>& image = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(image.data(), image.size());
  auto again = MakeRef<TznDocInfo>();
  ZN_FUZZ_CHECK(again->LoadFromStream(reader));
  ZN_FUZZ_CHECK(again->Rec.ToBytes() == info->Rec.ToBytes());
  ZN_FUZZ_CHECK(again->Texts == info->Texts);
  return 0;
}
