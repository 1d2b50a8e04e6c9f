/*
 * Checks how bitmaps become single-image icon files and how such files are read back. Solid
 * squares go through WriteIconImage, and the tests then pick fields out of the bytes at fixed
 * offsets, hand the bytes intact or damaged to ReadIconImage, or let MakeIconFromBitmap32 produce
 * a QImage. The offsets rest on one layout: 6 bytes of file header, one 16-byte directory entry, a
 * 40-byte bitmap header at 22, then colour rows at 62 and the mask behind them.
 */
#include "controls/core/icon_image.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"

namespace zn {
namespace {

// Joins four bytes with the lowest first. Each byte is widened to uint32_t before the shift, so a
// top byte above 0x7F cannot run into the sign of an int. The caller keeps at + 3 inside the
// vector.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TBitmap32 Filled(int32_t size, TColor32 color) {
  TBitmap32 b(size, size);
  b.FillRect(b.BoundsRect(), color);
  return b;
}

// Each size follows from the one before. For 16 pixels: 16 * 16 * 4 = 1024 colour bytes plus 16
// mask rows of 4 bytes give ImageBytes 1088, the 40-byte header makes 1128, and the 22 bytes in
// front make 1150. Mask rows are padded to 4 bytes, so 48 pixels need 8 bytes a row, not 6.
struct TSizeCase {
  int32_t Size, FileBytes, EntryBytes, ImageBytes;
};

TEST(IconImage, FileImagesHaveTheFixedSizesAndHeaders) {
  for (const TSizeCase c : {TSizeCase{16, 1150, 1128, 1088}, TSizeCase{24, 2462, 2440, 2400},
                            TSizeCase{32, 4286, 4264, 4224}, TSizeCase{48, 9662, 9640, 9600}}) {
    SCOPED_TRACE(c.Size);
    const std::vector<uint8_t> b = WriteIconImage(Filled(c.Size, 0xFF102030));
    ASSERT_EQ(int32_t(b.size()), c.FileBytes);
    EXPECT_EQ(b[0] | b[1] << 8, 0);
    EXPECT_EQ(b[2] | b[3] << 8, 1);
    EXPECT_EQ(b[4] | b[5] << 8, 1);
    EXPECT_EQ(b[6], c.Size);
    EXPECT_EQ(b[7], c.Size);
    EXPECT_EQ(b[12] | b[13] << 8, 32);
    EXPECT_EQ(int32_t(U32At(b, 14)), c.EntryBytes);
    EXPECT_EQ(U32At(b, 18), 22u);
    EXPECT_EQ(U32At(b, 22), 40u);
    EXPECT_EQ(int32_t(U32At(b, 26)), c.Size);
    // The height in the bitmap header counts colour rows and mask rows together, hence twice the
    // size.
    EXPECT_EQ(int32_t(U32At(b, 30)), 2 * c.Size);
    EXPECT_EQ(int32_t(U32At(b, 42)), c.ImageBytes);
  }
}

TEST(IconImage, MaskFollowsAlphaAndNearlyClearPixelsBecomeZero) {
  // Row 0 (the top row, written last) holds alpha 90, 91 and 1.
  TBitmap32 bitmap = Filled(16, 0xFFFFFFFF);
  bitmap.SetPixel(0, 0, Color32(10, 20, 30, 90));
  bitmap.SetPixel(1, 0, Color32(10, 20, 30, 91));
  bitmap.SetPixel(2, 0, Color32(10, 20, 30, 1));
  const std::vector<uint8_t> b = WriteIconImage(bitmap);
  const size_t pixels = 22 + 40;
  // Rows are stored bottom up, so row 0 follows 15 rows of 64 bytes and starts at 62 + 960 = 1022.
  const size_t topRow = pixels + 15 * 16 * 4;
  EXPECT_EQ(U32At(b, topRow), Color32(10, 20, 30, 90));
  EXPECT_EQ(U32At(b, topRow + 8), 0u) << "alpha 1 is written as all zeros";
  const size_t maskTopRow = pixels + 16 * 16 * 4 + 15 * 4;
  // The leftmost pixel is the highest bit, so the set bits 7 and 5 stand for pixels 0 and 2.
  EXPECT_EQ(b[maskTopRow], 0b10100000) << "alpha 90 and 1 are transparent, 91 is not";
  EXPECT_EQ(b[maskTopRow - 4], 0) << "opaque rows have a clear mask";
}

TEST(IconImage, QtReadsTheImageBackWithItsAlpha) {
  TBitmap32 bitmap = Filled(24, Color32(200, 100, 50, 255));
  bitmap.SetPixel(3, 5, Color32(100, 150, 200, 128));
  bitmap.SetPixel(4, 5, Color32(9, 9, 9, 1));
  const QImage icon = MakeIconFromBitmap32(&bitmap);
  ASSERT_FALSE(icon.isNull());
  ASSERT_EQ(icon.size(), QSize(24, 24));
  EXPECT_EQ(icon.pixel(0, 0), Color32(200, 100, 50, 255));
  // The decoder may premultiply on the way, which rounds translucent colours.
  EXPECT_EQ(qAlpha(icon.pixel(3, 5)), 128);
  EXPECT_NEAR(qRed(icon.pixel(3, 5)), 100, 2);
  EXPECT_NEAR(qBlue(icon.pixel(3, 5)), 200, 2);
  EXPECT_EQ(qAlpha(icon.pixel(4, 5)), 0);
}

TEST(IconImage, OnlyTheFourListSizesBecomeIcons) {
  EXPECT_TRUE(MakeIconFromBitmap32(nullptr).isNull());
  const TBitmap32 odd = Filled(20, 0xFF000000);
  // An unlisted square size gives a null image, while a bitmap that is not square throws, even
  // with a listed width.
  EXPECT_TRUE(MakeIconFromBitmap32(&odd).isNull());
  TBitmap32 tall(16, 17);
  EXPECT_THROW(MakeIconFromBitmap32(&tall), EAssertionFailed);
}

TEST(IconImage, DamagedBytesAreRefused) {
  const std::vector<uint8_t> good = WriteIconImage(Filled(16, 0xFF336699));
  // The undamaged bytes must be readable, or the refusals below would prove nothing.
  ASSERT_NO_THROW(ReadIconImage(good));
  struct TDamage {
    const char* What;
    size_t At;
    uint8_t Value;
  };
  // One byte changes per case. Fields are little-endian, so a high byte makes a large error: 1 at
  // offset 27 turns the width 16 into 272, and 9 at offset 5 turns the count 1 into 2305.
  for (const TDamage d : {TDamage{"type", 2, 2}, TDamage{"count", 4, 0}, TDamage{"entry size", 17, 0x7F},
                          TDamage{"offset", 21, 0x10}, TDamage{"header size", 22, 41}, TDamage{"bits", 36, 33},
                          TDamage{"compression", 38, 1}, TDamage{"width", 27, 1}, TDamage{"count beyond", 5, 9}}) {
    SCOPED_TRACE(d.What);
    std::vector<uint8_t> bad = good;
    bad[d.At] = d.Value;
    EXPECT_THROW(ReadIconImage(bad), EInvalidIcon);
  }
  // The cuts leave no bytes, part of the file header, one byte less than the directory, one byte
  // less than both headers, and a mask without its last byte.
  for (size_t cut : {size_t(0), size_t(5), size_t(21), size_t(61), good.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(ReadIconImage(std::vector<uint8_t>(good.begin(), good.begin() + long(cut))), EInvalidIcon);
  }
}

}  // namespace
}  // namespace zn
