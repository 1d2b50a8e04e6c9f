#include "resources/end_cap_line.h"

#include <bit>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

constexpr size_t kCountSize = 4;
constexpr size_t kPointSize = 8;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of the hexadecimal text between the markers; nothing when there
// are no markers or a character is no digit.
std::optional<std::vector<uint8_t>> HexBytes(std::string_view line) {
  const size_t open = line.find("<$");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = line.find("$>", open + 2);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view hex = line.substr(open + 2, close - open - 2);
  std::vector<uint8_t> bytes(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); ++i) {
    const int value = HexValue(hex[i]);
    if (value < 0) return std::nullopt;
    if (i / 2 < bytes.size()) bytes[i / 2] = static_cast<uint8_t>(bytes[i / 2] << 4 | value);
  }
  return bytes;
}

float LoadSingle(const uint8_t* p) { return std::bit_cast<float>(LoadLE32(p)); }

}  // namespace

std::unique_ptr<TCapPath> ParseCapPath(std::string_view line) {
  const std::optional<std::vector<uint8_t>> bytes = HexBytes(line);
  if (!bytes || bytes->size() < kCountSize) return nullptr;
  const auto count = static_cast<int32_t>(LoadLE32(bytes->data()));
  if (count < 1 || count > kMaxCapPoints) return nullptr;
  const auto n = static_cast<size_t>(count);
  if (bytes->size() < kCountSize + n + n * kPointSize) return nullptr;
  const uint8_t* typeBytes = bytes->data() + kCountSize;
  std::vector<uint8_t> types(typeBytes, typeBytes + n);
  std::vector<TPoint2D> points(n);
  const uint8_t* p = typeBytes + n;
  for (TPoint2D& point : points) {
    point = {LoadSingle(p), LoadSingle(p + 4)};
    if (!std::isfinite(point.X) || !std::isfinite(point.Y)) return nullptr;
    p += kPointSize;
  }
  return std::make_unique<TCapPath>(std::move(types), std::move(points));
}

}  // namespace zn
