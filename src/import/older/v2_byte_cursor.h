#pragma once
// A forward reader over the bytes of an older-version file: little-endian
// fields in order, each checked against the bytes left. A field that would
// pass the end throws EV2Short, so that a record cut short is never taken
// for a whole one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zn {

struct EV2Short {};

class TV2Cursor {
 public:
  TV2Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return pos_ >= size_; }
  size_t Left() const { return size_ - pos_; }
  // Moves to Offset from the start of the file, or to its end when Offset
  // lies past it: the next field read then finds nothing.
  void Seek(uint64_t offset) { pos_ = offset > size_ ? size_ : static_cast<size_t>(offset); }
  void Skip(size_t count) { Take(count); }

  uint8_t U8() { return *Take(1); }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
  float Single() {
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::vector<uint8_t> Bytes(size_t count) {
    const uint8_t* p = Take(count);
    return {p, p + count};
  }
  std::string Chars(size_t count) {
    const uint8_t* p = Take(count);
    return {reinterpret_cast<const char*>(p), count};
  }
  // Count items of ItemSize bytes still fit: checked before a list is made.
  void Need(size_t count, size_t itemSize) {
    if (itemSize != 0 && count > Left() / itemSize) throw EV2Short{};
  }

 private:
  const uint8_t* Take(size_t count) {
    if (count > Left()) throw EV2Short{};
    const uint8_t* p = data_ + pos_;
    pos_ += count;
    return p;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace zn
