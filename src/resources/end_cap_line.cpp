/*
 * Turns one hexadecimal line of the end-cap list into a TCapPath, checking the count and sizes
 * before any point is read.
 */
#include "resources/end_cap_line.h"

#include <bit>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/stream/byte_order.h"
#include "resources/hex_line.h"

namespace zn {
namespace {

constexpr size_t kCountSize = 4;
constexpr size_t kPointSize = 8;

float LoadSingle(const uint8_t* p) { return std::bit_cast<float>(LoadLE32(p)); }

}  // namespace

std::unique_ptr<TCapPath> ParseCapPath(std::string_view line) {
  const std::optional<std::vector<uint8_t>> bytes = HexLineBytes(line);
  if (!bytes || bytes->size() < kCountSize) return nullptr;
  const auto count = static_cast<int32_t>(LoadLE32(bytes->data()));
  // Rejects negative counts too, before the conversion to size_t would make them huge.
  if (count < 1 || count > kMaxCapPoints) return nullptr;
  const auto n = static_cast<size_t>(count);
  // Three points need 4 + 3 + 24 = 31 bytes, just what the 62 digits of kBuiltInCapLine hold.
  if (bytes->size() < kCountSize + n + n * kPointSize) return nullptr;
  const uint8_t* typeBytes = bytes->data() + kCountSize;
  std::vector<uint8_t> types(typeBytes, typeBytes + n);
  std::vector<TPoint2D> points(n);
  const uint8_t* p = typeBytes + n;
  for (TPoint2D& point : points) {
    point = {LoadSingle(p), LoadSingle(p + 4)};
    // A single NaN or infinity would spoil the bounds and every transform of the outline.
    if (!std::isfinite(point.X) || !std::isfinite(point.Y)) return nullptr;
    p += kPointSize;
  }
  return std::make_unique<TCapPath>(std::move(types), std::move(points));
}

}  // namespace zn
