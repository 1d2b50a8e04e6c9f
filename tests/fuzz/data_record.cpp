// ctest-label: foundation
// Typed-value records, read one after another until the bytes end or one is
// refused. Every value read shows itself as text, clones, and writes a record
// that reads back to a value writing the same record; no value outlives the
// run.
#include "foundation/data/data_record.h"
#include "fuzz/fuzz_check.h"

namespace zn {
namespace {

std::vector<uint8_t> RecordOf(const TData& value) {
  TMemoryStream memory;
  value.SaveToStream(memory);
  return memory.Bytes();
}

void CheckValue(const TData& value) {
  (void)value.GetAsText();
  if (const std::unique_ptr<TData> clone = value.Clone()) {
    ZN_FUZZ_CHECK(clone->ID == value.ID);
    (void)clone->Compare(&value);
  }
  const std::vector<uint8_t> record = RecordOf(value);
  auto memory = fuzz::MemoryOf(record.data(), record.size());
  const std::unique_ptr<TData> again = ReadDataRecord(*memory);
  ZN_FUZZ_CHECK(memory->Remaining() == 0);
  ZN_FUZZ_CHECK(again->ID == value.ID && again->Desc == value.Desc);
  ZN_FUZZ_CHECK(RecordOf(*again) == record);
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const int32_t liveBefore = LiveDataCount();
  {
    auto memory = fuzz::MemoryOf(data, size);
    try {
      while (memory->Remaining() > 0) CheckValue(*ReadDataRecord(*memory));
    } catch (const EReadError&) {
      // A damaged record ends the list.
    }
  }
  ZN_FUZZ_CHECK(LiveDataCount() == liveBefore);
  return 0;
}
