#pragma once
// TProjectBlockSink: where a quick save writes the streams that changed
// since the last one. The blocks are numbered on from the document's block
// counter and gathered in memory, one after another, as they will be
// appended to the project's block-data file; their records describe them in
// that file once ShiftOffsets has moved them behind its former end.
#include <cstdint>
#include <memory>
#include <vector>

#include "document/persist/obj_list_writer.h"
#include "foundation/stream/data_store.h"

namespace zn {

class TProjectBlockSink final : public IObjBlockSink {
 public:
  // New blocks are numbered from LastBlockID + 1 on.
  explicit TProjectBlockSink(int32_t lastBlockID);

  std::unique_ptr<TDataStream> NewBlock(int32_t kind) override;
  int32_t CommitBlock(std::unique_ptr<TDataStream> stream, bool written) override;

  // Every block now lies Start bytes further into the block-data file.
  void ShiftOffsets(int64_t start);

  // The bytes of the blocks, in the order of Written.
  const TMemoryStream& Bytes() const { return *bytes_; }
  const std::vector<TDataBlockRef*>& Written() const { return written_; }
  int32_t LastBlockID() const { return store_->LastBlockID; }
  // False when a block could not be copied whole.
  bool Complete() const { return complete_; }

 private:
  TRef<TDataStore> store_;
  TMemoryStream* bytes_;  // owned by out_
  TDataStream out_;
  std::vector<TDataBlockRef*> written_;  // owned by the store
  bool complete_ = true;
};

}  // namespace zn
