#pragma once
// IDynamicServer: how pick lists, properties and documents read and change a
// resource server's two item lists without knowing the resource kind.
// "Active" operations work on the current document's active list (they find
// nothing while no document is current), "Choice" operations on the
// catalogue. References and "not found" answers follow item_reference.h.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"
#include "foundation/resources/storage_item.h"

namespace zn {

class IDynamicServer : public virtual IInterface {
 public:
  // ID of the item a reference names: catalogue when kChoiceRefFlag is set,
  // else active; 0 when nothing.
  virtual int32_t GetItemID(int32_t ref) const = 0;
  // Active index of the ID; else its catalogue index with kChoiceRefFlag;
  // else kNotFoundRef.
  virtual int32_t IndexOfID(int32_t id) const = 0;

  virtual int32_t GetActiveCount() const = 0;
  // Borrowed; null when out of range or without active list.
  virtual TStorageItem* GetActiveItem(int32_t index) const = 0;
  // Empty when there is no such item.
  virtual std::string GetActiveName(int32_t index) const = 0;
  // Index of the first active item that Item equals; kNoItemRef when none.
  virtual int32_t FindActiveItem(const TStorageItem* item) const = 0;
  virtual int32_t IndexOfActiveID(int32_t id) const = 0;

  virtual int32_t GetChoiceCount() const = 0;
  virtual TStorageItem* GetChoiceItem(int32_t index) const = 0;
  virtual std::string GetChoiceName(int32_t index) const = 0;
  virtual int32_t FindChoiceItem(const TStorageItem* item) const = 0;
  virtual int32_t IndexOfChoiceID(int32_t id) const = 0;

  // Adds Delta to the usage count of an active item; nothing when none.
  virtual void AddUsage(int32_t index, int32_t delta) = 0;
  // Releases the active items whose usage count is below MinUsage.
  virtual void PurgeUnused(int32_t minUsage) = 0;
  virtual void ClearChoices() = 0;
  // Appends to the catalogue, taking over the reference passed in.
  virtual int32_t AddChoice(TRef<TStorageItem> item) = 0;
  // Local index of Item in the active list, adding a copy when needed.
  virtual int32_t ActivateItem(const TStorageItem* item) = 0;
  // ActivateItem of the catalogue item at Index; kNoItemRef without active
  // list or item.
  virtual int32_t ActivateChoice(int32_t index) = 0;
  virtual void ActiveChanged() = 0;
  virtual void ChoiceChanged() = 0;
  // 0 without active list.
  virtual int32_t GetActiveChangeCount() const = 0;
  virtual int32_t GetChoiceChangeCount() const = 0;
};

}  // namespace zn
