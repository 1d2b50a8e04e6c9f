#pragma once
// TNativeImageData: the program's bitmap in memory and in documents: a
// width, a height, a pixel format, an optional palette and one byte string
// per row. Rows are normally held packed by the lossless row coder of their
// bit depth (resources/bit_plane_pack.h) and decoded one at a time through a
// one-row cache, so large placed pictures stay small.
//
// Pixel formats (W = Width) and the bytes of one unpacked row:
//   0  1 bit, first pixel in bit 7; a set bit shows palette entry 0  ((W+31)/32)*4
//   1  4 bits, first pixel in the high nibble                        ((W+7)/8)*4
//   2  8-bit palette index, 3 8-bit grey (also alpha masks)          ((W+3)/4)*4
//   4  B, G, R; 5 L*a*b* (L, b, a)                                   ((3W+4)/4)*4
//   6  B, G, R, A; 7 C, M, Y, K inverted; 8 C, M, Y, K               4W
// The 24-bit rows keep one spare byte when 3W is a multiple of 4: the
// coder works in 4-byte steps.
//
// Stream (little-endian): int32 1234, int32 Width, int32 Height, byte
// Format, uint32 flags (bit 0: rows packed), uint32 palette count; the
// palette (4 bytes an entry, B G R A); then packed: Height uint16 row
// lengths and the rows; unpacked: Height rows of RowBytes bytes.
//
// The reader checks every size against the limits below and the bytes the
// stream still holds before it allocates, and decodes every packed row once
// so that a damaged row is refused at loading, not met while painting. A
// refused stream leaves the object as it was. The writer stores packed rows;
// an image whose packed row would not fit the 16-bit row length is stored
// unpacked instead (the reader takes both forms).
//
// One image is decoded by one thread at a time (the row cache); callers
// that paint on worker threads hold their object's cache lock.
#include <cstdint>
#include <vector>

#include "foundation/bitmap/color32.h"
#include "foundation/release_obj.h"
#include "foundation/stream/stream.h"

namespace zn {

enum : uint8_t {
  kImageMono = 0,
  kImageNibble = 1,
  kImagePalette8 = 2,
  kImageGrey8 = 3,
  kImageRGB24 = 4,
  kImageLab24 = 5,
  kImageRGBA32 = 6,
  kImageCmykInverted = 7,
  kImageCmyk = 8,
};

inline constexpr int32_t kNativeImageMagic = 1234;
inline constexpr int32_t kNativeImageHeaderSize = 21;
// The largest side and pixel count an image may have: a composed display
// bitmap of the largest picture still fits in memory (256 MB).
inline constexpr int32_t kMaxImageSide = 65536;
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 26;
inline constexpr int32_t kMaxPaletteCount = 256;
inline constexpr int32_t kMaxPackedRowLength = 0xFFFF;

using TImageRow = std::vector<uint8_t>;

class TNativeImageData final : public TRefObj {
 public:
  // Empty, Format 3, not packed.
  TNativeImageData() = default;

  // True for sizes and a format an image may have.
  static bool IsValidSize(int32_t width, int32_t height, uint8_t format);
  static int32_t GetRowBytes(uint8_t format, int32_t width);
  static int32_t BitsPerPixelOf(uint8_t format);

  // Height empty rows of the new geometry; Packed and Palette stay. Sizes
  // outside IsValidSize fail the assertion.
  void SetSize(int32_t width, int32_t height, uint8_t format);
  void Clear();

  // Row becomes RowBytes bytes copied from Source (packed with PackIt).
  void SetRow(const uint8_t* source, int32_t row, bool packIt);
  // From Width 32-bit pixels: their B, G, R bytes (format 4) or their alpha
  // bytes (format 3).
  void SetRowRGB(const TColor32* source, int32_t row, bool packIt);
  void SetRowAlpha(const TColor32* source, int32_t row, bool packIt);

  // One row through the coder of the present depth; an unknown depth packs
  // to nothing. UnpackRow gives RowBytes bytes, false for damaged input.
  TImageRow PackRow(const uint8_t* row) const;
  [[nodiscard]] bool UnpackRow(const TImageRow& packed, TImageRow& row) const;
  void Pack();
  // False (rows left packed) when a row is damaged.
  [[nodiscard]] bool Unpack();

  // The stored bytes of Row, packed or not as stored.
  TImageRow& GetRowData(int32_t row) { return Rows[static_cast<size_t>(row)]; }
  // The decoded bytes of Row (RowBytes of them), valid until the next call
  // or ReleaseRowCache; null for a row outside the image or a damaged row.
  const uint8_t* GetUnpackedRow(int32_t row);
  void ReleaseRowCache();
  // The decoded bytes of Row without touching the row cache (Scratch holds
  // them when the rows are packed), so that a shared image can be read by
  // several threads; null outside the image or for a damaged row.
  const uint8_t* DecodeRow(int32_t row, TImageRow& scratch) const;
  // The raw pixel value, 0 outside the image. Decodes its row past the row
  // cache, so any thread may ask.
  uint32_t GetPixel(int32_t x, int32_t y) const;

  int32_t GetPaletteCount() const { return static_cast<int32_t>(Palette.size()); }
  int64_t GetPackedSize() const;
  int64_t GetUnpackedSize() const { return int64_t{Height} * RowBytes; }
  bool HasPackedRowTooLong() const;

  // 32-bit straight ARGB pixels of a Width x Height bitmap as format 6.
  void AssignPixels32(const TColor32* pixels, int32_t width, int32_t height);

  // False, the object unchanged, for a wrong magic, sizes outside the
  // limits, a stream cut short or a damaged row.
  [[nodiscard]] bool LoadFromStream(TStream& stream);
  // Packs and writes; false when the stream takes fewer bytes.
  bool SaveToStream(TStream& stream);

  uint8_t Format = kImageGrey8;
  bool Packed = false;
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t RowBytes = 0;
  int32_t UnitCount = 0;
  int32_t BitsPerPixel = 8;
  std::vector<TImageRow> Rows;
  std::vector<TColor32> Palette;

 private:
  int32_t CachedRowIndex = -1;
  TImageRow CachedRow;
};

}  // namespace zn
