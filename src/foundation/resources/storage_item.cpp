/*
 * Gives resource items their default name and usage setter, and copies their bookkeeping, except
 * SaveMark, to another item.
 */
#include "foundation/resources/storage_item.h"

namespace zn {

void TStorageItem::SetUsageCount(int32_t value) { UsageCount = value; }

std::string TStorageItem::GetName() const { return "Item: " + std::to_string(GetID()); }

void TStorageItem::CopyStateTo(TStorageItem& other) const {
  other.UsageCount = UsageCount;
  other.ListIndex = ListIndex;
  other.SetID(GetID());
}

}  // namespace zn
