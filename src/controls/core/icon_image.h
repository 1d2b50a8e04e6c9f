#pragma once
// Icon file images in memory: the one-image, 32-bit icon that image lists
// and controls are given for a 32-bit bitmap, and the checked reading of icon
// file bytes.
//
// Layout written (all little-endian): a 6-byte directory header (reserved 0,
// type 1, count 1), one 16-byte directory entry (width, height, 0 colours,
// 0 reserved, 1 plane, 32 bits, byte count, offset 22), a 40-byte bitmap
// information header (width, twice the height, 1 plane, 32 bits, no
// compression, image size), the colour pixels as blue, green, red, alpha
// with the bottom row first, then a 1-bit mask (1 = transparent) in the same
// row order, rows padded to 32 bits.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <QImage>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

inline constexpr int32_t kIconDirHeaderSize = 6;
inline constexpr int32_t kIconDirEntrySize = 16;
inline constexpr int32_t kIconInfoHeaderSize = 40;
inline constexpr int32_t kIconImageOffset = kIconDirHeaderSize + kIconDirEntrySize;
// A pixel whose alpha is at most this is transparent in the mask.
inline constexpr uint8_t kIconMaskAlphaLimit = 90;

// Bytes of the colour pixels plus the mask of a Size x Size image.
constexpr int32_t IconPixelBytes(int32_t size) { return size * size * 4 + (size + 31) / 32 * 4 * size; }
// The whole file image: 1,150 bytes for 16 pixels, 2,462 for 24, 4,286 for
// 32 and 9,662 for 48.
constexpr int32_t IconImageSize(int32_t size) {
  return kIconImageOffset + kIconInfoHeaderSize + IconPixelBytes(size);
}
static_assert(IconImageSize(16) == 1150 && IconImageSize(24) == 2462 && IconImageSize(32) == 4286 &&
              IconImageSize(48) == 9662);

// The icon sizes the image lists hold.
constexpr bool IsIconListSize(int32_t size) { return size == 16 || size == 24 || size == 32 || size == 48; }

// Icon bytes that cannot be an icon image; the message says what is wrong.
class EInvalidIcon : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The icon file image of Bitmap (square, 1 to 256 pixels; an assertion
// failure otherwise). The mask marks pixels of alpha 90 or less; pixels of
// alpha below 2 are written as all zeros.
std::vector<uint8_t> WriteIconImage(const TBitmap32& bitmap);

// The first image of icon file Bytes as a 32-bit image with alpha. The
// directory and the entry's byte range are checked before the image decoder
// sees anything; throws EInvalidIcon for damaged or truncated bytes.
QImage ReadIconImage(const std::vector<uint8_t>& bytes);

// A 32-bit icon of Bitmap through its file image; a null image for a null
// Bitmap, a width other than 16, 24, 32 or 48, or bytes the decoder refuses.
// A height other than the width is an assertion failure.
QImage MakeIconFromBitmap32(const TBitmap32* bitmap);

}  // namespace zn
