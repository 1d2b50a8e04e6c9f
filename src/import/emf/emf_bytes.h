#pragma once
// Little-endian reads from a byte span that never leave it: a read that
// would pass the end answers 0, and Has tells the caller beforehand whether
// a field or an array fits. The metafile readers check every size and count
// with Has before they trust it.
#include <cstddef>
#include <cstdint>

namespace zn {

class TEmfBytes {
 public:
  TEmfBytes() = default;
  TEmfBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Size() const { return size_; }
  const uint8_t* Data() const { return data_; }
  // Count bytes from Offset lie inside the span (no overflow on the way).
  bool Has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }
  // Count items of ItemSize bytes from Offset lie inside the span.
  bool HasArray(size_t offset, size_t count, size_t itemSize) const {
    return offset <= size_ && (itemSize == 0 || count <= (size_ - offset) / itemSize);
  }
  TEmfBytes Sub(size_t offset, size_t count) const {
    return Has(offset, count) ? TEmfBytes(data_ + offset, count) : TEmfBytes();
  }

  uint8_t U8(size_t offset) const { return Has(offset, 1) ? data_[offset] : 0; }
  uint16_t U16(size_t offset) const {
    return Has(offset, 2) ? static_cast<uint16_t>(data_[offset] | data_[offset + 1] << 8) : 0;
  }
  int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
  uint32_t U32(size_t offset) const {
    if (!Has(offset, 4)) return 0;
    return static_cast<uint32_t>(data_[offset]) | static_cast<uint32_t>(data_[offset + 1]) << 8 |
           static_cast<uint32_t>(data_[offset + 2]) << 16 | static_cast<uint32_t>(data_[offset + 3]) << 24;
  }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace zn
