#pragma once
// The stored records of a texture: the 200-byte texture header that begins
// every texture file and texture block, and the 20-byte record of each of
// the three images (thumbnail, preview, full image) it describes.
//
// Texture header, little-endian; bytes not listed are 0:
//   0    48  resource file header (kind kTextureResKind)
//   52   4   texture magic kTextureMagic
//   56   4   width          60  4  height
//   64   1   pixel kind     68  4  flags
//   72   20  thumbnail record
//   92   20  preview record
//   112  20  full-image record
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/resources/file_res.h"

namespace zn {

inline constexpr uint32_t kTextureMagic = 0x323354FE;
inline constexpr int32_t kTextureResKind = int32_t(0xDB0A3C5B);
inline constexpr int32_t kTextureMagicOffset = 52;

// Pixel kinds of a texture image.
inline constexpr uint8_t kPixelKindNone = 0;
inline constexpr uint8_t kPixelKindColor = 2;        // no partly transparent pixel
inline constexpr uint8_t kPixelKindTranslucent = 3;  // some partly transparent pixel
inline constexpr uint8_t kPixelKindGrey = 4;         // blue = green = red everywhere

// Flag bit 0: the full image came from a JPEG source and is written as JPEG.
inline constexpr uint32_t kTextureFlagJpegSource = 1;

enum class TTextureCompression : uint8_t { tcNone = 0, tcFP8 = 1, tcFP = 2, tcJpg = 3 };

// Where one encoded image lies: Offset counts from the start of the file (or
// of the texture block); Size is the number of encoded bytes.
struct TTextureImageRec {
  TTextureCompression Encoding = TTextureCompression::tcNone;
  int32_t Offset = 0;
  int32_t Size = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  static constexpr size_t kStoredSize = 20;
  // Usable only when size, width and height are all non-zero.
  bool IsUsable() const { return Size != 0 && Width != 0 && Height != 0; }

  friend bool operator==(const TTextureImageRec&, const TTextureImageRec&) = default;
};
static_assert(TTextureImageRec::kStoredSize == 1 + 3 + 4 * sizeof(int32_t));

struct TTextureFileHeader {
  TFileResHeader Res;
  uint32_t Magic = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t PixelKind = kPixelKindNone;
  uint32_t Flags = 0;
  TTextureImageRec ThumbRec;
  TTextureImageRec PreviewRec;
  TTextureImageRec ImageRec;

  static constexpr size_t kStoredSize = 200;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  TStoredBytes ToBytes() const;
  static TTextureFileHeader FromBytes(const TStoredBytes& bytes);
  bool HasMagic() const { return Magic == kTextureMagic; }

  friend bool operator==(const TTextureFileHeader&, const TTextureFileHeader&) = default;
};
static_assert(TTextureFileHeader::kStoredSize ==
              TFileResHeader::kStoredSize + 4 + 4 + 2 * 4 + 1 + 3 + 4 + 3 * TTextureImageRec::kStoredSize + 68);

}  // namespace zn
