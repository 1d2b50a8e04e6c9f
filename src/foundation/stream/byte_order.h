#pragma once
// Little-endian encoding of the fixed-width values that files store. Stored
// bytes are always packed and unpacked through these, never by casting a
// buffer to a record.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zn {

inline uint32_t LoadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint64_t LoadLE64(const uint8_t* p) {
  return static_cast<uint64_t>(LoadLE32(p)) | static_cast<uint64_t>(LoadLE32(p + 4)) << 32;
}

inline void StoreLE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

inline void StoreLE64(uint8_t* p, uint64_t v) {
  StoreLE32(p, static_cast<uint32_t>(v));
  StoreLE32(p + 4, static_cast<uint32_t>(v >> 32));
}

// Arrays of 32-bit values (parameter slots, change values): on a
// little-endian host the stored form is the memory form, so one copy does.
inline void LoadLE32Array(const uint8_t* p, int32_t* values, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    if (count) std::memcpy(values, p, count * 4);
  } else {
    for (size_t i = 0; i < count; ++i) values[i] = static_cast<int32_t>(LoadLE32(p + 4 * i));
  }
}

inline void StoreLE32Array(uint8_t* p, const int32_t* values, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    if (count) std::memcpy(p, values, count * 4);
  } else {
    for (size_t i = 0; i < count; ++i) StoreLE32(p + 4 * i, static_cast<uint32_t>(values[i]));
  }
}

}  // namespace zn
