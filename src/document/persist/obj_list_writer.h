#pragma once
// The object side of writing a file: numbering the objects of the link tree,
// writing their streams as data blocks and collecting the ObjList entries.
// The file writer owns one TObjListWriter per file and supplies the blocks
// through IObjBlockSink (its data store and output stream).
//
// Numbering: AddObject gives Ids in depth-first pre-order starting at 1, so
// every parent is listed before its children and the objects added at the
// top have ParentId 0. Objects without IPersistantLink are skipped with
// their whole subtree.
#include <cstdint>
#include <memory>
#include <vector>

#include "document/persist/obj_data_rec.h"
#include "document/persist/persistant_link.h"
#include "drawing/link_interfaces.h"
#include "foundation/ref_obj_list.h"
#include "foundation/stream/data_stream.h"

namespace zn {

// Where the streams of the objects go: one data block each.
class IObjBlockSink {
 public:
  // A writer over a new block of that stream kind.
  virtual std::unique_ptr<TDataStream> NewBlock(int32_t kind) = 0;
  // Closes the block when Written and answers its number; drops it and
  // answers 0 when not Written or when it could not be stored.
  virtual int32_t CommitBlock(std::unique_ptr<TDataStream> stream, bool written) = 0;

 protected:
  ~IObjBlockSink() = default;
};

class TObjListWriter {
 public:
  // Lists Obj (when it is persistent) with ParentId and, when Recurse, its
  // descendants below it. The new Id and ParentId go into the writer's copy
  // of Obj's record; the object's own record is left alone.
  void AddObject(IznLinkObj* obj, int32_t parentId, bool recurse);

  // For each listed object in order: every kind of its set is written into a
  // new block of Sink (kinds 1 to 6 in order), the block number (0 when
  // nothing was written) goes into a copy of its record, kinds outside the
  // set keep the numbers the record had; with StoreBack the copy goes back
  // into the object at once (else only through StoreRecords); an ObjList
  // entry with the copy and the object's link numbers is appended.
  void WriteObjectStreams(IObjBlockSink& sink, bool storeBack);
  // The same, but a kind is written only when the record has no block for it
  // yet (number 0 or less): the saves of a split project keep the blocks
  // stored before.
  void CollectObjectStreams(IObjBlockSink& sink, bool storeBack);

  // Every listed object's stored record becomes the writer's copy: its Id,
  // ParentId and the block numbers of the streams written. A file writer
  // calls it once the whole file is known to be written.
  void StoreRecords();

  // The largest block number over the listed objects' records, counting only
  // the kinds in each object's set; 0 when there is none.
  int32_t MaxStoredBlockNumber() const;

  // The body of the ObjList section: the entry count, then the entries.
  // False when a write fell short.
  bool WriteObjList(TDataStream& stream) const;

  int32_t NextId() const { return nextId_; }
  const std::vector<TRef<IPersistantLink>>& Objects() const { return objects_; }
  const TReleaseList<TObjDataRef>& Entries() const { return entries_; }

 private:
  void WriteStreams(IObjBlockSink& sink, bool storeBack, bool onlyMissing);

  int32_t nextId_ = 1;
  std::vector<TRef<IPersistantLink>> objects_;
  std::vector<TObjDataRec> records_;  // the new record of each listed object
  TReleaseList<TObjDataRef> entries_;
};

}  // namespace zn
