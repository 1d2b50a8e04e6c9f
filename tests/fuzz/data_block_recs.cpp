// ctest-label: foundation
// The block section of a document file: a count and 36-byte block records,
// and the 21-byte measurements of CRC blocks kept in file directories. The
// records read are those the bytes hold whole, and they write back to the
// same bytes.
#include <algorithm>
#include <cstring>

#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_store.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  if (size >= TDataBlockInfo::kStoredSize) {
    TDataBlockInfo::TStoredBytes bytes;
    std::memcpy(bytes.data(), data, bytes.size());
    ZN_FUZZ_CHECK(TDataBlockInfo::FromBytes(bytes).ToBytes() == bytes);
  }

  TDataStream stream = fuzz::DataStreamOf(data, size);
  const std::vector<TDataBlockRec> recs = ReadBlockRecs(stream);
  if (size < 4) {
    ZN_FUZZ_CHECK(recs.empty());
    return 0;
  }
  const auto count = static_cast<int32_t>(LoadLE32(data));
  const size_t whole = (size - 4) / TDataBlockRec::kStoredSize;
  ZN_FUZZ_CHECK(static_cast<int64_t>(recs.size()) == std::clamp<int64_t>(count, 0, static_cast<int64_t>(whole)));

  std::vector<std::unique_ptr<TDataBlockRef>> blocks;
  std::vector<TDataBlockRef*> pointers;
  for (const TDataBlockRec& rec : recs) {
    blocks.push_back(std::make_unique<TDataBlockRef>());
    blocks.back()->Rec = rec;
    pointers.push_back(blocks.back().get());
  }
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(WriteBlockRecs(*writer, pointers));
  const std::vector<uint8_t>& written = fuzz::WrittenBytes(*writer);
  ZN_FUZZ_CHECK(written.size() == 4 + recs.size() * TDataBlockRec::kStoredSize);
  ZN_FUZZ_CHECK(std::equal(written.begin() + 4, written.end(), data + 4));
  return 0;
}
