/*
 * Builds new blocks in a private store and copies each finished one behind the others in a memory
 * stream, remembering its record. A stream from NewBlock goes back through CommitBlock, and
 * ShiftOffsets follows once the gathered bytes have been appended.
 */
#include "document/split/project_block_sink.h"

#include "document/file/data_block_server.h"

namespace zn {
namespace {

std::unique_ptr<TMemoryStream> NewMemory(TMemoryStream*& view) {
  auto memory = std::make_unique<TMemoryStream>();
  view = memory.get();
  return memory;
}

}  // namespace

TProjectBlockSink::TProjectBlockSink(int32_t lastBlockID)
    : store_(MakeRef<TDataStore>()), out_(NewMemory(bytes_), kBlockFileData) {
  store_->LastBlockID = lastBlockID;
}

std::unique_ptr<TDataStream> TProjectBlockSink::NewBlock(int32_t kind) { return store_->NewBlock(kind); }

int32_t TProjectBlockSink::CommitBlock(std::unique_ptr<TDataStream> stream, bool written) {
  if (!written) {
    store_->AbortBlock(std::move(stream));
    return 0;
  }
  const int32_t id = store_->CloseBlock(std::move(stream));
  TDataBlockRef* block = store_->FindBlock(id);
  if (!store_->FlushTo(block, &out_)) {
    // Stays false for good, since 0 is also returned for an unwritten block.
    complete_ = false;
    return 0;
  }
  written_.push_back(block);
  return id;
}

void TProjectBlockSink::ShiftOffsets(int64_t start) {
  for (TDataBlockRef* block : written_) {
    block->Rec.FileID = kBlockFileData;
    // Adds to the offset, so call it once: 40 with start 1000 becomes 1040.
    block->Rec.Offset += start;
  }
}

}  // namespace zn
