#pragma once
// The ".F3D" file of a 3-D font, little-endian, no padding: a 62-byte header,
// a table of 64-byte glyph records, and per glyph three blocks (outline, face
// image, shading mask) that the records point at by file offset. Every block
// starts with a 20-byte block header (width, height, x, y, data length).
//
// The readers trust nothing in the file: a block whose offset, size, pixel
// count or point count does not fit the file gives an empty block, never a
// read past its bytes. The writers exist for the sample font generator and
// the tests; skipped header and record bytes are written as zero.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"
#include "foundation/stream/stream.h"
#include "geometry/vector2d.h"
#include "text/glyph_path.h"

namespace zn {

inline constexpr int32_t kFont3DHeaderSize = 62;
inline constexpr int32_t kGlyph3dRecordSize = 64;
inline constexpr int32_t kBlock3DHeaderSize = 20;
// A 3-D font holds glyphs for character codes 0..255 only.
inline constexpr int32_t kMaxGlyphs3D = 255;
// Bytes of one outline point: type byte, x and y floats.
inline constexpr int32_t kOutlinePointSize = 9;
// The largest image or mask a block may unpack to, in pixels.
inline constexpr int64_t kMaxBlockPixels = 4 << 20;

struct TFont3DHeader {
  float Ascent = 0;
  float Descent = 0;
  float BlankAdvance = 0;
  // Outline grid and shading grid (ShadeWidth 0: no shading layer).
  int32_t OutlineWidth = 0;
  int32_t OutlineHeight = 0;
  int32_t ShadeWidth = 0;
  int32_t ShadeHeight = 0;
  // Fractions of the glyph box.
  TRect2D ShadeRect;
  uint16_t Reserved1 = 0;
  uint32_t FaceColour = 0;
  int32_t GlyphCount = 0;
  std::array<uint8_t, 8> Reserved2{};
};
static_assert(3 * 4 + 4 * 4 + 16 + 2 + 4 + 4 + 8 == kFont3DHeaderSize);

struct TGlyph3dInfo {
  int32_t CharCode = 0;
  std::array<uint8_t, 16> Reserved1{};
  // Em units.
  TRect2D Bounds;
  float Advance = 0;
  int32_t OutlineOffset = 0;
  int32_t Reserved2 = 0;
  int32_t ImageOffset = 0;
  int32_t Reserved3 = 0;
  int32_t ShadeOffset = 0;
  int32_t Reserved4 = 0;
};
static_assert(4 + 16 + 16 + 4 + 6 * 4 == kGlyph3dRecordSize);

using TGlyph3dInfoArray = std::vector<TGlyph3dInfo>;

struct TBlock3DHeader {
  int32_t Width = 0;
  int32_t Height = 0;
  // Pixel position of the block's image within its grid.
  int32_t X = 0;
  int32_t Y = 0;
  // 0: the block is empty.
  int32_t DataLength = 0;
};
static_assert(5 * 4 == kBlock3DHeaderSize);

// Field by field; EReadError when the stream ends early.
TFont3DHeader ReadFont3DHeader(TStream& stream);
TGlyph3dInfo ReadGlyph3dInfo(TStream& stream);
void WriteFont3DHeader(TStream& stream, const TFont3DHeader& header);
void WriteGlyph3dInfo(TStream& stream, const TGlyph3dInfo& info);

// A block as read: its header (all zero when the block is unusable) and
// what it holds; the content is null or empty when the data length is 0 or
// the block does not fit the file.
struct TOutlineBlock {
  TBlock3DHeader Header;
  TGlyphPath Path;  // grid units, y downward
};
struct TImageBlock {
  TBlock3DHeader Header;
  std::unique_ptr<TBitmap32> Image;
};
struct TMaskBlock {
  TBlock3DHeader Header;
  std::unique_ptr<TByteMap> Mask;
};

TOutlineBlock ReadOutlineBlock(TStream& stream, int64_t offset);
TImageBlock ReadImageBlock(TStream& stream, int64_t offset);
TMaskBlock ReadMaskBlock(TStream& stream, int64_t offset);

// Each writes at the stream's position: an empty block without content.
void WriteOutlineBlock(TStream& stream, const TBlock3DHeader& header, const TGlyphPath& path);
void WriteImageBlock(TStream& stream, const TBlock3DHeader& header, const TBitmap32* image);
void WriteMaskBlock(TStream& stream, const TBlock3DHeader& header, const TByteMap* mask);

}  // namespace zn
