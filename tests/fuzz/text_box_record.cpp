// ctest-label: text
// Stored text objects: the state block and the text block of one object
// record, as the document reader serves them. The input holds the state
// block's length (int32, little-endian), the state block, then the text
// block. An object that loads saves both blocks so that they load back to
// the same bytes; a copy of it saves the same bytes too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "text/object/text_box.h"

namespace {

using namespace zn;

class TBlocks final : public TReleaseObj, public IDataBlockServer {
 public:
  std::map<int32_t, std::vector<uint8_t>> Blocks;

  TDataStream* GetBlockStream(int32_t blockNo) override {
    const auto it = Blocks.find(blockNo);
    if (it == Blocks.end()) return nullptr;
    open_ = std::make_unique<TDataStream>(fuzz::MemoryOf(it->second.data(), it->second.size()));
    return open_.get();
  }
  void ReleaseBlockStream(TDataStream* stream) override {
    if (stream == open_.get()) open_.reset();
  }

 private:
  std::unique_ptr<TDataStream> open_;
};

std::vector<uint8_t> Saved(TznTextBox& text, int32_t kind) {
  auto writer = fuzz::NewWriter();
  text.SaveStream(*writer, kind);
  return fuzz::WrittenBytes(*writer);
}

TRef<TznTextBox> Load(TBlocks& blocks) {
  TObjDataRec rec{kTypeCodeTextBox, 1};
  rec.Block(1) = 1;
  rec.Block(2) = 2;
  const TRef<TZnLink> link = TznTextBox::LoadLinkObj(&rec, &blocks);
  return TRef<TznTextBox>(dynamic_cast<TznTextBox*>(link.get()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t stateSize = 0;
  if (size < sizeof stateSize) return 0;
  std::memcpy(&stateSize, data, sizeof stateSize);
  data += sizeof stateSize;
  size -= sizeof stateSize;
  if (stateSize > size) return 0;
  auto blocks = MakeRef<TBlocks>();
  blocks->Blocks[1].assign(data, data + stateSize);
  blocks->Blocks[2].assign(data + stateSize, data + size);

  const TRef<TznTextBox> text = Load(*blocks);
  if (!text) return 0;
  ZN_FUZZ_CHECK(text->HasStream());
  blocks->Blocks[1] = Saved(*text, 1);
  blocks->Blocks[2] = Saved(*text, 2);
  const TRef<TznTextBox> again = Load(*blocks);
  ZN_FUZZ_CHECK(again != nullptr);
  ZN_FUZZ_CHECK(Saved(*again, 1) == blocks->Blocks[1]);
  ZN_FUZZ_CHECK(Saved(*again, 2) == blocks->Blocks[2]);
  const TRef<TZnLink> copy = again->Clone();
  auto* copyText = dynamic_cast<TznTextBox*>(copy.get());
  ZN_FUZZ_CHECK(copyText != nullptr && Saved(*copyText, 2) == blocks->Blocks[2]);
  return 0;
}
