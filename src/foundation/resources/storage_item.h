#pragma once
// TStorageItem: one resource item (a colour, a texture, a paper size ...) as
// the resource servers keep it in their catalogue and active lists. Each kind
// of resource derives its own item and says when two items hold the same
// resource and how an item is copied.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"

namespace zn {

class TStorageItem : public TRefObj {
 public:
  // How many references the owning document holds to the item.
  int32_t UsageCount = 0;
  // Position in a compacted list: set by TLocalServer::Renumber (-1 for
  // items not in use) and by the stored pick-list painter.
  int32_t ListIndex = 0;
  // Save generation in which the local server's incremental save last wrote
  // the item; 0 = never written. Only the concrete local servers use it.
  int32_t SaveMark = 0;

  virtual void SetUsageCount(int32_t value);
  // True when Other holds the same resource.
  virtual bool Equals(const TStorageItem& other) const = 0;
  // A new item holding the same resource; the caller owns the one reference.
  virtual TRef<TStorageItem> MakeCopy() const = 0;
  // "Item: " and the decimal ID unless a kind names its items.
  virtual std::string GetName() const;

  // Adds Delta to UsageCount directly (not through SetUsageCount).
  void AddUsage(int32_t delta) { UsageCount += delta; }
  // Copies UsageCount, ListIndex and the ID into Other.
  void CopyStateTo(TStorageItem& other) const;
};

}  // namespace zn
