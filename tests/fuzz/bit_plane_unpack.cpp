// ctest-label: resources
// Packed pixel and byte streams from outside bytes: byte 0 picks the codec
// (32-bit pixels, 24-bit pixels, bytes), bytes 1-2 the count (little-endian,
// at most 4095), the rest is the packed stream. Whatever unpacks must pack
// and unpack again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "resources/bit_plane_pack.h"

namespace {

// Unpacks Count values of ItemBytes bytes with Unpack; when that succeeds,
// packs them with Pack into MaxSize bytes and unpacks again, which must give
// the same values.
template <class TUnpack, class TPack>
void CheckRoundTrip(const uint8_t* data, size_t size, int32_t count, size_t itemBytes, int32_t maxSize,
                    TUnpack unpack, TPack pack) {
  std::vector<uint8_t> first(itemBytes * size_t(count));
  const uint8_t* src = data;
  if (!unpack(src, data + size, first.data(), count)) return;
  if (src < data || src > data + size) std::abort();
  std::vector<uint8_t> packed(static_cast<size_t>(maxSize));
  uint8_t* dst = packed.data();
  packed.resize(static_cast<size_t>(pack(first.data(), dst, count)));
  std::vector<uint8_t> again(first.size());
  src = packed.data();
  if (!unpack(src, packed.data() + packed.size(), again.data(), count) || again != first) std::abort();
}

bool Unpack32(const uint8_t*& src, const uint8_t* end, uint8_t* dst, int32_t count) {
  std::vector<uint32_t> pixels(static_cast<size_t>(count));
  if (!zn::UnpackPixels32(src, end, pixels.data(), count)) return false;
  if (!pixels.empty()) std::memcpy(dst, pixels.data(), pixels.size() * 4);
  return true;
}

int32_t Pack32(const uint8_t* src, uint8_t*& dst, int32_t count) {
  std::vector<uint32_t> pixels(static_cast<size_t>(count));
  if (!pixels.empty()) std::memcpy(pixels.data(), src, pixels.size() * 4);
  return zn::PackPixels32(pixels.data(), dst, count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int codec = data[0] % 3;
  const int32_t count = (data[1] | data[2] << 8) & 0xFFF;
  data += 3;
  size -= 3;
  if (codec == 0)
    CheckRoundTrip(data, size, count, 4, zn::MaxPackedSize32(count), Unpack32, Pack32);
  else if (codec == 1)
    CheckRoundTrip(data, size, count, 3, zn::MaxPackedSize32(count), zn::UnpackPixels24, zn::PackPixels24);
  else
    CheckRoundTrip(data, size, count, 1, zn::MaxPackedSizeBytes(count), zn::UnpackBytes, zn::PackBytes);
  return 0;
}
