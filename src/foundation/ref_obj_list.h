#pragma once
// Lists of counted objects: ID-sorted lists found by interpolation search, and
// TReleaseList, whose owner holds one reference to each item.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/release_obj.h"

namespace zn {

// Finds ID in List, which holds objects in strictly ascending GetID() order.
// True with the item's position, or false with the position where an item
// with that ID belongs. Interpolation probes narrowed by the fact that items k
// places apart differ in ID by at least k; GetID is called on probed items only.
template <class T>
bool FindRefObjIndex(const std::vector<T*>& list, int32_t id, int32_t& index) {
  int64_t lo = 0;
  int64_t hi = static_cast<int64_t>(list.size()) - 1;
  while (lo <= hi) {
    int64_t mid = lo;
    if (lo != hi) {
      const double idLo = list[lo]->GetID();
      const double idHi = list[hi]->GetID();
      const double probe = static_cast<double>(lo) +
                           std::nearbyint((id - idLo) / (idHi - idLo) * static_cast<double>(hi - lo));
      mid = static_cast<int64_t>(std::clamp(probe, static_cast<double>(lo), static_cast<double>(hi)));
    }
    const int64_t d = static_cast<int64_t>(id) - list[mid]->GetID();
    if (d == 0) {
      index = static_cast<int32_t>(mid);
      return true;
    }
    if (d > 0) {
      lo = mid + 1;
      hi = std::min(hi, mid + d);
    } else {
      hi = mid - 1;
      lo = std::max(lo, mid + d);
    }
  }
  index = static_cast<int32_t>(lo);
  return false;
}

// The item with that ID, or null. No count is added.
template <class T>
T* FindRefObj(const std::vector<T*>& list, int32_t id) {
  int32_t index;
  return FindRefObjIndex(list, id, index) ? list[index] : nullptr;
}

// Inserts Obj at its ID position and returns that position; the caller's
// reference passes to the list. An ID already present is an assertion failure
// and leaves the list unchanged.
template <class T>
int32_t AddRefObjSorted(std::vector<T*>& list, T* obj) {
  int32_t index;
  const int32_t id = obj->GetID();
  ZN_ASSERT_MSG(!FindRefObjIndex(list, id, index), "Already in list " + std::to_string(id));
  list.insert(list.begin() + index, obj);
  return index;
}

// Releases the items from the last to the first (counted objects get one
// Release, other objects are deleted; null items are skipped), then empties
// the list.
template <class T>
void ReleaseListItems(std::vector<T*>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    T* item = *it;
    if (!item) continue;
    if constexpr (std::is_base_of_v<IInterface, T>) {
      item->_Release();
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto* counted = dynamic_cast<IInterface*>(item))
        counted->_Release();
      else
        delete item;
    } else {
      delete item;
    }
  }
  list.clear();
}

// Ordered list of counted objects of which the list's owner is an owner:
// adding passes the adder's reference to the list, Extract hands it back.
// Whatever is still held when the list is destroyed is released.
template <class T>
class TReleaseList {
  static_assert(std::is_base_of_v<IInterface, T>, "items must be counted objects");

 public:
  TReleaseList() = default;
  TReleaseList(const TReleaseList&) = delete;
  TReleaseList& operator=(const TReleaseList&) = delete;
  ~TReleaseList() { ReleaseAll(); }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  T* operator[](int32_t index) const { return items_[index]; }
  int32_t IndexOf(const T* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
  }

  void Add(T* item) { items_.push_back(item); }
  void Insert(int32_t index, T* item) { items_.insert(items_.begin() + index, item); }
  // Removes the item without releasing it; the list's reference passes to the caller.
  T* Extract(int32_t index) {
    T* item = items_[index];
    items_.erase(items_.begin() + index);
    return item;
  }
  void ReleaseAll() { ReleaseListItems(items_); }

  std::vector<T*>& Items() { return items_; }
  const std::vector<T*>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

}  // namespace zn
