#pragma once
// The object side of reading a file: the ObjList entries, and the link tree
// rebuilt from them through the link factory.
//
// Link numbers of loaded objects are moved past every number in use: the
// smallest stored number becomes a fresh number of the process-wide counter,
// the others keep their distances, and the counter is raised past the
// largest. When keeping the distances would run past the int32 range, the
// stored numbers are given consecutive fresh numbers instead, in ascending
// order, so that source numbers still name the same objects.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "document/persist/obj_data_rec.h"
#include "document/persist/persistant_link.h"
#include "drawing/zn_link.h"
#include "foundation/ref_obj_list.h"
#include "foundation/stream/data_stream.h"

namespace zn {

// Largest entry count an ObjList may claim.
inline constexpr int32_t kMaxObjListCount = 10000000;
// Deepest nesting a loaded tree may have; a record that would go deeper is
// attached at the top instead, as if its parent were missing, so that no
// damaged file can build a chain deep enough to exhaust the stack of the
// recursive tree walks.
inline constexpr int32_t kMaxLoadedLinkDepth = 1000;

// Reads the ObjList section found at Offset with Length bytes: an int32 count
// from 0 to kMaxObjListCount, then that many entries, appended to Records in
// file order. False (Records as before) without a stream, for a Length of 0
// or less, a count out of range or more than the stream holds, or any short
// read.
bool ReadObjList(TDataStream* stream, int64_t offset, int64_t length, TReleaseList<TObjDataRef>& records);

// The mapping of stored link numbers to numbers of this session.
class TLinkNumberShift {
 public:
  // Takes the fresh numbers for Records from the process-wide counter and
  // raises the counter past them.
  explicit TLinkNumberShift(const TReleaseList<TObjDataRef>& records);

  // The session number of a stored number above 0; 0 or less stays as it is.
  int32_t Map(int32_t stored) const;
  // True when the numbers were renumbered one by one instead of shifted.
  bool Compacted() const { return compacted_; }

 private:
  int64_t shift_ = 0;
  bool compacted_ = false;
  std::unordered_map<int32_t, int32_t> map_;  // only when compacted
};

// Joins loaded objects into trees by their parent ids.
class TLoadedLinkTree {
 public:
  TLoadedLinkTree();

  // Appends Link (taking over the caller's reference) as the last child of
  // the object FindParentLink finds, or to the top-level list when there is
  // none; Link becomes the last attached object.
  void AttachLoadedLink(TZnLink* link, int32_t parentId);
  // The attached object whose ID is ParentId: looked for at the last
  // attached object and its ancestors, then among the top-level objects
  // from the last to the first, then through the subtree of each top-level
  // object from the last to the first (depth-first, a node before its
  // children); null for a ParentId of 0 or less or none found.
  TZnLink* FindParentLink(int32_t parentId) const;

  const TReleaseList<TZnLink>& TopLevel() const { return *topLevel_; }
  // The top-level list, holding one reference to each object.
  std::unique_ptr<TReleaseList<TZnLink>> TakeTopLevel();

 private:
  TZnLink* SearchParentInOrder(int32_t parentId) const;

  std::unique_ptr<TReleaseList<TZnLink>> topLevel_;
  TZnLink* lastAttached_ = nullptr;
  // How many attached objects carry each ID: an ID held once is found
  // directly, one held by none is not searched for.
  std::unordered_map<int32_t, std::vector<TZnLink*>> byId_;
};

// Rebuilds the objects of Records through the process-wide link factory, in
// file order, gives them session link numbers and joins them by parent id.
// The top-level objects; empty when every record was dropped; null without a
// block server, without a factory or without records.
std::unique_ptr<TReleaseList<TZnLink>> BuildLinks(const TReleaseList<TObjDataRef>& records,
                                                  IDataBlockServer* server);

// After objects were read from a clipboard object: ParentId and the block
// numbers of the stored record of each persistent object of Links and of its
// descendants become 0 (TypeCode and Id stay), so that no object refers to
// the blocks of the file it came from.
void ClearStoredRecords(const TReleaseList<TZnLink>& links);
void ClearStoredRecord(TZnLink* link);

}  // namespace zn
