/*
 * Turns a bitmap's header and rows into 32-bit pixels in two stages. The header, depth, colour
 * table or masks and the length of the rows are checked first, and the bitmap is allocated only
 * once they all hold. A single loop then converts palette indexes, masked words or byte triples,
 * one pixel at a time.
 */
#include "import/emf/emf_dib.h"

#include <bit>
#include <cstdlib>
#include <vector>

namespace zn {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kInfoHeaderSize = 40;

// One channel of a masked pixel, scaled to 0..255.
uint8_t MaskedChannel(uint32_t pixel, uint32_t mask) {
  // An empty mask has no lowest set bit, so the shift would be 32 and the division would be by
  // zero.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  // In 64 bits: a mask as wide as the pixel would overflow the product.
  const uint64_t max = mask >> shift;
  // With mask 0x7C00 the shift is 10 and max is 31, so a field of 16 becomes 16 * 255 / 31 = 131.
  return static_cast<uint8_t>(static_cast<uint64_t>((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

std::unique_ptr<TBitmap32> DecodeDib(TEmfBytes info, TEmfBytes bits) {
  const uint32_t headerSize = info.U32(0);
  if (headerSize < kInfoHeaderSize || !info.Has(0, headerSize)) return nullptr;
  const int32_t width = info.I32(4);
  const int32_t height = info.I32(8);
  const uint16_t bitCount = info.U16(14);
  const uint32_t compression = info.U32(16);
  // Widened before the sign is dropped, so the most negative 32-bit value and the product w * h
  // both fit.
  const int64_t w = std::llabs(width), h = std::llabs(height);
  if (w <= 2 || h <= 2 || w * h > kMaxDibPixels) return nullptr;

  // The colour table or the masks follow the header.
  std::vector<TColor32> palette;
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  // Without masks of its own, a 16-bit pixel has five bits per channel, red highest.
  if (bitCount == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (compression == kBiBitfields && (bitCount == 16 || bitCount == 32)) {
    if (!info.Has(kInfoHeaderSize, 12)) return nullptr;  // inside larger headers too
    for (int i = 0; i < 3; ++i) masks[i] = info.U32(kInfoHeaderSize + 4 * i);
  } else if (compression != kBiRgb) {
    return nullptr;
  }
  if (bitCount <= 8) {
    if (bitCount != 1 && bitCount != 4 && bitCount != 8) return nullptr;
    const uint32_t used = info.U32(32);
    // A count of 0, or one too large for the depth, means the full table: 16 entries at 4 bits.
    const uint32_t count = used != 0 && used < (1u << bitCount) ? used : 1u << bitCount;
    if (!info.HasArray(headerSize, count, 4)) return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = headerSize + i * 4;
      // Entries are stored blue, green, red; the fourth byte is not read.
      palette.push_back(Color32(info.U8(at + 2), info.U8(at + 1), info.U8(at)));
    }
  } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return nullptr;
  }

  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  const size_t stride = static_cast<size_t>((w * bitCount + 31) / 32 * 4);
  if (!bits.HasArray(0, static_cast<size_t>(h), stride)) return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(static_cast<int32_t>(w), static_cast<int32_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    // Rows are stored bottom-up unless the height is negative.
    const size_t row = static_cast<size_t>(height > 0 ? h - 1 - y : y) * stride;
    TColor32* out = bitmap->ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      TColor32 c;
      switch (bitCount) {
        case 1: case 4: case 8: {
          const size_t bit = static_cast<size_t>(x) * bitCount;
          // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte
          // 1, shift 0, the low half.
          const uint32_t index = (bits.U8(row + bit / 8) >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
          // A short colour table leaves some indexes without an entry; they turn black.
          c = index < palette.size() ? palette[index] : Color32(0, 0, 0);
          break;
        }
        case 16: {
          const uint32_t p = bits.U16(row + x * 2u);
          c = Color32(MaskedChannel(p, masks[0]), MaskedChannel(p, masks[1]), MaskedChannel(p, masks[2]));
          break;
        }
        case 24: c = Color32(bits.U8(row + x * 3u + 2), bits.U8(row + x * 3u + 1), bits.U8(row + x * 3u)); break;
        default: {
          const uint32_t p = bits.U32(row + x * 4u);
          c = Color32(MaskedChannel(p, masks[0]), MaskedChannel(p, masks[1]), MaskedChannel(p, masks[2]));
          break;
        }
      }
      out[x] = c;
    }
  }
  return bitmap;
}

}  // namespace zn
