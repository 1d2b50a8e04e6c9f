/*
 * Finds words of one fixed length in a packed block of records by hashing with linear probing. The
 * constructor gives each record index a slot in a table twice the record count, so at least half
 * the slots stay empty and a search for a missing word stops at the first empty one. Find must
 * hash the same padded bytes that Insert hashed.
 */
#include "text/spelling/dic_hash.h"

#include <utility>

#include "foundation/assertion.h"
#include "text/spelling/spell_hash.h"

namespace zn {

TDicHash::TDicHash(int32_t keyLength, std::string records) : keyLength_(keyLength), records_(std::move(records)) {
  ZN_ASSERT(keyLength_ > 0 && records_.size() % static_cast<size_t>(GetRecordSize()) == 0);
  // Set before the inserts, because GetKeyText checks each index against it.
  count_ = static_cast<int32_t>(records_.size() / static_cast<size_t>(GetRecordSize()));
  probe_.assign(2 * static_cast<size_t>(count_), kEmpty);
  for (int32_t i = 0; i < count_; ++i) Insert(static_cast<uint32_t>(i));
}

void TDicHash::Insert(uint32_t index) {
  const size_t size = probe_.size();
  const size_t start = SpellHashSlot(SpellHash(GetKeyText(static_cast<int32_t>(index))), size);
  for (size_t k = 0; k < size; ++k) {
    // Records with equal keys each get a slot; the earlier one comes first on the probe path, so
    // Find returns it.
    uint32_t& slot = probe_[(start + k) % size];
    if (slot == index) return;
    if (slot == kEmpty) {
      slot = index;
      return;
    }
  }
}

int32_t TDicHash::Find(std::string_view Key) const {
  if (probe_.empty()) return -1;
  std::string key(Key.substr(0, static_cast<size_t>(keyLength_)));
  key.resize(static_cast<size_t>(keyLength_), '\0');
  const size_t size = probe_.size();
  const size_t start = SpellHashSlot(SpellHash(key), size);
  for (size_t k = 0; k < size; ++k) {
    const uint32_t slot = probe_[(start + k) % size];
    if (slot == kEmpty) return -1;
    if (GetKeyText(static_cast<int32_t>(slot)) == key) return static_cast<int32_t>(slot);
  }
  return -1;
}

std::string_view TDicHash::GetData(int32_t Index) const {
  ZN_ASSERT(Index >= 0 && Index < count_);
  return std::string_view(records_).substr(static_cast<size_t>(Index) * GetRecordSize() + keyLength_, kDataLength);
}

std::string_view TDicHash::GetKeyText(int32_t Index) const {
  ZN_ASSERT(Index >= 0 && Index < count_);
  return std::string_view(records_).substr(static_cast<size_t>(Index) * GetRecordSize(), keyLength_);
}

}  // namespace zn
