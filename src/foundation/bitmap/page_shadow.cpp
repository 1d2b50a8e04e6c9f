#include "foundation/bitmap/page_shadow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zn {

namespace {

constexpr int32_t kTileSize = 8;
// Pieces next to a page corner start this far in from it, where the corner
// tiles end.
constexpr int32_t kCornerInset = 9;

// Puts Tile onto Target stretched over Dest (nearest sampling), inside the
// target's clip rectangle, blending or, with Opaque, replacing. A rectangle
// without area draws nothing.
void DrawTileStretched(const TBitmap32& tile, TBitmap32& target, const TRect& dest, bool opaque) {
  const int64_t width = int64_t(dest.Right) - dest.Left;
  const int64_t height = int64_t(dest.Bottom) - dest.Top;
  if (width <= 0 || height <= 0) return;
  const TRect& clip = target.ClipRect();
  const int32_t left = std::max(dest.Left, clip.Left), right = std::min(dest.Right, clip.Right);
  const int32_t top = std::max(dest.Top, clip.Top), bottom = std::min(dest.Bottom, clip.Bottom);
  for (int32_t y = top; y < bottom; ++y) {
    const TColor32* source = tile.ScanLine(int32_t((y - int64_t(dest.Top)) * tile.Height() / height));
    TColor32* row = target.ScanLine(y);
    for (int32_t x = left; x < right; ++x) {
      const TColor32 pixel = source[(x - int64_t(dest.Left)) * tile.Width() / width];
      row[x] = opaque ? pixel : Blend(pixel, row[x]);
    }
  }
}

void DrawShadowPiece(int32_t wx0, int32_t wy0, int32_t wx7, int32_t wy7, const TRect& dest, TBitmap32& bitmap,
                     bool opaque) {
  DrawTileStretched(MakeShadowTile(wx0, wy0, wx7, wy7), bitmap, dest, opaque);
}

}  // namespace

uint8_t ShadowAlpha(int32_t squaredDistance) {
  const auto d = float(std::sqrt(double(std::max(squaredDistance, 0))));
  const double t = 2.1003 * d / 7.0;
  const auto e = float(0.03 * std::exp(-(t * t)));
  // Round to nearest with halves to even (the default rounding mode).
  return uint8_t(std::min(std::nearbyint(255.0 * std::sqrt(double(e))), 255.0));
}

TBitmap32 MakeShadowTile(int32_t wx0, int32_t wy0, int32_t wx7, int32_t wy7) {
  TBitmap32 tile(kTileSize, kTileSize);
  tile.SetDrawMode(dmBlend);
  for (int32_t y = 0; y < kTileSize; ++y)
    for (int32_t x = 0; x < kTileSize; ++x) {
      // In 64 bits, so that no weight can overflow the sum.
      const int64_t s = int64_t(wx0) * x * x + int64_t(wy0) * y * y + int64_t(wx7) * (x - 7) * (x - 7) +
                        int64_t(wy7) * (y - 7) * (y - 7);
      const auto clamped = int32_t(std::clamp<int64_t>(s, 0, INT32_MAX));
      tile.SetPixel(x, y, TColor32(ShadowAlpha(clamped)) << 24);
    }
  return tile;
}

void DrawPageShadow(const TRect& r, TBitmap32& bitmap, bool opaque) {
  const int32_t l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  const int32_t n = kTileSize;
  // Bottom strip, right strip, then the lower left, lower right and upper
  // right corner pieces; they abut without overlapping.
  DrawShadowPiece(0, 1, 0, 0, {l + kCornerInset, b, rt, b + n}, bitmap, opaque);
  DrawShadowPiece(1, 0, 0, 0, {rt, t + kCornerInset, rt + n, b}, bitmap, opaque);
  DrawShadowPiece(0, 1, 1, 0, {l + 1, b, l + 1 + n, b + n}, bitmap, opaque);
  DrawShadowPiece(1, 1, 0, 0, {rt, b, rt + n, b + n}, bitmap, opaque);
  DrawShadowPiece(1, 0, 0, 1, {rt, t + 1, rt + n, t + 1 + n}, bitmap, opaque);
}

}  // namespace zn
