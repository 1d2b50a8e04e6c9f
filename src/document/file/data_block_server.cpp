/*
 * Indexes block records by number and turns a number into a stream over that block's bytes.
 * Records have to be added before a lookup can find them; each served stream stays in a list here
 * until it is released.
 */
#include "document/file/data_block_server.h"

#include <algorithm>

#include "document/file/stream_window.h"
#include "foundation/stream/byte_order.h"

namespace zn {

void TznDataBlockServer::LoadBlockTable(int64_t offset, int64_t length) {
  TDataStream* stream = streams_[kBlockFileSource];
  if (!stream || offset < 0 || length < 4) return;
  stream->SetPosition(offset);
  if (stream->GetPosition() != offset) return;
  uint8_t countBytes[4];
  if (!stream->ReadBuffer(countBytes, sizeof countBytes)) return;
  const int32_t count = static_cast<int32_t>(LoadLE32(countBytes));
  // With a length of 76, two 36-byte records fit after the count, so a count of 1000 reads two and
  // a negative one none.
  const int64_t fits = (length - 4) / static_cast<int64_t>(TDataBlockRec::kStoredSize);
  const int64_t toRead = std::clamp<int64_t>(count, 0, fits);
  TDataBlockRef block;
  for (int64_t i = 0; i < toRead && block.ReadRec(*stream); ++i) AddBlockRec(block.Rec);
}

void TznDataBlockServer::AddBlockRec(const TDataBlockRec& rec) {
  if (blocks_.try_emplace(rec.BlockID, rec).second) highest_ = std::max(highest_, rec.BlockID);
}

TDataStream* TznDataBlockServer::GetBlockStream(int32_t blockNo) {
  if (blockNo <= 0 || blockNo > highest_) return nullptr;
  const auto found = blocks_.find(blockNo);
  if (found == blocks_.end()) return nullptr;
  const TDataBlockRec& rec = found->second;
  if (rec.FileID < 0 || rec.FileID > 3 || rec.Offset < 0 || rec.Size < 0) return nullptr;
  TDataStream* file = streams_[rec.FileID];
  // Subtracting avoids overflow in Offset + Size. In a file of 100 bytes, a block of 30 may start
  // at 70 but not at 71.
  if (!file || rec.Offset > file->GetSize() - rec.Size) return nullptr;
  auto served = std::make_unique<TDataStream>(std::make_unique<TStreamWindow>(*file->Stream(), rec.Offset, rec.Size),
                                              rec.FileID);
  served->BlockID = blockNo;
  // The list holds pointers, so streams already handed out stay put when it grows.
  served_.push_back(std::move(served));
  return served_.back().get();
}

void TznDataBlockServer::ReleaseBlockStream(TDataStream* stream) {
  std::erase_if(served_, [stream](const std::unique_ptr<TDataStream>& served) { return served.get() == stream; });
}

}  // namespace zn
