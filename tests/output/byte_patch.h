#pragma once
// Reading and patching numbers inside written bytes, to check stored
// layouts and to damage files on purpose (host order is little-endian).
#include <cstdint>
#include <cstring>
#include <vector>

namespace zn::test {

template <class T>
T Get(const std::vector<uint8_t>& bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace zn::test
