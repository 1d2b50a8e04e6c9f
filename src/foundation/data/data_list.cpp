/*
 * Keeps raw item pointers sorted by ID in one vector, with readOnly_ telling whether deletion also
 * frees them. Insertions look up their place with FindIndex and pass it to InsertAt, which like
 * Delete drops the hash table, so Find falls back to bisection until hashing is switched on again.
 * The merging setters only mark items that are present, and Sweep then removes those that the
 * latest pass left untouched.
 */
#include "foundation/data/data_list.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "foundation/lookup_list.h"

namespace zn {
namespace {

// The Fibonacci hashing of the lookup lists.
size_t StartSlot(int32_t id, size_t length) { return GoldenRatioSlot(id, static_cast<uint32_t>(length)); }

}  // namespace

TDataList::~TDataList() { DeleteAll(); }

TData* TDataList::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

bool TDataList::FindIndex(int32_t id, int32_t& index) const {
  int32_t lo = 0;
  int32_t hi = GetCount() - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t midID = items_[static_cast<size_t>(mid)]->ID;
    if (midID == id) {
      index = mid;
      return true;
    }
    if (midID < id)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // Everything before lo has a smaller ID, which makes it the insertion point: with IDs 10, 20, 30
  // a search for 25 ends at 2, and in an empty list at 0.
  index = lo;
  return false;
}

TData* TDataList::Find(int32_t id) const {
  if (hashed_) return HashFind(id);
  int32_t index;
  return FindIndex(id, index) ? items_[static_cast<size_t>(index)] : nullptr;
}

void TDataList::SetHashed(bool value) {
  if (value) {
    RebuildHash(0);
    hashed_ = true;
  } else {
    DropHash();
  }
}

// Leaves hashed_ alone: called directly, it fills the table for HashFind, while Find goes on
// bisecting unless hashing was already on.
void TDataList::RebuildHash(int32_t size) {
  size_t slots = size < 0 ? 0 : static_cast<size_t>(size);
  if (slots == 0) slots = 3 * items_.size();
  // The spare slot leaves a null entry to end the probing for an absent ID. Four items get 12
  // slots by default, and a requested size of 2 is raised to 5.
  slots = std::max(slots, items_.size() + 1);
  hashTable_.assign(slots, nullptr);
  for (size_t i = items_.size(); i-- > 0;) HashInsert(items_[i]);
}

bool TDataList::HashInsert(TData* item) {
  const size_t length = hashTable_.size();
  if (length == 0) return false;
  size_t slot = StartSlot(item->ID, length);
  for (size_t probe = 0; probe < length; ++probe) {
    TData*& entry = hashTable_[slot];
    if (!entry) {
      entry = item;
      return true;
    }
    if (entry->ID == item->ID) return false;
    // A taken slot sends the item to the next one, wrapping at the end. HashFind must probe in the
    // same order, or it would miss displaced items.
    slot = (slot + 1) % length;
  }
  return false;
}

TData* TDataList::HashFind(int32_t id) const {
  const size_t length = hashTable_.size();
  if (length == 0) return nullptr;
  size_t slot = StartSlot(id, length);
  for (size_t probe = 0; probe < length; ++probe) {
    TData* entry = hashTable_[slot];
    // A null slot proves absence, because insertion would have filled it. This holds only while
    // the table is dropped, not patched, when an item goes.
    if (!entry || entry->ID == id) return entry;
    slot = (slot + 1) % length;
  }
  return nullptr;
}

void TDataList::DropHash() {
  hashTable_.clear();
  hashed_ = false;
}

void TDataList::ExpectOwning() {
  if (items_.empty())
    readOnly_ = false;
  else
    ZN_ASSERT(!readOnly_);
}

int32_t TDataList::Add(std::unique_ptr<TData> item) {
  ExpectOwning();
  int32_t index;
  // On a duplicate ID the unique_ptr still holds the item and frees it on return; ownership is
  // released only once a place is known.
  if (FindIndex(item->ID, index)) return -1;
  InsertAt(item.release(), index);
  return index;
}

int32_t TDataList::AddReadOnly(TData* item) {
  if (items_.empty())
    readOnly_ = true;
  else
    ZN_ASSERT(readOnly_);
  int32_t index;
  if (FindIndex(item->ID, index)) return -1;
  InsertAt(item, index);
  return index;
}

void TDataList::AddReadOnlyList(const TDataList* list) {
  if (!list) return;
  ZN_ASSERT(items_.empty() || readOnly_);
  if (items_.empty()) {
    if (list->items_.empty()) return;
    // An empty list can still be hashed, with a table of one null slot. Left in place, it would
    // make Find miss every item copied below. The source is already sorted, so its pointers need
    // no search.
    DropHash();
    readOnly_ = true;
    items_ = list->items_;
    return;
  }
  for (TData* item : list->items_) AddReadOnly(item);
}

void TDataList::InsertAt(TData* item, int32_t index) {
  DropHash();
  items_.insert(items_.begin() + index, item);
}

void TDataList::Delete(int32_t index) {
  if (index < 0 || index >= GetCount()) return;
  DropHash();
  const auto it = items_.begin() + index;
  if (!readOnly_) delete *it;
  items_.erase(it);
}

void TDataList::DeleteAll() {
  // Going from the end, no erase has to shift the remaining items.
  for (int32_t i = GetCount() - 1; i >= 0; --i) Delete(i);
}

void TDataList::RemoveID(int32_t id) {
  int32_t index;
  if (FindIndex(id, index)) Delete(index);
}

void TDataList::MoveFrom(TDataList* source) {
  ZN_ASSERT_MSG(source, "No Datalist");
  ZN_ASSERT_MSG(!source->readOnly_, "Src Must not be ReadOnly");
  ZN_ASSERT_MSG(!readOnly_, "Dst Must Not be ReadOnly");
  source->DropHash();
  while (!source->items_.empty()) {
    // Wrapped before it leaves the source, so the item has an owner throughout, and Add frees it
    // when its ID is already here.
    std::unique_ptr<TData> item(source->items_.back());
    source->items_.pop_back();
    Add(std::move(item));
  }
}

void TDataList::SetItemsFlag(int bit, bool value) {
  for (TData* item : items_) {
    if (value)
      SetDataFlag(*item, bit);
    else
      ClearDataFlag(*item, bit);
  }
}

bool TDataList::RemoveByFlags(uint8_t flags, bool keep) {
  bool removed = false;
  // Walking down keeps the indices still to be visited valid after a deletion.
  for (int32_t i = GetCount() - 1; i >= 0; --i) {
    // For a mask of 4, an item with Flags 6 holds all bits and one with 2 does not; Keep true
    // deletes the second, Keep false the first. A mask of 0 matches every item.
    const bool hasAll = (items_[static_cast<size_t>(i)]->Flags & flags) == flags;
    if (hasAll != keep) {
      Delete(i);
      removed = true;
    }
  }
  return removed;
}

// The marks are cleared after the removal that depends on them, so the next pass starts with none.
void TDataList::Sweep() {
  RemoveByFlags(1u << kDataFlagTouched, true);
  SetItemsFlag(kDataFlagTouched, false);
}

// The differing bit stays once set, even if a later value is equal again. A comparison result of
// -2 counts as a difference too.
void TDataList::MarkMerged(TData& item, int32_t comparison) {
  const bool differed = item.Flags & (1u << kDataFlagDiffers);
  SetDataFlag(item, kDataFlagTouched);
  if (!differed && comparison != 0) SetDataFlag(item, kDataFlagDiffers);
}

template <class TKind, class TValue, class TCompare>
void TDataList::SetValue(int32_t id, const TValue& value, bool onlyExisting, TCompare compare) {
  ExpectOwning();
  if (onlyExisting) {
    // No position is needed here, so Find may use the hash table; the other branch needs the index
    // for InsertAt.
    if (TData* item = Find(id)) MarkMerged(*item, compare(*item));
    return;
  }
  int32_t index;
  if (FindIndex(id, index))
    MarkMerged(*items_[static_cast<size_t>(index)], compare(*items_[static_cast<size_t>(index)]));
  else
    InsertAt(new TKind(id, value), index);
}

void TDataList::SetInt(int32_t id, int32_t value, bool onlyExisting) {
  SetValue<TDataInt>(id, value, onlyExisting, [value](const TData& d) { return d.CompareInt(value); });
}

void TDataList::SetFloat(int32_t id, float value, bool onlyExisting) {
  SetValue<TDataFloat>(id, value, onlyExisting, [value](const TData& d) { return d.CompareFloat(value); });
}

void TDataList::SetString(int32_t id, const std::u16string& value, bool onlyExisting) {
  SetValue<TDataString>(id, value, onlyExisting, [&value](const TData& d) { return d.CompareString(value); });
}

void TDataList::SetBool(int32_t id, bool value, bool onlyExisting) {
  SetValue<TDataBool>(id, value, onlyExisting, [value](const TData& d) { return d.CompareBool(value); });
}

void TDataList::SetAction(int32_t id, bool replace, const TDataActionEvent& action) {
  ExpectOwning();
  int32_t index;
  if (!FindIndex(id, index)) {
    InsertAt(new TDataAction(id, action), index);
    return;
  }
  TData* item = items_[static_cast<size_t>(index)];
  SetDataFlag(*item, kDataFlagTouched);
  if (!replace) return;
  // Changing the action in place keeps the item's flags and pointer, and the hash table stays
  // valid.
  if (auto* present = dynamic_cast<TDataAction*>(item)) {
    present->Action = action;
  } else {
    Delete(index);
    // The new item has the same ID, so the index just vacated still keeps the order.
    InsertAt(new TDataAction(id, action), index);
  }
}

void TDataList::SetData(std::unique_ptr<TData> item, int32_t mode) {
  ExpectOwning();
  TData* present = nullptr;
  int32_t index = 0;
  if (mode == 0) {
    if (!FindIndex(item->ID, index)) {
      InsertAt(item.release(), index);
      return;
    }
    present = items_[static_cast<size_t>(index)];
  } else if (mode == 1) {
    present = Find(item->ID);
  }
  // An item that was not inserted serves only for this comparison and is freed with the unique_ptr
  // on return.
  if (present) MarkMerged(*present, present->Compare(item.get()));
}

}  // namespace zn
