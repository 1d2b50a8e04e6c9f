#include "foundation/bitmap/bitmap_pixel_ops.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zn {

namespace {

// Applies Op to every pixel in memory order; one loop without a call per
// pixel once Op is inlined.
template <class TOp>
void ForEachPixel(TBitmap32& bitmap, TOp op) {
  TColor32* p = bitmap.Bits();
  TColor32* const end = p + std::size_t(bitmap.Width()) * std::size_t(bitmap.Height());
  for (; p != end; ++p) *p = op(*p);
}

// The bit that picks the square along one axis, from the unsigned sum so
// that the wrap-around of the 32-bit addition is defined.
uint32_t CheckerBit(int32_t position, int32_t offset) {
  return ((uint32_t(position) + uint32_t(offset)) >> 3) & 1u;
}

}  // namespace

void DrawCheckeredBackground(TBitmap32& bitmap, int32_t offsetX, int32_t offsetY) {
  const int32_t width = bitmap.Width();
  if (bitmap.Empty()) return;
  // The two rows that occur, for bit 0 and bit 1 of the row position.
  std::vector<TColor32> rows[2];
  for (uint32_t by = 0; by < 2; ++by) {
    rows[by].resize(std::size_t(width));
    for (int32_t x = 0; x < width; ++x)
      rows[by][std::size_t(x)] = kCheckerColors[CheckerBit(x, offsetX) ^ by ^ 1u];
  }
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const std::vector<TColor32>& row = rows[CheckerBit(y, offsetY)];
    std::copy(row.begin(), row.end(), bitmap.ScanLine(y));
  }
}

void ColorizeHalfAlpha(TBitmap32* bitmap, TColor32 color) {
  if (!bitmap) return;
  const TColor32 rgb = color & 0x00FFFFFFu;
  ForEachPixel(*bitmap, [rgb](TColor32 p) { return ((p >> 1) & 0xFF000000u) | rgb; });
}

void LightenBitmap(TBitmap32& bitmap, int32_t level) {
  // Shifting the whole pixel moves low bits of one channel into the top of
  // the next; the OR sets exactly those top bits, so each channel becomes
  // base + c shr level.
  static constexpr TColor32 kBase[4] = {0, 0xFF808080u, 0xFFC0C0C0u, 0xFFE0E0E0u};
  if (level < 1 || level > 3) return;
  const TColor32 base = kBase[level];
  ForEachPixel(bitmap, [level, base](TColor32 p) { return (p >> level) | base; });
}

void BlueToAlpha(TBitmap32& bitmap, bool invert) {
  if (invert)
    ForEachPixel(bitmap, [](TColor32 p) { return ~((p << 8) & 0xFF000000u); });
  else
    ForEachPixel(bitmap, [](TColor32 p) { return (p << 8) & 0xFF000000u; });
}

void AlphaToGray(TBitmap32& bitmap, bool invert) {
  if (invert)
    ForEachPixel(bitmap, [](TColor32 p) { return (p & 0xFF000000u) | ((255u - (p >> 24)) * 0x010101u); });
  else
    ForEachPixel(bitmap, [](TColor32 p) { return (p >> 24) * 0x01010101u; });
}

void XorBitmapInto(const TBitmap32& source, TBitmap32& target, int32_t x, int32_t y) {
  const TRect& clip = target.ClipRect();
  // In 64 bits, so that far-off positions cannot overflow.
  const int64_t left = std::max<int64_t>(x, clip.Left),
                right = std::min<int64_t>(int64_t(x) + source.Width(), clip.Right);
  const int64_t top = std::max<int64_t>(y, clip.Top),
                bottom = std::min<int64_t>(int64_t(y) + source.Height(), clip.Bottom);
  for (int64_t row = top; row < bottom; ++row) {
    const TColor32* from = source.ScanLine(int32_t(row - y)) + (left - x);
    TColor32* to = target.ScanLine(int32_t(row)) + left;
    for (int64_t i = 0; i < right - left; ++i) to[i] ^= from[i] & 0x00FFFFFFu;
  }
}

void ScrollBitmap(TBitmap32& bitmap, int32_t dx, int32_t dy, TColor32 fill) {
  TBitmap32 moved(bitmap.Width(), bitmap.Height());
  moved.Clear(fill);
  bitmap.DrawTo(moved, dx, dy);
  bitmap = std::move(moved);
}

}  // namespace zn
