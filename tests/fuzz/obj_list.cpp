// ctest-label: document
// The ObjList section of a document file and the object tree rebuilt from
// it. Block number N of a record is served from byte N of the input, so the
// records' blocks are fuzzed too. Entries read write back to the same bytes;
// the rebuilt forest holds no more objects than records, nests no deeper
// than the loading limit, and comes apart without leaks.
#include <algorithm>
#include <memory>
#include <vector>

#include "document/persist/link_factory.h"
#include "document/persist/obj_list_reader.h"
#include "document/persist/persist_fakes.h"
#include "drawing/link_numbers.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace zn;

// Serves block N as the input from byte N on.
class TInputBlocks : public TReleaseObj, public IDataBlockServer {
 public:
  TInputBlocks(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  TDataStream* GetBlockStream(int32_t blockNo) override {
    if (blockNo <= 0 || static_cast<size_t>(blockNo) >= size_ || open_) return nullptr;
    open_ = std::make_unique<TDataStream>(fuzz::MemoryOf(data_, size_));
    open_->SetPosition(blockNo);
    return open_.get();
  }
  void ReleaseBlockStream(TDataStream* stream) override {
    ZN_FUZZ_CHECK(stream == open_.get());
    open_.reset();
  }

 private:
  const uint8_t* data_;
  size_t size_;
  std::unique_ptr<TDataStream> open_;
};

// Objects in the subtree of Link, checking the nesting limit on the way.
int64_t CountTree(TZnLink* link, int32_t depth) {
  ZN_FUZZ_CHECK(depth < kMaxLoadedLinkDepth);
  int64_t count = 1;
  for (int32_t i = 0; i < link->GetChildCount(); ++i) count += CountTree(link->GetChildObj(i), depth + 1);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDataStream stream = fuzz::DataStreamOf(data, size);
  TReleaseList<TObjDataRef> records;
  if (!ReadObjList(&stream, 0, static_cast<int64_t>(size), records)) {
    ZN_FUZZ_CHECK(records.Empty());
    return 0;
  }
  auto writer = fuzz::NewWriter();
  for (const TObjDataRef* entry : records) ZN_FUZZ_CHECK(entry->WriteEntry(*writer));
  const std::vector<uint8_t>& written = fuzz::WrittenBytes(*writer);
  ZN_FUZZ_CHECK(std::equal(written.begin(), written.end(), data + 4));

  CreatePersistantLinkFactory();
  RegisterLinkClass<test::TStoredLink>(test::kTestTypeCode);
  ResetLinkNumbers();
  auto blocks = MakeRef<TInputBlocks>(data, size);
  std::unique_ptr<TReleaseList<TZnLink>> links = BuildLinks(records, blocks.get());
  ZN_FUZZ_CHECK((links != nullptr) == !records.Empty());
  if (links) {
    int64_t objects = 0;
    for (TZnLink* link : *links) {
      ZN_FUZZ_CHECK(link->GetParentLink() == nullptr);
      objects += CountTree(link, 0);
      ZN_FUZZ_CHECK(link->GetLinkNumber() >= 0);
    }
    ZN_FUZZ_CHECK(objects <= records.Count());
    ClearStoredRecords(*links);
    for (TZnLink* link : *links) link->ClearChildren();
  }
  FreePersistantLinkFactory();
  ResetLinkNumbers();
  return 0;
}
