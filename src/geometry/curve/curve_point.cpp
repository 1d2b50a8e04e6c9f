#include "geometry/curve/curve_point.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/stream/byte_order.h"

namespace zn {

uint16_t EncodeConicWeight(float w) {
  // Negative (and NaN) weights are outside the stored range; they read back
  // as 0, which makes the segment a straight line.
  if (!(w > 0)) return 0;
  float t = w <= 2 ? w * 0.25f : static_cast<float>(0.5 + (static_cast<double>(w) - 2) * 0.0625);
  if (t > 1) t = 1;
  // nearbyint rounds halves to even under the default rounding mode.
  return static_cast<uint16_t>(std::nearbyint(static_cast<double>(t) * 65535));
}

float DecodeConicWeight(uint16_t code) {
  const float t = static_cast<float>(code * (1.0 / 65535));
  if (t <= 0.5f) return 4 * t;
  return static_cast<float>(2 + (static_cast<double>(t) - 0.5) * 16);
}

void StoreCurvePoints(const TCurvePt* points, size_t count, uint8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    // The record is the stored byte image on a little-endian host.
    if (count) std::memcpy(bytes, points, count * kCurvePtSize);
  } else {
    for (size_t i = 0; i < count; ++i, bytes += kCurvePtSize) {
      StoreLE32(bytes, std::bit_cast<uint32_t>(points[i].X));
      StoreLE32(bytes + 4, std::bit_cast<uint32_t>(points[i].Y));
      bytes[8] = points[i].Flags;
      bytes[9] = points[i].Weight[0];
      bytes[10] = points[i].Weight[1];
      bytes[11] = points[i].Spare;
    }
  }
}

void LoadCurvePoints(const uint8_t* bytes, size_t count, TCurvePt* points) {
  if constexpr (std::endian::native == std::endian::little) {
    if (count) std::memcpy(points, bytes, count * kCurvePtSize);
  } else {
    for (size_t i = 0; i < count; ++i, bytes += kCurvePtSize) {
      points[i].X = std::bit_cast<float>(LoadLE32(bytes));
      points[i].Y = std::bit_cast<float>(LoadLE32(bytes + 4));
      points[i].Flags = bytes[8];
      points[i].Weight[0] = bytes[9];
      points[i].Weight[1] = bytes[10];
      points[i].Spare = bytes[11];
    }
  }
}

}  // namespace zn
