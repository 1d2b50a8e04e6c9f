#pragma once
// Maps from 32-bit integer keys, used wherever things are found by numeric ID
// (stream loaders, property providers, tools, overlay layers, ...).
//
// Entries stand in a list sorted by signed key and are found by bisection.
// For constant-time lookups an owner can build a jump index: an open-
// addressing hash table over the entries (Fibonacci hashing, linear probing).
// The index is never kept up to date: every insertion or removal throws it
// away, and owners rebuild it after a batch of insertions.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/delegate.h"
#include "foundation/release_obj.h"

namespace zn {

// Start slot of Key in a hash table of SlotCount (> 0) slots: the key as an
// unsigned 32-bit number times the golden-ratio fraction 0.6180339887498948482
// in extended precision; the fractional part times SlotCount, rounded to the
// nearest integer (ties to even), modulo SlotCount.
uint32_t GoldenRatioSlot(int32_t key, uint32_t slotCount);

// The sorted entry list with its jump index, shared by both maps. TItem has an
// int32_t Key.
template <class TItem>
class TSortedKeyList {
 public:
  TSortedKeyList() = default;
  // The jump index points into the entries, so lists are not copied.
  TSortedKeyList(const TSortedKeyList&) = delete;
  TSortedKeyList& operator=(const TSortedKeyList&) = delete;

  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }

  // Bisection: true with the key's position, or false with the position where
  // the key belongs.
  bool FindIndex(int32_t key, int32_t& index) const {
    const auto it = LowerBound(key);
    index = static_cast<int32_t>(it - entries_.begin());
    return it != entries_.end() && it->Key == key;
  }

  // Builds the jump index with Size slots: a size below 0 counts as 0, 0 means
  // three times the entry count, and there is at least one slot more than
  // there are entries.
  void BuildJumpIndex(int32_t size) {
    const int64_t count = GetCount();
    int64_t slots = size > 0 ? size : 3 * count;
    slots = std::max(slots, count + 1);
    jumpIndex_.assign(static_cast<size_t>(slots), nullptr);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) JumpIndexInsert(&*it);
  }
  bool HasJumpIndex() const { return !jumpIndex_.empty(); }

  // Start slot of Key in the jump index, or -1 without one.
  int32_t JumpIndexOf(int32_t key) const {
    if (jumpIndex_.empty()) return -1;
    return static_cast<int32_t>(GoldenRatioSlot(key, SlotCount()));
  }

  // Puts Entry into the first free slot from its start slot on (wrapping).
  // False for a null entry, when the key is met first, or when no slot is free.
  bool JumpIndexInsert(const TItem* entry) {
    if (!entry || jumpIndex_.empty()) return false;
    const uint32_t slots = SlotCount();
    uint32_t slot = GoldenRatioSlot(entry->Key, slots);
    for (uint32_t probe = 0; probe < slots; ++probe) {
      const TItem*& held = jumpIndex_[slot];
      if (!held) {
        held = entry;
        return true;
      }
      if (held->Key == entry->Key) return false;
      if (++slot == slots) slot = 0;
    }
    return false;
  }

 protected:
  ~TSortedKeyList() = default;

  // The entry of Key or null: through the jump index when built, else by
  // bisection. An index of any size is probed; a full one ends the search
  // after one round.
  const TItem* FindEntry(int32_t key) const {
    if (jumpIndex_.empty()) {
      const auto it = LowerBound(key);
      return it != entries_.end() && it->Key == key ? &*it : nullptr;
    }
    const uint32_t slots = SlotCount();
    uint32_t slot = GoldenRatioSlot(key, slots);
    for (uint32_t probe = 0; probe < slots; ++probe) {
      const TItem* held = jumpIndex_[slot];
      if (!held) return nullptr;
      if (held->Key == key) return held;
      if (++slot == slots) slot = 0;
    }
    return nullptr;
  }

  // Drops the jump index; then the position where a new entry for Key goes,
  // or -1 when Key is present.
  int32_t PrepareInsert(int32_t key) {
    DropJumpIndex();
    int32_t index;
    return FindIndex(key, index) ? -1 : index;
  }

  // Positions [first, last) of the entries with Low <= Key <= High.
  std::pair<int32_t, int32_t> KeyRange(int32_t low, int32_t high) const {
    if (low > high) return {0, 0};
    const auto first = LowerBound(low);
    const auto last = std::upper_bound(first, entries_.end(), high,
                                       [](int32_t key, const TItem& e) { return key < e.Key; });
    return {static_cast<int32_t>(first - entries_.begin()), static_cast<int32_t>(last - entries_.begin())};
  }

  void DropJumpIndex() { std::vector<const TItem*>().swap(jumpIndex_); }

  std::vector<TItem> entries_;

 private:
  typename std::vector<TItem>::const_iterator LowerBound(int32_t key) const {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const TItem& e, int32_t k) { return e.Key < k; });
  }
  uint32_t SlotCount() const { return static_cast<uint32_t>(jumpIndex_.size()); }

  std::vector<const TItem*> jumpIndex_;
};

// ---- Keys to pointers ------------------------------------------------------

template <class T>
struct TIdItem {
  int32_t Key;
  T* Value;
};

// The owner's callback (Key, Value) before an entry is removed, where it
// disposes of the value; unassigned means the values are left alone. It must
// not change the list.
template <class T>
using TLookupDeleteEvent = TDelegate<void(int32_t, T*)>;

// Map from keys to pointers of T. The entries belong to the list, the values
// do not: the owner disposes of them through the delete callback (destroying
// the list leaves them alone). T may be void for untyped values.
template <class T>
class TLookupList : public TSortedKeyList<TIdItem<T>> {
 public:
  using TEntry = TIdItem<T>;
  using TDeleteEvent = TLookupDeleteEvent<T>;

  // The entry at Index in key order, or null for an invalid index. Valid until
  // the list changes.
  const TEntry* GetEntry(int32_t index) const {
    return index >= 0 && index < this->GetCount() ? &this->entries_[index] : nullptr;
  }
  T* GetValue(int32_t index) const {
    const TEntry* entry = GetEntry(index);
    return entry ? entry->Value : nullptr;
  }

  // Inserts (Key, Value) and returns its position; -1 when the key is present,
  // in which case nothing changes and the caller keeps its value.
  int32_t Add(int32_t key, T* value) {
    const int32_t index = this->PrepareInsert(key);
    if (index >= 0) this->entries_.insert(this->entries_.begin() + index, TEntry{key, value});
    return index;
  }

  // The value of Key, or null.
  T* Find(int32_t key) const {
    const TEntry* entry = this->FindEntry(key);
    return entry ? entry->Value : nullptr;
  }

  // Removes the entry of Key when present, after passing it to OnDelete.
  void Remove(int32_t key, const TDeleteEvent& onDelete = {}) {
    this->DropJumpIndex();
    int32_t index;
    if (this->FindIndex(key, index)) EraseRange(index, index + 1, onDelete);
  }
  // Removes every entry with Low <= Key <= High, from the last to the first,
  // passing each to OnDelete.
  void RemoveRange(int32_t low, int32_t high, const TDeleteEvent& onDelete = {}) {
    this->DropJumpIndex();
    const auto [first, last] = this->KeyRange(low, high);
    EraseRange(first, last, onDelete);
  }
  // Removes every entry from the last to the first, passing each to OnDelete.
  void Clear(const TDeleteEvent& onDelete = {}) {
    this->DropJumpIndex();
    EraseRange(0, this->GetCount(), onDelete);
  }

 private:
  void EraseRange(int32_t first, int32_t last, const TDeleteEvent& onDelete) {
    if (onDelete)
      for (int32_t i = last - 1; i >= first; --i) onDelete(this->entries_[i].Key, this->entries_[i].Value);
    this->entries_.erase(this->entries_.begin() + first, this->entries_.begin() + last);
  }
};

// ---- Keys to interfaces ----------------------------------------------------

template <class I>
struct TIdInterfaceItem {
  int32_t Key;
  TRef<I> Intf;
};

// Map from keys to counted interfaces; each entry holds one reference.
template <class I = IInterface>
class TLookupInterfaceList : public TSortedKeyList<TIdInterfaceItem<I>> {
 public:
  using TEntry = TIdInterfaceItem<I>;

  ~TLookupInterfaceList() { Clear(); }

  // The interface at Index in key order, or null for an invalid index.
  TRef<I> GetItem(int32_t index) const {
    return index >= 0 && index < this->GetCount() ? this->entries_[index].Intf : TRef<I>();
  }

  // Inserts (Key, Intf) with a reference of the entry's own and returns its
  // position; -1 when the key is present (nothing changes).
  int32_t Add(int32_t key, I* intf) {
    const int32_t index = this->PrepareInsert(key);
    if (index >= 0) this->entries_.insert(this->entries_.begin() + index, TEntry{key, TRef<I>(intf)});
    return index;
  }

  // The interface of Key, or null.
  TRef<I> Find(int32_t key) const {
    const TEntry* entry = this->FindEntry(key);
    return entry ? entry->Intf : TRef<I>();
  }

  // Removes the entry of Key when present and releases its reference.
  void Remove(int32_t key) {
    this->DropJumpIndex();
    int32_t index;
    if (this->FindIndex(key, index)) TakeOut(index);
  }
  // Removes every entry from the last to the first, releasing each reference.
  void Clear() {
    this->DropJumpIndex();
    while (!this->entries_.empty()) TakeOut(this->GetCount() - 1);
  }

 private:
  // Removes the entry before its reference goes, so that an object destroyed
  // by the release finds the list consistent.
  void TakeOut(int32_t index) {
    TRef<I> released = std::move(this->entries_[index].Intf);
    this->entries_.erase(this->entries_.begin() + index);
  }
};

}  // namespace zn
