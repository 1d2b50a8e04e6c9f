#include "foundation/bitmap/bitmap_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/assertion.h"

namespace zn {

namespace {

// Sum * Scale rounded to nearest with halves to even, where Scale is a
// single given as Mantissa * 2^-Shift. Done in integers, so that the product
// is exact (it needs up to 56 bits, more than a double holds).
class TExactScale {
 public:
  explicit TExactScale(float scale) {
    int exponent;
    const float fraction = std::frexp(scale, &exponent);  // scale = fraction * 2^exponent
    mantissa_ = uint64_t(std::ldexp(fraction, 24));
    shift_ = 24 - exponent;
  }

  uint32_t Apply(uint32_t sum) const {
    const uint64_t product = uint64_t(sum) * mantissa_;
    const uint64_t whole = product >> shift_;
    const uint64_t rest = product - (whole << shift_);
    const uint64_t half = uint64_t(1) << (shift_ - 1);
    return uint32_t(whole + uint64_t(rest > half || (rest == half && (whole & 1u))));
  }

 private:
  uint64_t mantissa_;
  int shift_;
};

// Three box passes along each of Count lines of Length values (stored one
// after the other), each pass replacing every value by the sum of the K = 2
// Radius + 1 values around it (zeros outside), then scaling back. The working
// line holds Radius zeros on either side; its running sums are modulo 2^32,
// which keeps their differences exact since every window sum fits 32 bits.
void BlurLines(uint32_t* lines, int32_t count, int32_t length, int32_t radius, const TExactScale& scale) {
  const auto n = std::size_t(length), r = std::size_t(radius), k = 2 * r + 1;
  std::vector<uint32_t> padded(n + 2 * r, 0);
  std::vector<uint32_t> sums(n + 2 * r + 1);
  uint32_t* const middle = padded.data() + r;
  for (int32_t line = 0; line < count; ++line) {
    uint32_t* values = lines + std::size_t(line) * n;
    std::copy(values, values + n, middle);
    for (int pass = 0; pass < 3; ++pass) {
      sums[0] = 0;
      for (std::size_t i = 0; i < n + 2 * r; ++i) sums[i + 1] = sums[i] + padded[i];
      for (std::size_t i = 0; i < n; ++i) middle[i] = sums[i + k] - sums[i];
    }
    for (std::size_t i = 0; i < n; ++i) values[i] = scale.Apply(middle[i]);
  }
}

}  // namespace

void BlurAlpha(TBitmap32& bitmap, int32_t radius, TColor32 color) {
  ZN_ASSERT_MSG(radius >= 0 && radius <= kMaxAlphaBlurRadius, "Blur radius out of range");
  const int32_t width = bitmap.Width(), height = bitmap.Height();
  if (bitmap.Empty()) return;
  const int32_t k = 2 * radius + 1;
  const TExactScale scale(1.0f / float(k * k * k));

  // Rows first; their results (at most 255) wait in the alpha bytes.
  std::vector<uint32_t> row(static_cast<std::size_t>(width));
  for (int32_t y = 0; y < height; ++y) {
    TColor32* pixels = bitmap.ScanLine(y);
    for (int32_t x = 0; x < width; ++x) row[std::size_t(x)] = pixels[x] >> 24;
    BlurLines(row.data(), 1, width, radius, scale);
    for (int32_t x = 0; x < width; ++x) pixels[x] = std::min(row[std::size_t(x)], 255u) << 24;
  }
  // Then the columns, a strip at a time copied out as lines, so that the
  // reads and writes walk the rows in order.
  constexpr int32_t kStrip = 32;
  const TColor32 rgb = color & 0x00FFFFFFu;
  const auto h = static_cast<std::size_t>(height);
  std::vector<uint32_t> columns(kStrip * h);
  for (int32_t x0 = 0; x0 < width; x0 += kStrip) {
    const int32_t strip = std::min(kStrip, width - x0);
    for (int32_t y = 0; y < height; ++y) {
      const TColor32* pixels = bitmap.ScanLine(y) + x0;
      for (int32_t c = 0; c < strip; ++c) columns[std::size_t(c) * h + std::size_t(y)] = pixels[c] >> 24;
    }
    BlurLines(columns.data(), strip, height, radius, scale);
    for (int32_t y = 0; y < height; ++y) {
      TColor32* pixels = bitmap.ScanLine(y) + x0;
      for (int32_t c = 0; c < strip; ++c)
        pixels[c] = (std::min(columns[std::size_t(c) * h + std::size_t(y)], 255u) << 24) | rgb;
    }
  }
}

void BoxBlurByteMap(TByteMap* map, int32_t radius) {
  if (!map || radius < 1) return;
  const int32_t width = map->Width(), height = map->Height();
  if (width < 2 * radius + 2 || height < 2 * radius + 2) return;

  // Summed-area table, modulo 2^32: I[x, y] = the sum of M over [0..x] x [0..y].
  const auto w = std::size_t(width);
  std::vector<uint32_t> table(w * std::size_t(height));
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* values = map->ScanLine(y);
    uint32_t* row = table.data() + std::size_t(y) * w;
    const uint32_t* above = y > 0 ? row - w : nullptr;
    uint32_t rowSum = 0;
    for (std::size_t x = 0; x < w; ++x) {
      rowSum += values[x];
      row[x] = rowSum + (above ? above[x] : 0u);
    }
  }
  const auto at = [&](int32_t x, int32_t y) { return table[std::size_t(y) * w + std::size_t(x)]; };

  const double f = 1.0 / (double(2 * radius + 1) * double(2 * radius + 1));
  for (int32_t y = radius + 1; y <= height - radius - 1; ++y) {
    uint8_t* values = map->ScanLine(y);
    for (int32_t x = radius + 1; x <= width - radius - 1; ++x) {
      const uint32_t d = at(x + radius, y + radius) - at(x - radius - 1, y + radius) -
                         at(x + radius, y - radius - 1) + at(x - radius - 1, y - radius - 1);
      values[x] = uint8_t(std::nearbyint(double(int32_t(d)) * f));
    }
  }
}

}  // namespace zn
