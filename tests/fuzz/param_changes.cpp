// ctest-label: foundation
// Change records of parameter blocks as stream objects: a record or a list
// of records. The first input byte gives the slot count (0 to 63) of a block
// that the records read are applied to in both directions; the rest is the
// stored object. A record that reads writes bytes that read back to a record
// writing the same bytes.
#include "foundation/assertion.h"
#include "foundation/data/param_changes.h"
#include "fuzz/fuzz_check.h"

namespace zn {
namespace {

void Apply(const TParamChanges& changes, int32_t slotCount) {
  TParamObj block(changes.TypeID, slotCount);
  block.ApplyChanges(&changes, true);
  block.ApplyChanges(&changes, false);
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  fuzz::RegisterStreamLoadersOnce();
  if (size == 0) return 0;
  const int32_t slotCount = data[0] & 0x3F;
  TDataStream stream = fuzz::DataStreamOf(data + 1, size - 1);
  std::unique_ptr<TStreamableObj> obj;
  try {
    if (!stream.ReadObject(obj)) return 0;
  } catch (const EAssertionFailed&) {
    return 0;  // the stream ended inside a list
  }
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(writer->WriteObject(obj.get()));
  const std::vector<uint8_t>& written = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(written.data(), written.size());
  std::unique_ptr<TStreamableObj> again;
  ZN_FUZZ_CHECK(reader.ReadObject(again));
  auto rewriter = fuzz::NewWriter();
  ZN_FUZZ_CHECK(rewriter->WriteObject(again.get()));
  ZN_FUZZ_CHECK(fuzz::WrittenBytes(*rewriter) == written);

  if (const auto* changes = dynamic_cast<const TParamChanges*>(obj.get())) {
    Apply(*changes, slotCount);
  } else if (const auto* list = dynamic_cast<const TParamListChanges*>(obj.get())) {
    for (int32_t i = 0; i < list->GetCount(); ++i) Apply(*list->GetItem(i), slotCount);
  }
  return 0;
}
