#pragma once
// Data lists: typed values kept sorted by data ID, with an optional hash
// table for fast lookup.
//
// A list either owns its items or only references them; the first insertion
// into an empty list decides, and mixing the two is a consistency failure.
//
// The merging setters never overwrite a value. They mark the item as touched
// (bit kDataFlagTouched) and, when the new value differs, as differing (bit
// kDataFlagDiffers). Merging the properties of several selected objects:
// the first object sets its values with OnlyExisting false, every later one
// with OnlyExisting true followed by Sweep, which drops the properties the
// later object did not have.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/data.h"
#include "foundation/data/data_action.h"

namespace zn {

// Slots of a data list's hash table; null marks an empty slot.
using TDataArray = std::vector<TData*>;

class TDataList {
 public:
  TDataList() = default;
  // Frees the items unless the list is read-only.
  virtual ~TDataList();
  TDataList(const TDataList&) = delete;
  TDataList& operator=(const TDataList&) = delete;

  bool ReadOnly() const { return readOnly_; }
  bool Hashed() const { return hashed_; }
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  // Null for an index out of range.
  TData* GetItem(int32_t index) const;

  // Bisection: true and the item's position, or false and the position where
  // an item with that ID belongs.
  bool FindIndex(int32_t id, int32_t& index) const;
  // Through the hash table when hashing is on; null when absent.
  TData* Find(int32_t id) const;
  bool Contains(int32_t id) const { return Find(id) != nullptr; }

  // True builds the hash table; false drops it. Every insertion or deletion
  // drops it again, so hashing pays off only for lists that stop changing.
  void SetHashed(bool value);
  // Size below 0 counts as 0, 0 as three times the item count; at least one
  // slot more than there are items.
  void RebuildHash(int32_t size);
  // Null when the table has no item with that ID.
  TData* HashFind(int32_t id) const;

  // For owning lists: inserts Item at its place and returns the position, or
  // frees it and returns -1 when its ID is already present.
  int32_t Add(std::unique_ptr<TData> item);
  // For referencing lists: as Add, but Item stays its owner's.
  int32_t AddReadOnly(TData* item);
  // References every item of List (null is ignored).
  void AddReadOnlyList(const TDataList* list);
  // Puts Item at Index, which must keep the order by ID; the list owns it
  // unless it is read-only.
  void InsertAt(TData* item, int32_t index);
  // An index out of range is ignored.
  void Delete(int32_t index);
  void DeleteAll();
  void RemoveID(int32_t id);
  // Takes over the items of Source (which must own them, as must this list);
  // an item whose ID is here already is freed. Source ends empty.
  void MoveFrom(TDataList* source);

  // Sets or clears flag bit Bit on every item.
  void SetItemsFlag(int bit, bool value);
  // Deletes the items whose flags hold all bits of Flags (Keep false) or do
  // not hold all of them (Keep true); true when anything was deleted.
  bool RemoveByFlags(uint8_t flags, bool keep);
  // Deletes the items not touched in this pass and clears the touched mark.
  void Sweep();

  // Merging setters (owning lists). With OnlyExisting an absent ID is left
  // out; otherwise it gets a new item.
  void SetInt(int32_t id, int32_t value, bool onlyExisting);
  void SetFloat(int32_t id, float value, bool onlyExisting);
  void SetString(int32_t id, const std::u16string& value, bool onlyExisting);
  void SetBool(int32_t id, bool value, bool onlyExisting);
  // A present item is marked as touched and, with Replace, gets Action (an
  // item of another kind is replaced by a new TDataAction, unmarked); an
  // absent ID gets a new TDataAction.
  void SetAction(int32_t id, bool replace, const TDataActionEvent& action);
  // Mode 0 marks a present item or inserts Item; mode 1 only marks; other
  // modes do nothing. Item is inserted or freed.
  void SetData(std::unique_ptr<TData> item, int32_t mode);

 private:
  bool HashInsert(TData* item);
  void DropHash();
  // The list is about to take over items: an empty list becomes owning,
  // a read-only one is a consistency failure.
  void ExpectOwning();
  static void MarkMerged(TData& item, int32_t comparison);
  template <class TKind, class TValue, class TCompare>
  void SetValue(int32_t id, const TValue& value, bool onlyExisting, TCompare compare);

  std::vector<TData*> items_;
  TDataArray hashTable_;
  bool readOnly_ = false;
  bool hashed_ = false;
};

// The list a selection publishes as its properties.
class TPublishedDatalist : public TDataList {};
// The list of registered actions.
class TActionDatalist : public TDataList {};

}  // namespace zn
