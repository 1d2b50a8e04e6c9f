/*
 * Edits an array of opacities and carries the result into the alpha bytes of a bitmap, whose
 * colours steer the edits and are never changed. There are two ways to the bitmap: the colour
 * selections write alpha bytes as they go, while fills and brush dabs only grow the dirty
 * rectangle, which ApplyDirty later writes and empties. Loading and blurring do neither, so their
 * caller must mark what changed. Colour tests ignore alpha, so bytes written during a selection
 * cannot affect its later tests.
 */
#include "images/filters/alpha_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/assertion.h"
#include "text/single_map.h"

namespace zn {
namespace {

uint8_t AlphaByte(int32_t opacity, float value) {
  return uint8_t(std::clamp(std::lround(float(opacity) * value), 0L, 255L));
}

}  // namespace

int32_t ColorDistance2(TColor32 a, TColor32 b) {
  const int32_t dr = RedComponent(a) - RedComponent(b), dg = GreenComponent(a) - GreenComponent(b),
                db = BlueComponent(a) - BlueComponent(b);
  return dr * dr + dg * dg + db * db;
}

TAlphaMap::TAlphaMap(TBitmap32* bitmap) : Bitmap(bitmap) {
  if (bitmap) SetSize(bitmap->Width(), bitmap->Height());
  Fill(1.0f);
  DirtyRect = {0, 0, Width, Height};
}

// The resize keeps the values in their linear order, so after a change of width they no longer
// belong to the same pixels and need setting anew. The dirty rectangle is not adjusted.
bool TAlphaMap::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width && height == Height) return false;
  Alpha.resize(size_t(width) * size_t(height));
  Width = width;
  Height = height;
  return true;
}

void TAlphaMap::Fill(float value) {
  AddDirtyRect({0, 0, Width, Height});
  std::fill(Alpha.begin(), Alpha.end(), value);
}

// Keeps a single bounding box, so two dabs far apart also make the area between them dirty.
void TAlphaMap::AddDirtyRect(const TRect& r) {
  DirtyRect = {std::min(DirtyRect.Left, r.Left), std::min(DirtyRect.Top, r.Top), std::max(DirtyRect.Right, r.Right),
               std::max(DirtyRect.Bottom, r.Bottom)};
}

void TAlphaMap::LoadFromArray(const TAlphaArray& values) {
  std::copy_n(values.begin(), std::min(values.size(), Alpha.size()), Alpha.begin());
}

// The soft band is linear in the squared distance. Tolerance 30 and softness 20 give Inner 900 and
// Outer 2500; a colour at distance 40 has d2 = 1600 and t = 700 / 1600 = 0.4375. With softness 0
// the limits are equal, the band is never entered and Inv stays 0.
TAlphaMap::TColorTest::TColorTest(TColor32 color, int32_t tolerance, int32_t softness)
    : Color(color),
      Inner(float(tolerance) * float(tolerance)),
      Outer(float(tolerance + softness) * float(tolerance + softness)) {
  if (Outer - Inner > 0) Inv = 1 / (Outer - Inner);
}

bool TAlphaMap::TColorTest::Passes(TColor32 pixel, float& t) const {
  const auto d2 = float(ColorDistance2(pixel, Color));
  if (d2 <= Inner) {
    t = 0;
    return true;
  }
  if (d2 < Outer) {
    t = (d2 - Inner) * Inv;
    return true;
  }
  return false;
}

// With a = 0.5 and t = 0.25, subtracting gives 0.125 and adding 0.5 + 0.75 - 0.375 = 0.875. At t =
// 0 the value becomes exactly 0 or 1, and near t = 1 it hardly moves.
void TAlphaMap::Blend(int32_t x, int32_t y, bool subtract, float t, int32_t opacity) {
  float& a = *PixelPtr(x, y);
  a = subtract ? a * t : a + (1 - t) - a * (1 - t);
  TColor32& pixel = Bitmap->ScanLine(y)[x];
  pixel = (pixel & 0xFFFFFF) | TColor32(AlphaByte(opacity, a)) << 24;
}

void TAlphaMap::FloodSelect(bool subtract, int32_t x, int32_t y, TColor32 color, int32_t tolerance,
                            int32_t softness, int32_t opacity) {
  if (!Bitmap || x < 0 || y < 0 || x >= Width || y >= Height) return;
  if (Bitmap->Width() < Width || Bitmap->Height() < Height) return;
  const TColorTest test(color, tolerance, softness);
  // A pixel can be on the stack more than once. This mark lets it be blended only once; a second
  // blend would compound its value.
  std::vector<uint8_t> visited(Alpha.size(), 0);
  const auto passes = [&](int32_t px, int32_t py, float& t) {
    return !visited[size_t(py) * size_t(Width) + size_t(px)] && test.Passes(Bitmap->Pixel(px, py), t);
  };
  // Every visited pixel pushes at most its two vertical neighbours, so the
  // stack stays within twice the pixel count.
  std::vector<std::pair<int32_t, int32_t>> stack;
  // Shared scratch that each colour test overwrites, so it holds the right value only directly
  // after testing the pixel in question.
  float t = 0;
  const auto push = [&](int32_t px, int32_t py) {
    if (passes(px, py, t)) stack.emplace_back(px, py);
  };
  push(x, y);
  while (!stack.empty()) {
    const auto [sx, sy] = stack.back();
    stack.pop_back();
    int32_t left = sx, right = sx;
    while (left - 1 >= 0 && passes(left - 1, sy, t)) --left;
    while (right + 1 <= Width - 1 && passes(right + 1, sy, t)) ++right;
    // The test is repeated to get this pixel's own t, since the search for the span's ends left
    // another one behind. Marking must follow it, as a visited pixel fails the test.
    for (int32_t px = left; px <= right; ++px) {
      if (passes(px, sy, t)) Blend(px, sy, subtract, t, opacity);
      visited[size_t(sy) * size_t(Width) + size_t(px)] = 1;
    }
    if (sy > 0)
      for (int32_t px = left; px <= right; ++px) push(px, sy - 1);
    if (sy + 1 <= Height - 1)
      for (int32_t px = left; px <= right; ++px) push(px, sy + 1);
  }
}

void TAlphaMap::ColorSelect(bool subtract, TColor32 color, int32_t tolerance, int32_t softness, int32_t opacity) {
  if (!Bitmap || Bitmap->Width() < Width || Bitmap->Height() < Height) return;
  const TColorTest test(color, tolerance, softness);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      float t = 0;
      if (test.Passes(Bitmap->Pixel(x, y), t)) {
        Blend(x, y, subtract, t, opacity);
      } else {
        TColor32& pixel = Bitmap->ScanLine(y)[x];
        // The value stays, but the byte is still rewritten, so that the whole picture shows the
        // values at this opacity.
        pixel = (pixel & 0xFFFFFF) | TColor32(AlphaByte(opacity, GetAlpha(x, y))) << 24;
      }
    }
}

// Works on a copy of the values and takes the result back, with no dirty mark of its own.
void TAlphaMap::GaussianBlur(float sigma, float init) {
  TSingleMap map;
  map.SetSize(Width, Height);
  map.Data() = Alpha;
  map.GaussianBlur(sigma, init);
  Alpha = map.Data();
}

void TAlphaMap::PaintBrush(const TPoint2D& center, uint8_t mode, float radius, float falloff, float colorTolerance,
                           float strength, TColor32 color, const TRect& clip) {
  // The radius only bounds the work; the round shape comes from the falloff, so with falloff 0 the
  // dab fills its whole box.
  TRect box{int32_t(std::floor(center.X - radius)), int32_t(std::floor(center.Y - radius)),
            int32_t(std::ceil(center.X + radius)), int32_t(std::ceil(center.Y + radius))};
  box = {std::max(box.Left, clip.Left), std::max(box.Top, clip.Top), std::min(box.Right, clip.Right),
         std::min(box.Bottom, clip.Bottom)};
  if (box.Right < box.Left || box.Bottom < box.Top) return;
  AddDirtyRect({box.Left - 3, box.Top - 3, box.Right + 3, box.Bottom + 3});
  if (!Bitmap) return;
  // Only pixels of both the map and the bitmap are painted.
  box = {std::max(box.Left, 0), std::max(box.Top, 0), std::min({box.Right, Width, Bitmap->Width()}),
         std::min({box.Bottom, Height, Bitmap->Height()})};
  if (box.Right <= box.Left || box.Bottom <= box.Top) return;
  const float t2 = colorTolerance * colorTolerance;
  // The falloff is separable: 64 exponentials a 32 x 32 tile.
  constexpr int32_t kTile = 32;
  std::array<float, kTile> gx{}, gy{};
  const auto ramp = [falloff](std::array<float, kTile>& g, int32_t start, float c) {
    for (int32_t i = 0; i < kTile; ++i) {
      const float d = float(start + i) - c;
      // exp(-f * (dx * dx + dy * dy)) is the product of one factor per axis, which is why two
      // short tables serve a whole tile.
      g[size_t(i)] = falloff == 0 ? 1.0f : std::exp(-falloff * d * d);
    }
  };
  // Left and Top are at least 0 here, so the division finds the right tile; Right and Bottom are
  // exclusive, hence the - 1. Columns 40 to 69 touch tiles 1 and 2.
  for (int32_t ty = box.Top / kTile; ty <= (box.Bottom - 1) / kTile; ++ty) {
    const int32_t y0 = std::max(kTile * ty, box.Top), y1 = std::min(kTile * ty + kTile - 1, box.Bottom - 1);
    ramp(gy, kTile * ty, center.Y);
    for (int32_t tx = box.Left / kTile; tx <= (box.Right - 1) / kTile; ++tx) {
      const int32_t x0 = std::max(kTile * tx, box.Left), x1 = std::min(kTile * tx + kTile - 1, box.Right - 1);
      ramp(gx, kTile * tx, center.X);
      for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
          float r = gx[size_t(x - kTile * tx)] * gy[size_t(y - kTile * ty)];
          // Weights up to 0.01 are dropped, and taking the same amount off the rest lets the dab
          // fade to 0 without a visible step at the cutoff.
          if (r <= 0.01f) continue;
          r -= 0.01f;
          const auto d2 = float(ColorDistance2(Bitmap->Pixel(x, y), color));
          // An exact colour match with no tolerance counts as a full match.
          const float w = t2 + d2 > 0 ? (t2 / (t2 + d2)) * (t2 / (t2 + d2)) : 1.0f;
          // The colour weight is 1 for an equal colour and a quarter where the distance equals the
          // tolerance.
          r *= w * strength;
          float& a = *PixelPtr(x, y);
          // Painting in gives (a + r) / (1 + r), painting out a / (1 + r): from a = 0.5 with r =
          // 0.5, 0.667 or 0.333. Repeated dabs approach 1 or 0 without passing them while r is not
          // negative.
          const float n = a + ((mode & 1) ? r : 0);
          const float d = n + (1 - a) + ((mode & 2) ? r : 0);
          if (d != 0) a = float(std::nearbyint(n / d * 32767)) / 32767;
        }
    }
  }
}

void TAlphaMap::LoadFromBitmapAlpha() {
  if (!Bitmap) return;
  std::array<float, 256> table;
  for (size_t i = 0; i < 256; ++i) table[i] = float(i) * (1.0f / 255);
  const int32_t w = std::min(Width, Bitmap->Width()), h = std::min(Height, Bitmap->Height());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) SetAlpha(x, y, table[AlphaComponent(Bitmap->Pixel(x, y))]);
}

void TAlphaMap::ApplyDirty(TBitmap32& bitmap, int32_t opacity, TRect& r) {
  // Set even when nothing is dirty; the rectangle is then inverted, so callers must check that it
  // is not empty before using its size.
  r = {std::max(DirtyRect.Left, 0), std::max(DirtyRect.Top, 0), std::min(DirtyRect.Right, bitmap.Width()),
       std::min(DirtyRect.Bottom, bitmap.Height())};
  if (DirtyRect.Right <= DirtyRect.Left || DirtyRect.Bottom <= DirtyRect.Top) return;
  ApplyToBitmap(bitmap, DirtyRect, opacity);
  DirtyRect = kNoDirtyRect;
}

void TAlphaMap::ApplyToBitmap(TBitmap32& bitmap, const TRect& r, int32_t opacity) const {
  ZN_ASSERT(bitmap.Width() == Width);
  ZN_ASSERT(bitmap.Height() == Height);
  const float scale = float(opacity) / 255;
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, Height); ++y)
    for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, Width); ++x) {
      // Opacity scales the distance from opaque: a value of 0.2 gives byte 51 at opacity 255, but
      // 153 at opacity 128.
      const float v = ((GetAlpha(x, y) - 1) * scale + 1) * 255;
      TColor32& pixel = bitmap.ScanLine(y)[x];
      pixel = (pixel & 0xFFFFFF) | TColor32(std::clamp(std::lround(v), 0L, 255L)) << 24;
    }
}

}  // namespace zn
