/*
 * Turns a square 32-bit bitmap into the bytes of a one-image icon file, and decodes icon file
 * bytes back into a picture. Writing streams the directory, the information header and then the
 * pixels with their mask; the stored offset and sizes rely on that order. Reading checks the
 * directory, the first entry's byte range, the header and the needed size in turn, then hands a
 * rebuilt one-image file to Qt's ICO decoder. The conversion for image lists simply chains the
 * two.
 */
#include "controls/core/icon_image.h"

#include <QBuffer>
#include <QImageReader>

#include "foundation/assertion.h"
#include "foundation/stream/stream.h"

namespace zn {

namespace {

constexpr int32_t kMaxIconSide = 256;

// Rounds a 1-bit row up to whole 32-bit words: 16 pixels take 47 / 32 * 4 = 4 bytes, 48 pixels
// take 79 / 32 * 4 = 8.
int32_t MaskRowBytes(int32_t width) { return (width + 31) / 32 * 4; }

void WriteDirectory(TStream& s, int32_t size, int32_t imageBytes) {
  WriteLE<uint16_t>(s, 0);  // reserved
  WriteLE<uint16_t>(s, 1);  // icon
  WriteLE<uint16_t>(s, 1);  // one image
  // A side of 256 is written as 0, as the format asks.
  WriteLE<uint8_t>(s, uint8_t(size));
  WriteLE<uint8_t>(s, uint8_t(size));
  WriteLE<uint8_t>(s, 0);  // colours
  WriteLE<uint8_t>(s, 0);  // reserved
  WriteLE<uint16_t>(s, 1);  // planes
  WriteLE<uint16_t>(s, 32);
  WriteLE<uint32_t>(s, uint32_t(imageBytes));
  WriteLE<uint32_t>(s, uint32_t(kIconImageOffset));
}

void WriteInfoHeader(TStream& s, int32_t size) {
  WriteLE<uint32_t>(s, uint32_t(kIconInfoHeaderSize));
  WriteLE<int32_t>(s, size);
  WriteLE<int32_t>(s, size * 2);  // colour rows and mask rows
  WriteLE<uint16_t>(s, 1);
  WriteLE<uint16_t>(s, 32);
  WriteLE<uint32_t>(s, 0);  // no compression
  WriteLE<uint32_t>(s, uint32_t(IconPixelBytes(size)));
  for (int i = 0; i < 4; ++i) WriteLE<uint32_t>(s, 0);  // resolution, palette counts
}

// The mask is built from the alpha as it came in; only then are the nearly
// transparent pixels cleared, so a pixel of alpha 1 is masked and black.
void WritePixelsAndMask(TStream& s, const TBitmap32& bitmap) {
  const int32_t size = bitmap.Width();
  for (int32_t y = size - 1; y >= 0; --y)
    for (int32_t x = 0; x < size; ++x) {
      const TColor32 c = bitmap.Pixel(x, y);
      WriteLE<uint32_t>(s, AlphaComponent(c) < 2 ? 0u : c);
    }
  std::vector<uint8_t> row(size_t(MaskRowBytes(size)));
  for (int32_t y = size - 1; y >= 0; --y) {
    // The buffer is reused and bits are only set below, so each row must start cleared. The
    // leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
    std::fill(row.begin(), row.end(), uint8_t(0));
    for (int32_t x = 0; x < size; ++x)
      if (AlphaComponent(bitmap.Pixel(x, y)) <= kIconMaskAlphaLimit) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    s.WriteBuffer(row.data(), int64_t(row.size()));
  }
}

// Little-endian without a range check: the caller must know that at + 1 lies inside the bytes.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return uint32_t(U16(b, at)) | uint32_t(U16(b, at + 2)) << 16; }

// Bytes a bitmap-coded icon image needs after its information header.
int64_t NeededImageBytes(int32_t width, int32_t height, uint16_t bits, uint32_t coloursUsed) {
  const int64_t colourRow = (int64_t(width) * bits + 31) / 32 * 4;
  // A colour count of 0 means the full palette of the depth. For 16 x 16 at 4 bits that is 16 * 4
  // = 64 bytes, plus 8 * 16 = 128 of pixels and 4 * 16 = 64 of mask, 256 in all.
  const int64_t palette = bits <= 8 ? int64_t(coloursUsed ? coloursUsed : 1u << bits) * 4 : 0;
  return palette + colourRow * height + int64_t(MaskRowBytes(width)) * height;
}

}  // namespace

std::vector<uint8_t> WriteIconImage(const TBitmap32& bitmap) {
  const int32_t size = bitmap.Width();
  ZN_ASSERT_MSG(size >= 1 && size <= kMaxIconSide && bitmap.Height() == size, "Icon bitmap must be square");
  TMemoryStream s;
  // The entry's byte count includes the information header: 40 + 1,088 = 1,128 for 16 pixels.
  WriteDirectory(s, size, kIconInfoHeaderSize + IconPixelBytes(size));
  WriteInfoHeader(s, size);
  WritePixelsAndMask(s, bitmap);
  return s.Bytes();
}

QImage ReadIconImage(const std::vector<uint8_t>& bytes) {
  // These 22 bytes hold the directory header and one entry, which covers the fixed reads up to
  // byte 21 below.
  if (bytes.size() < size_t(kIconImageOffset)) throw EInvalidIcon("Icon image is truncated");
  if (U16(bytes, 0) != 0 || U16(bytes, 2) != 1 || U16(bytes, 4) == 0) throw EInvalidIcon("Not an icon image");
  const size_t count = U16(bytes, 4);
  if (bytes.size() < kIconDirHeaderSize + count * kIconDirEntrySize) throw EInvalidIcon("Icon directory is truncated");
  const uint32_t byteCount = U32(bytes, 14);
  const uint32_t offset = U32(bytes, 18);
  // The offset is tested before the subtraction, which would otherwise wrap around. Having at
  // least 40 bytes from the offset on also covers the header fields read next.
  if (byteCount < uint32_t(kIconInfoHeaderSize) || offset > bytes.size() || byteCount > bytes.size() - offset)
    throw EInvalidIcon("Icon image lies outside the file");

  const int32_t width = int32_t(U32(bytes, offset + 4));
  const int32_t doubledHeight = int32_t(U32(bytes, offset + 8));
  const uint16_t bits = U16(bytes, offset + 14);
  const uint32_t coloursUsed = U32(bytes, offset + 32);
  if (U32(bytes, offset) != uint32_t(kIconInfoHeaderSize) || width < 1 || width > kMaxIconSide ||
      doubledHeight < 2 || doubledHeight > 2 * kMaxIconSide || doubledHeight % 2 != 0 ||
      U32(bytes, offset + 16) != 0 || coloursUsed > 256 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
    throw EInvalidIcon("Icon image header is damaged");
  if (int64_t(byteCount) - kIconInfoHeaderSize < NeededImageBytes(width, doubledHeight / 2, bits, coloursUsed))
    throw EInvalidIcon("Icon image is truncated");

  // The decoder gets a file of exactly the checked image, so nothing it
  // reads lies outside what was checked.
  std::vector<uint8_t> single(bytes.begin(), bytes.begin() + kIconImageOffset);
  // The copied directory may count several images and its entry may point past them. Only the
  // first image follows here, so the count becomes 1 and the offset 22, stored as the bytes 22, 0,
  // 0, 0.
  single[4] = 1;
  single[5] = 0;
  for (int i = 0; i < 4; ++i) single[size_t(18 + i)] = uint8_t(kIconImageOffset >> (8 * i));
  single.insert(single.end(), bytes.begin() + offset, bytes.begin() + offset + byteCount);

  QByteArray data(reinterpret_cast<const char*>(single.data()), qsizetype(single.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "ICO");
  QImage image = reader.read();
  if (image.isNull()) throw EInvalidIcon("Icon image cannot be decoded");
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage MakeIconFromBitmap32(const TBitmap32* bitmap) {
  // The width is tested before the assertion, so a 20-pixel bitmap gives a null image whatever its
  // height.
  if (!bitmap || !IsIconListSize(bitmap->Width())) return {};
  ZN_ASSERT_MSG(bitmap->Height() == bitmap->Width(), "Icon bitmap must be square");
  try {
    return ReadIconImage(WriteIconImage(*bitmap));
  } catch (const EInvalidIcon&) {
    return {};
  }
}

}  // namespace zn
