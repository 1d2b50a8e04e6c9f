/*
 * Keeps counted storage items in order and finds them by index, by equality or by ID. Activate
 * takes a catalogue item into use: it looks for an equal item first and otherwise passes a copy to
 * AddItem. The indexes it answers hold only until Purge removes items, while neither Purge nor
 * Clear winds back LastID. The choice list's lookup by ID is const, yet it writes the remembered
 * last hit.
 */
#include "foundation/resources/storage_lists.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/assertion.h"

namespace zn {

namespace {

// The lowest ID above kItemIDBase that no item of List holds.
int32_t LowestFreeID(const TStorageItemList& list) {
  std::vector<int32_t> taken;
  taken.reserve(size_t(list.GetCount()));
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (const int32_t id = list.GetItem(i)->GetID(); id > kItemIDBase) taken.push_back(id);
  std::sort(taken.begin(), taken.end());
  int32_t candidate = kItemIDBase + 1;
  // Ascending order makes one pass enough: with base + 1, + 2, + 2 and + 4 taken, the candidate
  // reaches base + 3 and the loop stops at + 4. A repeated ID is below the candidate by then and
  // changes nothing.
  for (const int32_t id : taken) {
    if (id > candidate) break;
    if (id == candidate) ++candidate;
  }
  return candidate;
}

}  // namespace

TStorageItem* TStorageItemList::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? Items[index] : nullptr;
}

std::string TStorageItemList::GetName(int32_t index) const {
  const TStorageItem* item = GetItem(index);
  return item ? item->GetName() : std::string();
}

int32_t TStorageItemList::FindItem(const TStorageItem* item) const {
  if (!item) return kNoItemRef;
  for (int32_t i = 0; i < GetCount(); ++i)
    if (item->Equals(*Items[i])) return i;
  return kNoItemRef;
}

int32_t TActiveList::AddItem(TRef<TStorageItem> item) {
  if (!item) return -1;
  // A stored ID may be the largest there is (a damaged file): new IDs then
  // fill the lowest gap instead of counting past it.
  if (item->GetID() == 0)
    item->SetID(LastID < std::numeric_limits<int32_t>::max() ? TakeNewID() : LowestFreeID(*this));
  else if (item->GetID() > LastID)
    LastID = item->GetID();
  Items.Add(item.Detach());
  return GetCount() - 1;
}

int32_t TActiveList::IndexOfID(int32_t id) const {
  for (int32_t i = 0; i < GetCount(); ++i)
    if (Items[i]->GetID() == id) return i;
  return kNoItemRef;
}

int32_t TActiveList::GetItemID(int32_t ref) const {
  // A catalogue reference counts positions in the other list, so it must not serve as an index
  // here.
  if (IsChoiceRef(ref)) return 0;
  const TStorageItem* item = GetItem(ref);
  return item ? item->GetID() : 0;
}

void TActiveList::Purge(int32_t minUsage) {
  bool removed = false;
  // Backwards, because taking out item i shifts only the items after it, which are already
  // checked.
  for (int32_t i = GetCount() - 1; i >= 0; --i) {
    if (Items[i]->UsageCount < minUsage) {
      Items.Extract(i)->Release();
      removed = true;
    }
  }
  if (removed) Changed();
}

int32_t TActiveList::Activate(const TStorageItem* item) {
  ZN_ASSERT(GetCount() < kMaxActiveItems);
  if (!item) return kNoItemRef;
  const int32_t found = FindItem(item);
  if (found != kNoItemRef) return found;
  TRef<TStorageItem> copy = item->MakeCopy();
  ZN_ASSERT_MSG(copy != nullptr, "Item made no copy");
  // A copy keeps the ID it carries (a catalogue item's ID); one without
  // gets a new ID.
  return AddItem(std::move(copy));
}

void TActiveList::AddUsage(int32_t index, int32_t delta) {
  if (TStorageItem* item = GetItem(index)) item->SetUsageCount(item->UsageCount + delta);
}

int32_t TChoiceList::Add(TRef<TStorageItem> item) {
  ZN_ASSERT(GetCount() < kMaxChoiceItems);
  ZN_ASSERT_MSG(item != nullptr, "No item to add");
  if (item->GetID() <= 0) item->SetID(TakeNewID());
  Items.Add(item.Detach());
  return GetCount() - 1;
}

void TChoiceList::Clear() {
  Items.ReleaseAll();
  lookupIndex_.store(-1, std::memory_order_relaxed);
  Changed();
}

int32_t TChoiceList::IndexOfID(int32_t id) const {
  const int32_t remembered = lookupIndex_.load(std::memory_order_relaxed);
  // The range is tested before the item is touched, since the list may have shrunk after the index
  // was stored.
  if (id == lookupID_.load(std::memory_order_relaxed) && remembered >= 0 && remembered < GetCount() &&
      Items[remembered]->GetID() == id)
    return remembered;
  for (int32_t i = 0; i < GetCount(); ++i) {
    if (Items[i]->GetID() == id) {
      lookupID_.store(id, std::memory_order_relaxed);
      lookupIndex_.store(i, std::memory_order_relaxed);
      return i;
    }
  }
  // A failed search stores nothing, so the last hit stays remembered.
  return kNoItemRef;
}

int32_t TChoiceList::GetItemID(int32_t ref) const {
  if (!IsChoiceRef(ref)) return 0;
  const TStorageItem* item = GetItem(ChoiceRefIndex(ref));
  return item ? item->GetID() : 0;
}

}  // namespace zn
