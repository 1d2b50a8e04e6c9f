/*
 * Blocks pass from memory to file in a fixed order: NewBlock lends a writer over a memory stream,
 * CloseBlock frees that writer and measures the bytes, and FlushTo copies them out and points the
 * record at the copy. The stream's BlockID is what leads CloseBlock and AbortBlock back to the
 * block. OpenBlock reads from whichever place holds the bytes, and ReleaseReader undoes the route
 * that was taken. Stacks borrow their memory in the same way but are neither measured nor flushed
 * here.
 */
#include "foundation/stream/data_store.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/checksum.h"

namespace zn {
namespace {

// A data stream over Memory that leaves Memory alive when it is freed.
std::unique_ptr<TDataStream> StreamOver(TMemoryStream* memory, int32_t fileID, int32_t blockID) {
  // Plain new: should allocating the data stream fail, no owner of Memory
  // exists yet that could free it.
  std::unique_ptr<TDataStream> stream(new TDataStream(std::unique_ptr<TStream>(memory), fileID));
  // The data stream's constructor took ownership, but the block or stack owns Memory too. Without
  // this step, freeing a writer or reader would delete the bytes, and the owner would delete them
  // again.
  stream->DetachStream();
  stream->BlockID = blockID;
  return stream;
}

}  // namespace

// ---- TDataBlockRec ----------------------------------------------------------

TDataBlockRec::TStoredBytes TDataBlockRec::ToBytes() const {
  TStoredBytes bytes;
  // Each field goes to a fixed offset, since the struct itself may hold padding: Offset starts at
  // byte 12, right after three 4-byte fields, which is no multiple of 8.
  StoreLE32(&bytes[0], static_cast<uint32_t>(BlockID));
  StoreLE32(&bytes[4], static_cast<uint32_t>(Kind));
  StoreLE32(&bytes[8], static_cast<uint32_t>(FileID));
  StoreLE64(&bytes[12], static_cast<uint64_t>(Offset));
  StoreLE64(&bytes[20], static_cast<uint64_t>(Size));
  StoreLE32(&bytes[28], static_cast<uint32_t>(Reserved));
  StoreLE32(&bytes[32], CRC);
  return bytes;
}

TDataBlockRec TDataBlockRec::FromBytes(const TStoredBytes& bytes) {
  TDataBlockRec rec;
  rec.BlockID = static_cast<int32_t>(LoadLE32(&bytes[0]));
  rec.Kind = static_cast<int32_t>(LoadLE32(&bytes[4]));
  rec.FileID = static_cast<int32_t>(LoadLE32(&bytes[8]));
  rec.Offset = static_cast<int64_t>(LoadLE64(&bytes[12]));
  rec.Size = static_cast<int64_t>(LoadLE64(&bytes[20]));
  rec.Reserved = static_cast<int32_t>(LoadLE32(&bytes[28]));
  rec.CRC = LoadLE32(&bytes[32]);
  return rec;
}

// ---- TDataBlockRef ----------------------------------------------------------

bool TDataBlockRef::ReadRec(TDataStream& stream) {
  TDataBlockRec::TStoredBytes bytes;
  if (!stream.ReadBuffer(bytes.data(), bytes.size())) return false;
  Rec = TDataBlockRec::FromBytes(bytes);
  return true;
}

bool TDataBlockRef::WriteRec(TDataStream& stream) const {
  const TDataBlockRec::TStoredBytes bytes = Rec.ToBytes();
  return stream.WriteBuffer(bytes.data(), bytes.size());
}

// The record's CRC is left as it is, because the copied bytes are the ones CloseBlock measured.
// For example, 100 bytes written at position 4096 give Offset 4096 and Size 100.
bool TDataBlockRef::FlushTo(TDataStream& target) {
  if (!Memory) return false;
  const std::vector<uint8_t>& bytes = Memory->Bytes();
  // Taken before the write, which moves the position past the copy.
  const int64_t position = target.GetPosition();
  const auto size = static_cast<int64_t>(bytes.size());
  // Writing to the wrapped stream directly keeps these bytes out of a CRC block open on Target. A
  // short write returns before the record or the memory is touched.
  if (target.Stream()->Write(bytes.data(), size) != size) return false;
  Rec.FileID = target.FileID;
  Rec.Offset = position;
  Rec.Size = size;
  // This comes last because the bytes reference points into Memory.
  Memory.reset();
  return true;
}

bool WriteBlockRecs(TDataStream& stream, const std::vector<TDataBlockRef*>& blocks) {
  stream.WriteInteger(static_cast<int32_t>(blocks.size()));
  for (const TDataBlockRef* block : blocks)
    if (!block->WriteRec(stream)) return false;
  return true;
}

std::vector<TDataBlockRec> ReadBlockRecs(TDataStream& stream) {
  std::vector<TDataBlockRec> recs;
  uint8_t countBytes[4];
  // ReadBuffer answers False on a short read, where ReadInteger would fail an assertion, so a
  // stream too short for the count gives an empty list.
  if (!stream.ReadBuffer(countBytes, sizeof countBytes)) return recs;
  const auto count = static_cast<int32_t>(LoadLE32(countBytes));
  // The count is not trusted for more than the stream can hold.
  const int64_t fits = (stream.GetSize() - stream.GetPosition()) / static_cast<int64_t>(TDataBlockRec::kStoredSize);
  // Only the reservation is limited. With a count of 1000 and 360 bytes left, 10 records are
  // reserved, and the loop below ends when the eleventh cannot be read.
  recs.reserve(static_cast<size_t>(std::clamp<int64_t>(count, 0, fits)));
  TDataBlockRef block;
  for (int32_t i = 0; i < count && block.ReadRec(stream); ++i) recs.push_back(block.Rec);
  return recs;
}

// ---- TDataStore -------------------------------------------------------------

TDataStore::~TDataStore() {
  FileProvider.Reset();
  // The readers go before the blocks, as they point into the blocks' memory.
  memoryReaders_.clear();
  stacks_.Clear();
  blocks_.Clear();
}

std::unique_ptr<TDataStream> TDataStore::NewBlock(int32_t kind) {
  auto block = std::make_unique<TDataBlockRef>();
  block->Rec.BlockID = LastBlockID + 1;
  block->Rec.Kind = kind;
  block->Memory = std::make_unique<TMemoryStream>();
  // The pointer and the number are taken now because the move into the list empties the block
  // variable.
  TMemoryStream* memory = block->Memory.get();
  const int32_t id = block->Rec.BlockID;
  blocks_.Insert(std::move(block));
  // Advanced only after the insertion, so an insertion that throws uses up no number.
  LastBlockID = id;
  return StreamOver(memory, 0, id);
}

int32_t TDataStore::CloseBlock(std::unique_ptr<TDataStream> stream) {
  if (!stream) return -1;
  // The lookup needs the stream's BlockID, so it comes before the stream is freed. The stream is
  // freed even when no block is found.
  TDataBlockRef* block = FindBlock(stream->BlockID);
  stream.reset();
  if (!block) return -1;
  ZN_ASSERT(block->Memory != nullptr);
  const std::vector<uint8_t>& bytes = block->Memory->Bytes();
  block->Rec.Offset = 0;
  block->Rec.Size = static_cast<int64_t>(bytes.size());
  // A block that received no bytes closes with Size 0 and CRC 0.
  block->Rec.CRC = CrcOfBuffer(bytes.data(), bytes.size());
  return block->Rec.BlockID;
}

void TDataStore::AbortBlock(std::unique_ptr<TDataStream> stream) {
  if (!stream) return;
  const int32_t id = stream->BlockID;
  // The writer is freed before the block whose memory it points into, and its number is kept for
  // the search.
  stream.reset();
  int32_t index;
  if (FindSortedBinary(blocks_.Items(), id, index)) blocks_.Delete(index);
}

bool TDataStore::FlushTo(TDataBlockRef* block, TDataStream* target) {
  return block && target && block->FlushTo(*target);
}

TDataStream* TDataStore::OpenBlock(int32_t id) {
  TDataBlockRef* block = FindBlock(id);
  if (!block) return nullptr;
  if (block->Memory) {
    std::unique_ptr<TDataStream> reader = StreamOver(block->Memory.get(), block->Rec.FileID, id);
    reader->SetPosition(block->Rec.Offset);
    // The store keeps ownership and the caller gets a plain pointer. It stays valid when the
    // vector grows, since only the owning pointers move, not the streams.
    memoryReaders_.push_back(std::move(reader));
    return memoryReaders_.back().get();
  }
  if (!FileProvider) return nullptr;
  // From here on, each way out that gives no reader ends with Done, and a reader that was opened
  // but is not returned is closed first. For a returned reader, ReleaseReader makes both calls.
  FileProvider->Prepare();
  TDataStream* reader = FileProvider->Open(block->Rec.FileID);
  // Offsets pass 4 GB in large files: the seek takes all 64 bits, and a file
  // too short for the offset gives no reader.
  if (reader) reader->SetPosition(block->Rec.Offset);
  if (reader && reader->GetPosition() == block->Rec.Offset) return reader;
  if (reader) FileProvider->Close(block->Rec.FileID);
  FileProvider->Done();
  return nullptr;
}

void TDataStore::ReleaseReader(TDataStream* stream) {
  if (!stream) return;
  // Memory readers are recognised by address. The FileID would not do, as it says nothing about
  // who owns the stream.
  const auto own =
      std::find_if(memoryReaders_.begin(), memoryReaders_.end(),
                   [stream](const std::unique_ptr<TDataStream>& reader) { return reader.get() == stream; });
  if (own != memoryReaders_.end()) {
    memoryReaders_.erase(own);
    return;
  }
  if (!FileProvider) return;
  FileProvider->Close(stream->FileID);
  FileProvider->Done();
}

TDataBlockRef* TDataStore::GetBlockRec(int32_t id, TDataBlockRec& rec) {
  // Cleared before the lookup, so an unknown ID leaves BlockID 0, a number NewBlock does not give
  // out when counting starts from 0.
  rec = TDataBlockRec{};
  TDataBlockRef* block = FindBlock(id);
  if (block) rec = block->Rec;
  return block;
}

TDataBlockRef* TDataStore::SetBlockRec(const TDataBlockRec& rec) {
  TDataBlockRef* block = FindBlock(rec.BlockID);
  // The block was found by this same BlockID, so the sort key does not change and the list stays
  // in order. Memory and flags are untouched.
  if (block) block->Rec = rec;
  return block;
}

uint8_t TDataStore::GetBlockFlags(int32_t id) {
  const TDataBlockRef* block = FindBlock(id);
  return block ? block->BlockFlags : 0;
}

void TDataStore::SetBlockFlags(int32_t id, uint8_t flags) {
  TDataBlockRef* block = FindBlock(id);
  if (!block) return;
  // The flags are replaced, not merged: passing 0 also clears a mark set by MarkBlock.
  block->BlockFlags = flags;
  if (!(flags & kBlockDiscard)) return;
  // The block stays in the list with its number and Kind; only its data and the fields describing
  // that data go.
  block->Memory.reset();
  block->Rec.FileID = 0;
  block->Rec.Offset = 0;
  block->Rec.Size = 0;
  block->Rec.CRC = 0;
}

void TDataStore::MarkBlock(int32_t id) {
  if (TDataBlockRef* block = FindBlock(id)) block->BlockFlags |= kBlockDiscard;
}

TDataStream* TDataStore::OpenStackWriter(int32_t id) {
  TDataStack* stack = FindStack(id);
  if (!stack) {
    auto created = std::make_unique<TDataStack>();
    created->StackID = id;
    stack = created.get();
    stacks_.Insert(std::move(created));
  }
  ZN_ASSERT_MSG(!stack->Writer, "in middle of writing stack");
  if (!stack->Memory) stack->Memory = std::make_unique<TMemoryStream>();
  // Here the stream's BlockID carries the stack ID, so this writer belongs to CloseStackWriter and
  // not to CloseBlock.
  stack->Writer = StreamOver(stack->Memory.get(), 0, id);
  // If an earlier writer left 10 bytes, this one starts at position 10 and overwrites none of
  // them.
  stack->Writer->SetPosition(stack->Memory->GetSize());
  return stack->Writer.get();
}

void TDataStore::CloseStackWriter(int32_t id) {
  TDataStack* stack = FindStack(id);
  ZN_ASSERT(stack != nullptr);
  // An empty Writer is what lets OpenStackWriter accept the stack again. Closed stays set after
  // such a reopening.
  stack->Writer.reset();
  stack->Closed = true;
}

}  // namespace zn
