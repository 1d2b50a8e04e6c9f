#pragma once
// TPixelGrid<T>: the storage shared by the bitmap classes: Width x Height
// values of T, row by row from the top, in one contiguous buffer whose rows
// are exactly Width values apart.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/bitmap/grid_allocator.h"

namespace zn {

template <class T>
class TPixelGrid {
 public:
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  T* Bits() { return bits_.data(); }
  const T* Bits() const { return bits_.data(); }
  T* ScanLine(int32_t y) { return bits_.data() + std::size_t(y) * std::size_t(width_); }
  const T* ScanLine(int32_t y) const { return bits_.data() + std::size_t(y) * std::size_t(width_); }

  // Every value, whatever else the owner restricts drawing to.
  void Clear(T value) { std::fill(bits_.begin(), bits_.end(), value); }

 protected:
  // Negative sizes count as 0, so a grid may be empty in one direction only.
  // A new size gives all values 0 and answers true; the same size keeps
  // everything.
  bool Resize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return false;
    bits_.assign(std::size_t(width) * std::size_t(height), T{});
    width_ = width;
    height_ = height;
    return true;
  }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<T, TGridAllocator<T>> bits_;
};

}  // namespace zn
