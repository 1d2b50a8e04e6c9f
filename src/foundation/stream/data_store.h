#pragma once
// The document data-block store. When a document is written, each object
// writes its bulk data into numbered blocks, apart from the object records
// that refer to the blocks by number. A new block is written into memory;
// closing it measures its size and one-shot CRC, and the file writer then
// copies the bytes into the file and records where they went. The 36-byte
// block records become a section of the file, from which a reader finds and
// verifies every block. The store also keeps append-only memory stacks by ID.
//
// Streams handed out by the store work on memory the store owns: a block's
// writer lives until CloseBlock or AbortBlock, a reader until ReleaseReader,
// and neither may outlast the block's memory (FlushTo, SetBlockFlags with bit
// 0 and AbortBlock drop it).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/stream/data_stream.h"
#include "foundation/release_obj.h"
#include "foundation/resources/sort_objects.h"

namespace zn {

// Stored byte for byte in 36 packed little-endian bytes.
struct TDataBlockRec {
  int32_t BlockID = 0;  // 1 upwards within one store
  int32_t Kind = 0;     // given by the block's creator
  int32_t FileID = 0;   // file holding the bytes; 0 while in memory
  int64_t Offset = 0;   // position of the first byte in that file; 0 in memory
  int64_t Size = 0;     // number of bytes
  int32_t Reserved = 0;
  uint32_t CRC = 0;  // one-shot CRC-32 of the bytes (CrcOfBuffer)

  static constexpr size_t kStoredSize = 36;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  TStoredBytes ToBytes() const;
  static TDataBlockRec FromBytes(const TStoredBytes& bytes);

  friend bool operator==(const TDataBlockRec&, const TDataBlockRec&) = default;
};
static_assert(TDataBlockRec::kStoredSize == 5 * sizeof(int32_t) + 2 * sizeof(int64_t));

// Bit 0 of the block flags: the block's memory copy is discarded.
inline constexpr uint8_t kBlockDiscard = 0x01;

class TDataBlockRef : public TSortObject {
 public:
  int32_t GetID() const override { return Rec.BlockID; }

  // The 36 record bytes as raw buffer operations, so that inside a CRC block
  // they count towards its CRC; False when they could not all move (the
  // record is then unchanged).
  bool ReadRec(TDataStream& stream);
  bool WriteRec(TDataStream& stream) const;
  // Copies the memory data into Target's wrapped stream at its position. When
  // every byte was copied: FileID, Offset and Size name the copy, the memory
  // copy is freed, True. No memory data or a short copy: False and the block
  // unchanged.
  bool FlushTo(TDataStream& target);

  TDataBlockRec Rec;
  uint8_t BlockFlags = 0;
  std::unique_ptr<TMemoryStream> Memory;  // the bytes while they are held in memory
};

// A count (int32) and that many block records: the block section of a file.
bool WriteBlockRecs(TDataStream& stream, const std::vector<TDataBlockRef*>& blocks);
// Reads a block section; the records up to the first one that cannot be read
// whole (none for a negative count).
std::vector<TDataBlockRec> ReadBlockRecs(TDataStream& stream);

class TDataStack : public TSortObject {
 public:
  int32_t GetID() const override { return StackID; }

  int32_t StackID = -1;
  bool Closed = false;                    // a writer was closed
  std::unique_ptr<TMemoryStream> Memory;  // created on first use
  std::unique_ptr<TDataStream> Writer;    // the open writer over Memory, not owning it
};

// Opens blocks that live in files. No part of the program installs one yet,
// so blocks that left memory cannot be read back through the store.
class IDataFileProvider : public virtual IInterface {
 public:
  // Before a block is opened.
  virtual void Prepare() = 0;
  // A data stream on file FileID (owned by the provider), or null.
  virtual TDataStream* Open(int32_t fileID) = 0;
  virtual void Close(int32_t fileID) = 0;
  // After a reader was released.
  virtual void Done() = 0;
};

class IDataStore : public virtual IInterface {
 public:
  virtual std::unique_ptr<TDataStream> NewBlock(int32_t kind) = 0;
  virtual int32_t CloseBlock(std::unique_ptr<TDataStream> stream) = 0;
  virtual TDataStream* OpenBlock(int32_t id) = 0;
  virtual void ReleaseReader(TDataStream* stream) = 0;
  virtual TDataBlockRef* GetBlockRec(int32_t id, TDataBlockRec& rec) = 0;
  virtual TDataBlockRef* SetBlockRec(const TDataBlockRec& rec) = 0;
  virtual uint8_t GetBlockFlags(int32_t id) = 0;
  virtual void SetBlockFlags(int32_t id, uint8_t flags) = 0;
  virtual void MarkBlock(int32_t id) = 0;
  virtual TDataStream* OpenStackWriter(int32_t id) = 0;
  virtual void CloseStackWriter(int32_t id) = 0;
};

class TDataStore : public TReleaseObj, public IDataStore {
 public:
  // A new block numbered LastBlockID + 1 with that Kind (all else 0) and an
  // empty memory stream; the writer over it (FileID 0, BlockID the number).
  std::unique_ptr<TDataStream> NewBlock(int32_t kind) override;
  // Frees Stream and closes its block: Offset 0, Size and CRC of the memory
  // data. The block number; -1 for a null stream or an unknown block. A block
  // without memory data is an assertion failure.
  int32_t CloseBlock(std::unique_ptr<TDataStream> stream) override;
  // Frees Stream and removes its block with its memory data.
  void AbortBlock(std::unique_ptr<TDataStream> stream);
  // Block->FlushTo(Target); False for a null block or target.
  bool FlushTo(TDataBlockRef* block, TDataStream* target);
  // A reader of block ID at its Offset: over its memory while the block is
  // held in memory, else from the file provider (Prepare, Open(FileID), a
  // 64-bit seek). Null for an unknown block, or for a block in a file when
  // there is no provider, it cannot open the file or the file is too short
  // to seek to Offset. Hand every reader back through ReleaseReader.
  TDataStream* OpenBlock(int32_t id) override;
  // Frees a reader of a memory block (its memory stays with the block), or
  // hands a file reader back to the provider (Close(FileID), Done). Null is
  // ignored.
  void ReleaseReader(TDataStream* stream) override;
  // Rec zeroed, then filled from block ID; the block or null.
  TDataBlockRef* GetBlockRec(int32_t id, TDataBlockRec& rec) override;
  // The block numbered Rec.BlockID takes all of Rec; the block or null.
  TDataBlockRef* SetBlockRec(const TDataBlockRec& rec) override;
  // 0 for an unknown block.
  uint8_t GetBlockFlags(int32_t id) override;
  // Bit 0 (kBlockDiscard) also drops the memory data and clears FileID,
  // Offset, Size and CRC.
  void SetBlockFlags(int32_t id, uint8_t flags) override;
  // Sets bit 0 without dropping anything.
  void MarkBlock(int32_t id) override;
  // The writer of stack ID (created in ID order when new), positioned at the
  // end of its memory, so that a writer after a closed one appends. Owned by
  // the stack until CloseStackWriter. A stack whose writer is still open is
  // an assertion failure "in middle of writing stack".
  TDataStream* OpenStackWriter(int32_t id) override;
  // Frees the stack's writer (its memory stays) and marks the stack Closed;
  // an unknown stack is an assertion failure.
  void CloseStackWriter(int32_t id) override;

  TDataBlockRef* FindBlock(int32_t id) const { return blocks_.FindBinary(id); }
  TDataStack* FindStack(int32_t id) const { return stacks_.FindBinary(id); }
  const TSortedObjList<TDataBlockRef>& Blocks() const { return blocks_; }
  const TSortedObjList<TDataStack>& Stacks() const { return stacks_; }

  TRef<IDataFileProvider> FileProvider;
  // The last block number handed out.
  int32_t LastBlockID = 0;

 protected:
  ~TDataStore() override;

 private:
  TSortedObjList<TDataBlockRef> blocks_;
  TSortedObjList<TDataStack> stacks_;
  // Readers of memory blocks handed out by OpenBlock and not yet released.
  std::vector<std::unique_ptr<TDataStream>> memoryReaders_;
};

}  // namespace zn
