// ctest-label: resources
// Packed pixel and byte streams from outside bytes: byte 0 picks the codec
// (32-bit pixels, 24-bit pixels, bytes), bytes 1-2 the count (little-endian,
// at most 4095), the rest is the packed stream. Whatever unpacks must pack
// and unpack again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "resources/bit_plane_pack.h"

namespace {

template <class Unpack>
std::vector<uint8_t> UnpackAll(const uint8_t* data, size_t size, size_t outBytes, int32_t count, Unpack unpack,
                               bool& ok) {
  std::vector<uint8_t> out(outBytes);
  const uint8_t* src = data;
  ok = unpack(src, data + size, out.data(), count);
  if (src < data || src > data + size) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int codec = data[0] % 3;
  const int32_t count = (data[1] | data[2] << 8) & 0xFFF;
  data += 3;
  size -= 3;
  bool ok = false;
  if (codec == 0) {
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    const uint8_t* src = data;
    if (!zn::UnpackPixels32(src, data + size, pixels.data(), count)) return 0;
    std::vector<uint8_t> packed(static_cast<size_t>(zn::MaxPackedSize32(count)));
    uint8_t* dst = packed.data();
    packed.resize(static_cast<size_t>(zn::PackPixels32(pixels.data(), dst, count)));
    std::vector<uint32_t> again(pixels.size());
    src = packed.data();
    if (!zn::UnpackPixels32(src, packed.data() + packed.size(), again.data(), count) || again != pixels) std::abort();
  } else if (codec == 1) {
    const auto first = UnpackAll(data, size, 3 * size_t(count), count, zn::UnpackPixels24, ok);
    if (!ok) return 0;
    std::vector<uint8_t> packed(static_cast<size_t>(zn::MaxPackedSize32(count)));
    uint8_t* dst = packed.data();
    packed.resize(static_cast<size_t>(zn::PackPixels24(first.data(), dst, count)));
    if (UnpackAll(packed.data(), packed.size(), first.size(), count, zn::UnpackPixels24, ok) != first || !ok)
      std::abort();
  } else {
    const auto first = UnpackAll(data, size, size_t(count), count, zn::UnpackBytes, ok);
    if (!ok) return 0;
    std::vector<uint8_t> packed(static_cast<size_t>(zn::MaxPackedSizeBytes(count)));
    uint8_t* dst = packed.data();
    packed.resize(static_cast<size_t>(zn::PackBytes(first.data(), dst, count)));
    if (UnpackAll(packed.data(), packed.size(), first.size(), count, zn::UnpackBytes, ok) != first || !ok)
      std::abort();
  }
  return 0;
}
