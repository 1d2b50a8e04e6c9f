/*
 * Numbers a tree of objects, has their streams written as blocks and keeps the entries for the
 * object list. AddObject fills objects_ and records_ in step, so one index means the same object
 * in both; WriteStreams puts block numbers into the records and appends to entries_, which
 * WriteObjList writes out. Add all objects first, then run one stream pass, then write the list.
 */
#include "document/persist/obj_list_writer.h"

#include <algorithm>

namespace zn {

void TObjListWriter::AddObject(IznLinkObj* obj, int32_t parentId, bool recurse) {
  TRef<IPersistantLink> persistant = Supports<IPersistantLink>(obj);
  if (!persistant) return;
  TObjDataRec rec = *persistant->GetDataRec();
  // Taken before the recursion, so a root gets 1, its first child 2, that child's own child 3 and
  // the root's second child 4.
  const int32_t id = nextId_++;
  rec.Id = id;
  rec.ParentId = parentId;
  objects_.push_back(std::move(persistant));
  records_.push_back(rec);
  if (!recurse) return;
  const int32_t count = obj->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    TRef<IznLinkObj> child;
    if (obj->GetChild(i, child)) AddObject(child.get(), id, true);
  }
}

void TObjListWriter::StoreRecords() {
  for (size_t i = 0; i < objects_.size(); ++i) *objects_[i]->GetDataRec() = records_[i];
}

void TObjListWriter::WriteObjectStreams(IObjBlockSink& sink, bool storeBack) { WriteStreams(sink, storeBack, false); }

void TObjListWriter::CollectObjectStreams(IObjBlockSink& sink, bool storeBack) {
  WriteStreams(sink, storeBack, true);
}

void TObjListWriter::WriteStreams(IObjBlockSink& sink, bool storeBack, bool onlyMissing) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    const TRef<IPersistantLink>& obj = objects_[i];
    TObjDataRec& rec = records_[i];
    const TStreamKinds kinds = obj->GetStreamKinds();
    for (int32_t kind = kFirstStreamKind; kind <= kLastStreamKind; ++kind) {
      if (!HasStreamKind(kinds, kind) || (onlyMissing && rec.Block(kind) > 0)) continue;
      std::unique_ptr<TDataStream> stream = sink.NewBlock(kind);
      const bool written = obj->SaveStream(*stream, kind);
      // Committed even when nothing was saved, so that the sink can drop the block; the record
      // then holds 0, which a later onlyMissing pass treats as missing.
      rec.Block(kind) = sink.CommitBlock(std::move(stream), written);
    }
    if (storeBack) *obj->GetDataRec() = rec;
    int32_t linkNumber = 0;
    int32_t srcLinkNumber = 0;
    if (TRef<IznLinkObj> link = Supports<IznLinkObj>(obj)) {
      linkNumber = link->GetLinkNumber();
      srcLinkNumber = link->GetSrcLinkNumber();
    }
    // Added after all kinds are done, so the entry has the final block numbers. entries_ is not
    // emptied between passes, so a second pass would list each object twice.
    entries_.Add(new TObjDataRef(rec, linkNumber, srcLinkNumber));
  }
}

int32_t TObjListWriter::MaxStoredBlockNumber() const {
  int32_t result = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    const TObjDataRec& rec = records_[i];
    const TStreamKinds kinds = objects_[i]->GetStreamKinds();
    for (int32_t kind = kFirstStreamKind; kind <= kLastStreamKind; ++kind)
      if (HasStreamKind(kinds, kind)) result = std::max(result, rec.Block(kind));
  }
  return result;
}

bool TObjListWriter::WriteObjList(TDataStream& stream) const {
  if (!stream.WriteInteger(entries_.Count())) return false;
  for (const TObjDataRef* entry : entries_)
    if (!entry->WriteEntry(stream)) return false;
  return true;
}

}  // namespace zn
