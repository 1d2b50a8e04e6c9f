#pragma once
// TPixelGrid<T>: the storage shared by the bitmap classes: Width x Height
// values of T, row by row from the top, in one contiguous buffer whose rows
// are exactly Width values apart.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/bitmap/grid_storage.h"

namespace zn {

template <class T>
class TPixelGrid {
  static_assert(std::is_trivially_copyable_v<T>, "grid values are copied as bytes");

 public:
  TPixelGrid() = default;
  TPixelGrid(const TPixelGrid& other) { CopyFrom(other); }
  TPixelGrid(TPixelGrid&& other) noexcept { TakeFrom(other); }
  TPixelGrid& operator=(const TPixelGrid& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  TPixelGrid& operator=(TPixelGrid&& other) noexcept {
    if (this != &other) TakeFrom(other);
    return *this;
  }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  T* Bits() { return bits_.get(); }
  const T* Bits() const { return bits_.get(); }
  T* ScanLine(int32_t y) { return bits_.get() + std::size_t(y) * std::size_t(width_); }
  const T* ScanLine(int32_t y) const { return bits_.get() + std::size_t(y) * std::size_t(width_); }

  // Every value, whatever else the owner restricts drawing to.
  void Clear(T value) { std::fill_n(bits_.get(), Count(), value); }

 protected:
  // Negative sizes count as 0, so a grid may be empty in one direction only.
  // A new size gives all values 0 and answers true; the same size keeps
  // everything.
  bool Resize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return false;
    bits_.reset();
    width_ = height_ = 0;
    bits_ = Allocate(std::size_t(width) * std::size_t(height));
    width_ = width;
    height_ = height;
    std::fill_n(bits_.get(), Count(), T{});
    return true;
  }

 private:
  // Large grids are mapped on their own (grid_storage.h).
  struct TFree {
    std::size_t Bytes = 0;
    void operator()(T* p) const noexcept { FreeGridBytes(p, Bytes); }
  };
  using TBits = std::unique_ptr<T[], TFree>;

  static TBits Allocate(std::size_t count) {
    if (count == 0) return {};
    const std::size_t bytes = count * sizeof(T);
    return TBits(static_cast<T*>(AllocateGridBytes(bytes)), TFree{bytes});
  }
  std::size_t Count() const { return std::size_t(width_) * std::size_t(height_); }

  void CopyFrom(const TPixelGrid& other) {
    if (Count() != other.Count()) {
      bits_.reset();
      width_ = height_ = 0;
      bits_ = Allocate(other.Count());
    }
    width_ = other.width_;
    height_ = other.height_;
    std::copy_n(other.bits_.get(), Count(), bits_.get());
  }
  void TakeFrom(TPixelGrid& other) noexcept {
    bits_ = std::move(other.bits_);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  TBits bits_;
};

}  // namespace zn
