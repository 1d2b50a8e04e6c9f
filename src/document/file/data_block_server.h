#pragma once
// TznDataBlockServer: hands the data blocks of a file being read to the
// objects as they are built. It knows the block records of the file's
// DataRef section (and, for a split project, of its block-table file) and
// the streams of the files that hold the blocks, one per file identifier.
//
// A served stream is a window over exactly the block's bytes, so an object
// reader cannot run into the next block; it belongs to the server until it
// is handed back.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "document/persist/persistant_link.h"
#include "foundation/release_obj.h"
#include "foundation/stream/data_store.h"

namespace zn {

// File identifiers of the blocks' files.
enum : int32_t {
  kBlockFileSource = 0,     // the document itself (or a project's source document)
  kBlockFileData = 1,       // a project's block data
  kBlockFileTable = 2,      // a project's block table
  kBlockFileProjectDoc = 3, // a project's doc file
};

class TznDataBlockServer : public TReleaseObj, public IDataBlockServer {
 public:
  // The streams of the four files; none is owned.
  void SetSourceStream(TDataStream* stream) { streams_[kBlockFileSource] = stream; }
  void SetBlockDataStream(TDataStream* stream) { streams_[kBlockFileData] = stream; }
  void SetBlockTableStream(TDataStream* stream) { streams_[kBlockFileTable] = stream; }
  void SetDocFileStream(TDataStream* stream) { streams_[kBlockFileProjectDoc] = stream; }

  // Reads the body of a DataRef section of the source stream at Offset with
  // Length bytes: a count, then the 36-byte records. The count is bounded by
  // what Length can hold; reading stops at the first short record. A block
  // number read twice keeps its first record.
  void LoadBlockTable(int64_t offset, int64_t length);
  // Adds one record (the first record of a number wins).
  void AddBlockRec(const TDataBlockRec& rec);

  // A window over the block's bytes, or null for a number 0 or less, an
  // unknown block, a negative offset or size, a file without stream or a
  // block that lies outside its file.
  TDataStream* GetBlockStream(int32_t blockNo) override;
  // Frees a stream handed out by GetBlockStream; others are ignored.
  void ReleaseBlockStream(TDataStream* stream) override;

  int32_t HighestBlock() const { return highest_; }
  const std::map<int32_t, TDataBlockRec>& Blocks() const { return blocks_; }

 protected:
  ~TznDataBlockServer() override = default;

 private:
  TDataStream* streams_[4] = {};
  std::map<int32_t, TDataBlockRec> blocks_;
  int32_t highest_ = 0;
  std::vector<std::unique_ptr<TDataStream>> served_;
};

}  // namespace zn
