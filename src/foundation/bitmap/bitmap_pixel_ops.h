#pragma once
// Whole-bitmap pixel routines shared by painters, overlay layers, previews
// and dialogs: the checkered background behind transparent images,
// lightening and recolouring, and conversions between the alpha channel and
// grey levels. Each routine makes one pass over the pixels and keeps nothing
// between calls.
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// The two colours of the checkered background: 0 opaque white, 1 opaque
// light grey.
inline constexpr TColor32 kCheckerColors[2] = {0xFFFFFFFF, 0xFFE0E0E0};

// Fills the whole bitmap with 8 x 8 squares of the checkered colours. Pixel
// (X, Y) is light grey where bit 3 of X + OffsetX equals bit 3 of Y + OffsetY
// (32-bit two's-complement sums, so the squares run on through negative
// positions), white elsewhere. A view that scrolls an image passes the
// negated scroll position, so that the pattern moves with the image.
void DrawCheckeredBackground(TBitmap32& bitmap, int32_t offsetX, int32_t offsetY);

// Every pixel takes Color's red, green and blue and half its own alpha
// (A div 2); nothing without a bitmap.
void ColorizeHalfAlpha(TBitmap32* bitmap, TColor32 color);

// Moves every pixel towards white and makes it opaque: each colour channel c
// becomes 128 + c div 2 (level 1), 192 + c div 4 (level 2) or 224 + c div 8
// (level 3); other levels leave the bitmap unchanged.
void LightenBitmap(TBitmap32& bitmap, int32_t level);

// Every pixel's level becomes its alpha: black with alpha L, or with Invert
// white with alpha 255 - L. Callers pass grey masks (a shape drawn in black or
// white), whose channels agree; the level is the byte in bits 16-23, which
// the pixel shifted left by 8 brings into the alpha byte.
void BlueToAlpha(TBitmap32& bitmap, bool invert);

// Every pixel's alpha A becomes a grey level with alpha A: grey A, or with
// Invert grey 255 - A.
void AlphaToGray(TBitmap32& bitmap, bool invert);

// Xors Source onto Target with its top-left at (X, Y), inside Target's clip
// rectangle. Only the colour channels change, so an opaque target stays
// opaque; xor-ing the same bitmap twice restores the target.
void XorBitmapInto(const TBitmap32& source, TBitmap32& target, int32_t x, int32_t y);

// Moves the pixels by (DX, DY) as a view does when its content scrolls; what
// they uncover takes Fill.
void ScrollBitmap(TBitmap32& bitmap, int32_t dx, int32_t dy, TColor32 fill);

}  // namespace zn
