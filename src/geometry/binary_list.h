#pragma once
// TBinaryList: a list of object pointers that, once sorted by address, answers
// membership and removal by bisection. The curve welder keeps its segment
// buckets in such lists. Items are appended unsorted; Sort must run before the
// first search and again after further appends.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace zn {

template <class T>
class TBinaryList {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  T* operator[](int32_t index) const { return items_[index]; }
  void Add(T* item) { items_.push_back(item); }
  void Delete(int32_t index) { items_.erase(items_.begin() + index); }
  void Clear() { items_.clear(); }
  const std::vector<T*>& Items() const { return items_; }

  // Ascending address order.
  void Sort() {
    if (items_.size() > 1) std::sort(items_.begin(), items_.end(), std::less<const T*>());
  }

  // Bisection that probes the last item first. True with P's index; on false
  // Index is not meaningful.
  bool Find(const T* p, int32_t& index) const {
    if (items_.empty()) {
      index = -1;
      return false;
    }
    const std::less<const T*> below;
    int32_t lo = 0;
    int32_t hi = Count() - 1;
    int32_t k = hi;
    do {
      if (items_[k] == p) {
        index = k;
        return true;
      }
      if (below(items_[k], p))
        lo = k;
      else
        hi = k;
      k = (lo + hi) / 2;
    } while (hi - lo >= 2);
    index = lo;
    return items_[lo] == p;
  }

  // P's index, -1 when absent.
  int32_t IndexOf(const T* p) const {
    int32_t index;
    return Find(p, index) ? index : -1;
  }

  // Deletes P when present; whether it was.
  bool Remove(const T* p) {
    int32_t index;
    if (!Find(p, index)) return false;
    Delete(index);
    return true;
  }

 private:
  std::vector<T*> items_;
};

}  // namespace zn
