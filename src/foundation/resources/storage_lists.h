#pragma once
// The two item lists of a resource server: the active list (the items one
// document has taken into use, owned by that document's local server) and
// the choice list (the catalogue of everything the program offers).
//
// Both hold one counted reference to each item and hand out new item IDs
// from their own counter, which starts at kItemIDBase. Positions and
// "not found" answers follow the item-reference rules of item_reference.h.
#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/resources/item_reference.h"
#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"
#include "foundation/resources/storage_item.h"

namespace zn {

// What both lists share.
class TStorageItemList : public TRefObj {
 public:
  // One counted reference per item; code that edits the list directly keeps
  // that rule.
  TReleaseList<TStorageItem> Items;
  // Counts the changes that readers (pick lists, resolved references) must
  // notice; raised by Changed.
  int32_t ChangeCount = 0;
  // The last ID handed out.
  int32_t LastID = kItemIDBase;

  void Changed() { ++ChangeCount; }
  int32_t GetChangeCount() const { return ChangeCount; }
  int32_t GetCount() const { return Items.Count(); }
  // The item at Index (borrowed), null for a negative index or one at or
  // past the end.
  TStorageItem* GetItem(int32_t index) const;
  // The item's GetName; empty when there is no item at Index.
  std::string GetName(int32_t index) const;
  // Index of the first listed item that Item equals (Item->Equals(listed));
  // kNoItemRef when none or for a null Item.
  int32_t FindItem(const TStorageItem* item) const;

 protected:
  int32_t TakeNewID() { return ++LastID; }
};

class TActiveList : public TStorageItemList {
 public:
  // Appends Item, taking over the reference passed in, and answers its index;
  // -1 for a null Item. An item with ID 0 gets the next new ID; one that
  // brings its own ID keeps it and raises LastID to it when larger.
  int32_t AddItem(TRef<TStorageItem> item);
  // Index of the first item with that ID, else kNoItemRef.
  int32_t IndexOfID(int32_t id) const;
  // ID of the item at a local index; 0 for a catalogue reference or a bad
  // index.
  int32_t GetItemID(int32_t ref) const;
  // Releases every item whose usage count is below MinUsage (walking from
  // the last to the first); one Changed when any went.
  void Purge(int32_t minUsage);
  // Local index of an item equal to Item, appending a copy of Item when none
  // is listed; kNoItemRef for a null Item. Changes no usage count and counts
  // no change: callers signal that themselves. A full list is an assertion
  // failure, checked first; so is a copy that MakeCopy did not make.
  int32_t Activate(const TStorageItem* item);
  // Adds Delta to the usage count of the item at Index through
  // SetUsageCount; nothing when there is no such item.
  void AddUsage(int32_t index, int32_t delta);
};

class TChoiceList : public TStorageItemList {
 public:
  // Appends Item, taking over the reference passed in, and answers its index.
  // An item with an ID of 0 or below gets the next new ID; an item's own ID
  // never raises LastID. A full catalogue or a null Item is an assertion
  // failure.
  int32_t Add(TRef<TStorageItem> item);
  // Releases all items and counts one change.
  void Clear();
  // Index of the first item with that ID, else kNoItemRef. The last answer
  // is remembered, and given again only while the item at that index still
  // has that ID: code that edits Items directly cannot make it stale.
  int32_t IndexOfID(int32_t id) const;
  // ID of the item that a catalogue reference names; 0 for a reference
  // without kChoiceRefFlag or a bad index.
  int32_t GetItemID(int32_t ref) const;

 private:
  // Relaxed atomics: pick lists may ask from a painting thread, and a torn
  // pair is caught by the check of the item's ID.
  mutable std::atomic<int32_t> lookupID_{0};
  mutable std::atomic<int32_t> lookupIndex_{-1};
};

}  // namespace zn
