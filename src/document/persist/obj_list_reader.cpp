/*
 * Turns the stored object list of a file back into a tree of live objects. ReadObjList appends
 * decoded entries to the caller's list; BuildLinks computes one number mapping over that whole
 * list, loads each entry through the factory, sets the mapped numbers and hands the object to a
 * TLoadedLinkTree. The tree looks for a parent only among objects attached earlier, so parents
 * must precede their children in the records. References travel with the objects: the tree holds
 * the top-level ones until TakeTopLevel passes them on.
 */
#include "document/persist/obj_list_reader.h"

#include <algorithm>
#include <limits>
#include <set>

#include "document/persist/link_factory.h"
#include "drawing/link_numbers.h"
#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"

namespace zn {

// ---- ObjList ----------------------------------------------------------------

bool ReadObjList(TDataStream* stream, int64_t offset, int64_t length, TReleaseList<TObjDataRef>& records) {
  if (!stream || length <= 0 || offset < 0) return false;
  stream->SetPosition(offset);
  // Reading the position back catches an offset the stream did not accept.
  if (stream->GetPosition() != offset) return false;
  uint8_t countBytes[4];
  if (!stream->ReadBuffer(countBytes, sizeof countBytes)) return false;
  const auto count = static_cast<int32_t>(LoadLE32(countBytes));
  if (count < 0 || count > kMaxObjListCount) return false;
  // Checked before the loop and in 64 bits, so that a large count in a short stream is refused
  // before a single entry is created.
  if (static_cast<int64_t>(count) * static_cast<int64_t>(TObjDataRef::kStoredSize) >
      stream->GetSize() - stream->GetPosition())
    return false;
  // Marks where the caller's own entries end. If the third entry fails to read, the two added here
  // are taken off again and the earlier ones stay.
  const int32_t kept = records.Count();
  for (int32_t i = 0; i < count; ++i) {
    auto entry = MakeRef<TObjDataRef>();
    if (!entry->ReadEntry(*stream)) {
      while (records.Count() > kept) records.Extract(records.Count() - 1)->Release();
      return false;
    }
    records.Add(entry.Detach());
  }
  return true;
}

// ---- Link numbers -----------------------------------------------------------

TLinkNumberShift::TLinkNumberShift(const TReleaseList<TObjDataRef>& records) {
  int32_t lowest = 0;
  int32_t highest = 0;
  int32_t highestSource = 0;
  for (const TObjDataRef* entry : records) {
    if (entry->LinkNumber > 0) {
      lowest = lowest == 0 ? entry->LinkNumber : std::min(lowest, entry->LinkNumber);
      highest = std::max(highest, entry->LinkNumber);
    }
    highestSource = std::max(highestSource, entry->SrcLinkNumber);
  }
  // Without a positive link number the shift stays 0, so Map returns source numbers unchanged and
  // the counter is not touched.
  if (highest == 0) return;
  const int32_t fresh = NextLinkNumber();
  // Stored link numbers 5, 7 and 12 with a fresh number of 100 give a shift of 95, so they become
  // 100, 102 and 107, and 107 is reserved below.
  shift_ = static_cast<int64_t>(fresh) - lowest;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Distances are kept while the shifted numbers stay in the lower half of
  // the range, so that the counter keeps room for the objects made later.
  constexpr int64_t kMaxKept = kMax / 2;
  // The sums are 64-bit and cannot wrap. Source numbers are tested as well because Map narrows
  // their sums to int32 too.
  if (highest + shift_ <= kMaxKept && highestSource + shift_ <= kMaxKept) {
    ReserveLinkNumber(static_cast<int32_t>(highest + shift_));
    return;
  }
  // Keeping the distances would leave no room: number the stored link and
  // source numbers consecutively from the fresh one instead.
  compacted_ = true;
  // The set sorts and drops duplicates, so a source number equal to a link number gets the same
  // new number. With 100 fresh, stored 5 and 2000000000 become 100 and 101.
  std::set<int32_t> stored;
  for (const TObjDataRef* entry : records)
    for (int32_t number : {entry->LinkNumber, entry->SrcLinkNumber})
      if (number > 0) stored.insert(number);
  ZN_ASSERT_MSG(static_cast<int64_t>(fresh) + static_cast<int64_t>(stored.size()) - 1 <= kMax,
                "Link numbers exhausted");
  int32_t next = fresh;
  for (int32_t number : stored) map_.emplace(number, next++);
  ReserveLinkNumber(next - 1);
}

int32_t TLinkNumberShift::Map(int32_t stored) const {
  if (stored <= 0) return stored;
  if (compacted_) {
    const auto it = map_.find(stored);
    // When compacted, a number that occurs in none of the records has no counterpart and gives 0.
    return it == map_.end() ? 0 : it->second;
  }
  return static_cast<int32_t>(stored + shift_);
}

// ---- Tree -------------------------------------------------------------------

namespace {

// Parent steps from Link up to its root.
int32_t DepthOf(const TZnLink* link) {
  int32_t depth = 0;
  for (const TZnLink* p = link->GetParentLink(); p; p = p->GetParentLink()) ++depth;
  return depth;
}

}  // namespace

TLoadedLinkTree::TLoadedLinkTree() : topLevel_(std::make_unique<TReleaseList<TZnLink>>()) {}

void TLoadedLinkTree::AttachLoadedLink(TZnLink* link, int32_t parentId) {
  ZN_ASSERT(link != nullptr);
  TZnLink* parent = FindParentLink(parentId);
  // A root has depth 0, so a parent at depth 998 still takes a child at 999, while a parent at 999
  // sends it to the top level.
  if (parent && DepthOf(parent) + 1 >= kMaxLoadedLinkDepth) parent = nullptr;
  if (parent)
    parent->AddChild(link, -1, false);
  else
    topLevel_->Add(link);
  // Indexed only after the parent lookup, so an object whose parent id equals its own ID cannot
  // become its own parent.
  byId_[link->GetID()].push_back(link);
  lastAttached_ = link;
}

TZnLink* TLoadedLinkTree::FindParentLink(int32_t parentId) const {
  if (parentId <= 0) return nullptr;
  const auto it = byId_.find(parentId);
  if (it == byId_.end()) return nullptr;
  // One object with that ID: every search order finds it.
  if (it->second.size() == 1) return it->second.front();
  return SearchParentInOrder(parentId);
}

// Reached when several objects share the ID. In a list written depth-first with parents first, the
// parent of the next object is the last one attached or one of its ancestors, so that chain is
// tried first.
TZnLink* TLoadedLinkTree::SearchParentInOrder(int32_t parentId) const {
  for (TZnLink* link = lastAttached_; link; link = link->GetParentLink())
    if (link->GetID() == parentId) return link;
  const std::vector<TZnLink*>& tops = topLevel_->Items();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if ((*it)->GetID() == parentId) return *it;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    // Depth-first, a node before its children, children in order.
    std::vector<TZnLink*> pending{*it};
    while (!pending.empty()) {
      TZnLink* link = pending.back();
      pending.pop_back();
      if (link->GetID() == parentId) return link;
      // Pushed from last to first because the stack pops the newest: children A, B, C are visited
      // as A, B, C.
      for (int32_t i = link->GetChildCount() - 1; i >= 0; --i) pending.push_back(link->GetChildObj(i));
    }
  }
  return nullptr;
}

std::unique_ptr<TReleaseList<TZnLink>> TLoadedLinkTree::TakeTopLevel() {
  auto result = std::move(topLevel_);
  topLevel_ = std::make_unique<TReleaseList<TZnLink>>();
  // The index and lastAttached_ hold bare pointers to objects that now belong to the caller, so
  // both are reset along with the list.
  byId_.clear();
  lastAttached_ = nullptr;
  return result;
}

std::unique_ptr<TReleaseList<TZnLink>> BuildLinks(const TReleaseList<TObjDataRef>& records,
                                                  IDataBlockServer* server) {
  const TznPersistantLinkFactory* factory = PersistantLinkFactory();
  if (!server || !factory || records.Empty()) return nullptr;
  // Built from all records before the first object is loaded, since a source number may name an
  // entry that comes later.
  const TLinkNumberShift numbers(records);
  TLoadedLinkTree tree;
  for (const TObjDataRef* entry : records) {
    TRef<TZnLink> link = factory->LoadLink(&entry->Rec, server);
    // Only this record is dropped. Its children go to the top level unless another attached object
    // carries the parent ID.
    if (!link) continue;
    if (entry->LinkNumber > 0) link->SetLinkNumber(numbers.Map(entry->LinkNumber));
    if (entry->SrcLinkNumber > 0) link->SetSrcLinkNumber(numbers.Map(entry->SrcLinkNumber));
    tree.AttachLoadedLink(link.Detach(), entry->Rec.ParentId);
  }
  return tree.TakeTopLevel();
}

// ---- Stored records ---------------------------------------------------------

void ClearStoredRecord(TZnLink* link) {
  if (!link) return;
  std::vector<TZnLink*> pending{link};
  while (!pending.empty()) {
    TZnLink* current = pending.back();
    pending.pop_back();
    // An object without a stored record is passed over, but its children are still visited.
    if (auto* persistant = dynamic_cast<IPersistantLink*>(current)) {
      TObjDataRec* rec = persistant->GetDataRec();
      rec->ParentId = 0;
      rec->Blocks.fill(0);
    }
    for (int32_t i = current->GetChildCount() - 1; i >= 0; --i) pending.push_back(current->GetChildObj(i));
  }
}

void ClearStoredRecords(const TReleaseList<TZnLink>& links) {
  for (TZnLink* link : links) ClearStoredRecord(link);
}

}  // namespace zn
