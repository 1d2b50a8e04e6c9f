#pragma once
// Objects kept in lists in ascending order of distinct integer IDs (catalogue
// entries, data blocks, data stacks), the searches over such lists and an
// owning list of them.
//
// The searches take any std::vector<T*> whose items answer GetID(): sorted
// counted objects (TRefObj) and plain TSortObject lists alike. Interpolation
// search, insertion and item lookup are those of ref_obj_list.h under the
// names the sorted-list callers use.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/ref_obj_list.h"

namespace zn {

// Base of uncounted objects kept in ID-sorted lists.
class TSortObject {
 public:
  virtual ~TSortObject() = default;
  virtual int32_t GetID() const = 0;
};

// Bisection that probes from the top of the list: true with the item's
// position, or false with the insertion position (the first position whose ID
// is larger; the count when there is none).
template <class T>
bool FindSortedBinary(const std::vector<T*>& list, int32_t id, int32_t& index) {
  if (list.empty()) {
    index = 0;
    return false;
  }
  int32_t b = static_cast<int32_t>(list.size()) - 1;
  int32_t c = b;
  int32_t low = 0;
  for (;;) {
    const int32_t probed = list[b]->GetID();
    if (id == probed) {
      index = b;
      return true;
    }
    if (id > probed) {
      // Everything up to b lies below the target; the upper bound goes back
      // to the last probe that lay above it.
      low = b;
      b = c;
    }
    const int32_t mid = low + (b - low) / 2;
    if (b - low < 2) break;
    c = b;
    b = mid;
  }
  const int32_t atLow = list[low]->GetID();
  if (id == atLow) {
    index = low;
    return true;
  }
  index = id > atLow ? low + 1 : low;
  return false;
}

template <class T>
bool FindSortedIndex(const std::vector<T*>& list, int32_t id, int32_t& index) {
  return FindSortedBinary(list, id, index);
}

// The same answers as FindSortedBinary, found by interpolation.
template <class T>
bool FindSortedInterp(const std::vector<T*>& list, int32_t id, int32_t& index) {
  return FindRefObjIndex(list, id, index);
}

// Inserts Item at its ID position and answers that position; an ID already
// present fails the assertion "Already in list <ID>" and changes nothing.
template <class T>
int32_t InsertSorted(std::vector<T*>& list, T* item) {
  return AddRefObjSorted(list, item);
}

// The item with that ID, or null.
template <class T>
T* FindSortedItem(const std::vector<T*>& list, int32_t id) {
  return FindRefObj(list, id);
}

// An ID-sorted list that owns its items.
template <class T>
class TSortedObjList {
  static_assert(!std::is_base_of_v<IInterface, T>, "counted objects belong in a TReleaseList");

 public:
  TSortedObjList() = default;
  TSortedObjList(const TSortedObjList&) = delete;
  TSortedObjList& operator=(const TSortedObjList&) = delete;
  ~TSortedObjList() { Clear(); }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  T* operator[](int32_t index) const { return items_[index]; }
  const std::vector<T*>& Items() const { return items_; }

  // By bisection (FindSortedBinary).
  T* FindBinary(int32_t id) const {
    int32_t index;
    return FindSortedBinary(items_, id, index) ? items_[index] : nullptr;
  }
  // By interpolation (FindSortedItem).
  T* Find(int32_t id) const { return FindSortedItem(items_, id); }

  // Takes Item and answers its position; a duplicate ID fails as InsertSorted
  // does, and Item is then freed.
  int32_t Insert(std::unique_ptr<T> item) {
    const int32_t index = InsertSorted(items_, item.get());
    item.release();
    return index;
  }
  // Frees the item at Index.
  void Delete(int32_t index) {
    std::unique_ptr<T> item(items_[index]);
    items_.erase(items_.begin() + index);
  }
  void Clear() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) delete *it;
    items_.clear();
  }

 private:
  std::vector<T*> items_;
};

}  // namespace zn
