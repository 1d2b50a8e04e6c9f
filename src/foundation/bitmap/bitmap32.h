#pragma once
// TBitmap32: Width x Height 32-bit straight ARGB pixels (see color32.h), row
// by row from the top, in one contiguous buffer whose rows are exactly
// Width * 4 bytes apart, so that the drawing layer can wrap Bits() as an
// ARGB32 image without copying.
//
// Besides the pixels a bitmap carries how it is read and drawn:
// - ClipRect: the only area that checked writes, fills and drawing onto the
//   bitmap touch; the whole bitmap after every size change.
// - OuterColor: what checked reads answer outside the bitmap (0 at first).
// - DrawMode and MasterAlpha: how DrawTo puts this bitmap onto another one,
//   copying (dmOpaque, the default) or blending by the pixels' alpha scaled
//   by MasterAlpha (dmBlend).
#include <cstdint>

#include "foundation/bitmap/color32.h"
#include "foundation/bitmap/pixel_grid.h"
#include "platform/point_rect.h"

namespace zn {

enum TDrawMode : uint8_t { dmOpaque, dmBlend };

class TBitmap32 : public TPixelGrid<TColor32> {
 public:
  TBitmap32() = default;
  TBitmap32(int32_t width, int32_t height) { SetSize(width, height); }

  // Negative sizes count as 0; a bitmap may be empty in one direction only.
  // A new size gives all pixels 0 and resets ClipRect; the same size keeps
  // everything.
  void SetSize(int32_t width, int32_t height) {
    if (Resize(width, height)) ResetClipRect();
  }
  TRect BoundsRect() const { return {0, 0, Width(), Height()}; }

  // Unchecked access: (X, Y) must lie inside the bitmap.
  TColor32 Pixel(int32_t x, int32_t y) const { return ScanLine(y)[x]; }
  void SetPixel(int32_t x, int32_t y, TColor32 color) { ScanLine(y)[x] = color; }

  // Checked access: reads outside the bitmap give OuterColor, writes outside
  // ClipRect are dropped.
  TColor32 PixelS(int32_t x, int32_t y) const {
    return uint32_t(x) < uint32_t(Width()) && uint32_t(y) < uint32_t(Height()) ? Pixel(x, y)
                                                                               : outerColor_;
  }
  void SetPixelS(int32_t x, int32_t y, TColor32 color) {
    if (x >= clipRect_.Left && x < clipRect_.Right && y >= clipRect_.Top && y < clipRect_.Bottom)
      SetPixel(x, y, color);
  }

  // The part of R inside ClipRect (right and bottom exclusive) takes Color.
  // Clear (of the grid) fills every pixel regardless of ClipRect.
  void FillRect(const TRect& r, TColor32 color);

  const TRect& ClipRect() const { return clipRect_; }
  // Kept inside the bitmap; an area outside it leaves an empty clip.
  void SetClipRect(const TRect& r);
  void ResetClipRect() { clipRect_ = BoundsRect(); }

  TColor32 OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor32 color) { outerColor_ = color; }
  TDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(TDrawMode mode) { drawMode_ = mode; }
  uint8_t MasterAlpha() const { return masterAlpha_; }
  void SetMasterAlpha(uint8_t alpha) { masterAlpha_ = alpha; }

  // Puts the whole bitmap (or SrcRect of it, cut to the bitmap) onto Target
  // with its top-left at (DstX, DstY), inside Target's ClipRect, by this
  // bitmap's DrawMode and MasterAlpha. Target may be this bitmap itself.
  void DrawTo(TBitmap32& target, int32_t dstX, int32_t dstY) const;
  void DrawTo(TBitmap32& target, int32_t dstX, int32_t dstY, const TRect& srcRect) const;

 private:
  TRect clipRect_;
  TColor32 outerColor_ = 0;
  TDrawMode drawMode_ = dmOpaque;
  uint8_t masterAlpha_ = 255;
};

}  // namespace zn
