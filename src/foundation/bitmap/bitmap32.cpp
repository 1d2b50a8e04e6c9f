/*
 * Fills and copies pixel rectangles by first cutting them to the valid area and then working on
 * whole rows without further checks. This relies on the clip rectangle lying inside its bitmap,
 * which SetClipRect ensures by cutting it to the bounds.
 */
#include "foundation/bitmap/bitmap32.h"

#include <algorithm>
#include <cstring>

namespace zn {

namespace {

// The common part of A and B; (0, 0, 0, 0) when they do not overlap.
TRect IntersectRects(const TRect& a, const TRect& b) {
  const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
  // Right and bottom are exclusive, so rectangles that merely touch count as not overlapping.
  return r.Left < r.Right && r.Top < r.Bottom ? r : TRect{};
}

}  // namespace

void TBitmap32::FillRect(const TRect& r, TColor32 color) {
  const TRect area = IntersectRects(r, clipRect_);
  for (int32_t y = area.Top; y < area.Bottom; ++y)
    std::fill(ScanLine(y) + area.Left, ScanLine(y) + area.Right, color);
}

void TBitmap32::SetClipRect(const TRect& r) { clipRect_ = IntersectRects(r, BoundsRect()); }

void TBitmap32::DrawTo(TBitmap32& target, int32_t dstX, int32_t dstY) const {
  DrawTo(target, dstX, dstY, BoundsRect());
}

void TBitmap32::DrawTo(TBitmap32& target, int32_t dstX, int32_t dstY, const TRect& srcRect) const {
  if (&target == this) {
    // Source and target rows may overlap: draw from a snapshot.
    const TBitmap32 source(*this);
    // The snapshot is another object, so this call takes the normal path; the clip used is still
    // the target's own.
    source.DrawTo(target, dstX, dstY, srcRect);
    return;
  }
  const TRect src = IntersectRects(srcRect, BoundsRect());
  if (src == TRect{}) return;
  // Where the source rectangle lands, cut to the target's clip, in 64 bits
  // so that far-off positions cannot overflow.
  const int64_t offsetX = int64_t(dstX) - src.Left;
  const int64_t offsetY = int64_t(dstY) - src.Top;
  const TRect& clip = target.clipRect_;
  // With a source from column 10 to 30 and dstX = -5, offsetX is -15: a clip starting at 0 leaves
  // target columns 0 to 15, read from source column 15 on.
  const int64_t left = std::max<int64_t>(src.Left + offsetX, clip.Left);
  const int64_t top = std::max<int64_t>(src.Top + offsetY, clip.Top);
  const int64_t right = std::min<int64_t>(src.Right + offsetX, clip.Right);
  const int64_t bottom = std::min<int64_t>(src.Bottom + offsetY, clip.Bottom);
  // Must come before the count, since a negative width would become a huge unsigned number.
  if (left >= right || top >= bottom) return;

  const auto count = std::size_t(right - left);
  for (int64_t y = top; y < bottom; ++y) {
    const TColor32* from = ScanLine(int32_t(y - offsetY)) + (left - offsetX);
    TColor32* to = target.ScanLine(int32_t(y)) + left;
    if (drawMode_ == dmOpaque) {
      // Opaque copying ignores MasterAlpha. The rows cannot overlap here, as drawing onto itself
      // went through the snapshot.
      std::memcpy(to, from, count * sizeof(TColor32));
    } else if (masterAlpha_ == 255) {
      for (std::size_t i = 0; i < count; ++i) to[i] = Blend(from[i], to[i]);
    } else {
      for (std::size_t i = 0; i < count; ++i) to[i] = Blend(from[i], to[i], masterAlpha_);
    }
  }
}

}  // namespace zn
