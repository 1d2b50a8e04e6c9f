/*
 * Keeps a use count for each 24-bit colour in a vector of owned raw pointers, sorted by those
 * bits. Adding and releasing both start with the bisection in FindColor, whose index is either the
 * place of the hit or the insertion point, so the order must hold after each change.
 */
#include "resources/colour/simple_colour_list.h"

#include <memory>

#include "foundation/general_utils.h"

namespace zn {

void TSimpleColorObj::GetRGB(int32_t& r, int32_t& g, int32_t& b) const {
  r = static_cast<int32_t>((Value >> 16) & 255);
  g = static_cast<int32_t>((Value >> 8) & 255);
  b = static_cast<int32_t>(Value & 255);
}

std::string TSimpleColorObj::GetText() const {
  int32_t r, g, b;
  GetRGB(r, g, b);
  return "(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")";
}

TSimpleColorList::~TSimpleColorList() { FreeListObjects(entries_); }

void TSimpleColorList::AddColor(uint32_t value) {
  int32_t index;
  if (!FindColor(value, index)) {
    auto entry = std::make_unique<TSimpleColorObj>(value);
    // The unique_ptr still owns the entry here because insert may throw while growing; release
    // follows once the list holds the pointer.
    entries_.insert(entries_.begin() + index, entry.get());
    entry.release();
  }
  entries_[index]->AddUse(1);
}

void TSimpleColorList::ReleaseColor(uint32_t value) {
  int32_t index;
  if (!FindColor(value, index)) return;
  TSimpleColorObj* entry = entries_[index];
  entry->SubUse(1);
  if (entry->Uses <= 0) {
    entries_.erase(entries_.begin() + index);
    delete entry;
  }
}

bool TSimpleColorList::FindColor(uint32_t value, int32_t& index) const {
  const uint32_t key = value & 0xFFFFFF;
  int32_t lo = 0;
  int32_t hi = GetCount() - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const uint32_t probed = entries_[mid]->Value & 0xFFFFFF;
    if (probed == key) {
      index = mid;
      return true;
    }
    if (probed < key)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // With the keys 10, 20, 30 a search for 25 probes 20, then 30, and ends with lo = 2, where
  // inserting 25 keeps the order.
  index = lo;
  return false;
}

TSimpleColorObj* TSimpleColorList::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? entries_[index] : nullptr;
}

}  // namespace zn
