/*
 * Reads and writes the parts of a 3-D font file field by field, so that struct padding never
 * reaches the file. A block is read by seeking to its offset, checking its header against the
 * stream's size and only then allocating and decoding: outlines point by point, images by
 * unpacking, masks by unpacking and undoing a byte delta. The writers do the reverse at the
 * current position and return no offsets, so a caller that needs them must note the position
 * before each call.
 */
#include "text/font3d_file.h"

#include <algorithm>
#include <cmath>

#include "geometry/geometry_stream_io.h"
#include "resources/bit_plane_pack.h"

namespace zn {
namespace {

// The length comes from the argument; the header's own DataLength is ignored, so callers may leave
// it 0.
void WriteBlockHeader(TStream& s, const TBlock3DHeader& h, int32_t dataLength) {
  WriteLE(s, h.Width);
  WriteLE(s, h.Height);
  WriteLE(s, h.X);
  WriteLE(s, h.Y);
  WriteLE(s, dataLength);
}

// The block header at Offset when it lies inside the stream; Bytes is what
// the stream holds after it.
bool ReadBlockHeader(TStream& s, int64_t offset, TBlock3DHeader& h, int64_t& bytes) {
  const int64_t size = s.GetSize();
  // Subtracting from the size avoids an overflow of offset plus 20. In a stream shorter than a
  // header the right side is negative, so every offset fails.
  if (offset < 0 || offset > size - kBlock3DHeaderSize) return false;
  s.SetPosition(offset);
  h.Width = ReadLE<int32_t>(s);
  h.Height = ReadLE<int32_t>(s);
  h.X = ReadLE<int32_t>(s);
  h.Y = ReadLE<int32_t>(s);
  h.DataLength = ReadLE<int32_t>(s);
  bytes = size - offset - kBlock3DHeaderSize;
  return true;
}

// The packed data of a raster block, when its size and data length fit the
// stream and the pixel budget.
bool ReadRasterData(TStream& s, int64_t offset, TBlock3DHeader& h, std::vector<uint8_t>& data) {
  int64_t bytes = 0;
  if (!ReadBlockHeader(s, offset, h, bytes)) return false;
  // The data length is checked before the resize, so a false one cannot cause a huge allocation.
  // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32; the budget also
  // keeps the callers' 32-bit pixel counts in range.
  if (h.DataLength <= 0 || h.DataLength > bytes || h.Width <= 0 || h.Height <= 0 ||
      int64_t(h.Width) * h.Height > kMaxBlockPixels)
    return false;
  data.resize(static_cast<size_t>(h.DataLength));
  s.ReadBuffer(data.data(), h.DataLength);
  return true;
}

}  // namespace

TFont3DHeader ReadFont3DHeader(TStream& s) {
  // The order of these reads is the file's layout and must match WriteFont3DHeader; the reserved
  // bytes are kept, so they survive reading and writing back.
  TFont3DHeader h;
  h.Ascent = ReadLE<float>(s);
  h.Descent = ReadLE<float>(s);
  h.BlankAdvance = ReadLE<float>(s);
  h.OutlineWidth = ReadLE<int32_t>(s);
  h.OutlineHeight = ReadLE<int32_t>(s);
  h.ShadeWidth = ReadLE<int32_t>(s);
  h.ShadeHeight = ReadLE<int32_t>(s);
  h.ShadeRect = ReadRect(s);
  h.Reserved1 = ReadLE<uint16_t>(s);
  h.FaceColour = ReadLE<uint32_t>(s);
  h.GlyphCount = ReadLE<int32_t>(s);
  s.ReadBuffer(h.Reserved2.data(), h.Reserved2.size());
  return h;
}

void WriteFont3DHeader(TStream& s, const TFont3DHeader& h) {
  WriteLE(s, h.Ascent);
  WriteLE(s, h.Descent);
  WriteLE(s, h.BlankAdvance);
  WriteLE(s, h.OutlineWidth);
  WriteLE(s, h.OutlineHeight);
  WriteLE(s, h.ShadeWidth);
  WriteLE(s, h.ShadeHeight);
  WriteRect(s, h.ShadeRect);
  WriteLE(s, h.Reserved1);
  WriteLE(s, h.FaceColour);
  WriteLE(s, h.GlyphCount);
  s.WriteBuffer(h.Reserved2.data(), h.Reserved2.size());
}

TGlyph3dInfo ReadGlyph3dInfo(TStream& s) {
  // Same rule as for the file header: the order here and in WriteGlyph3dInfo must stay equal.
  TGlyph3dInfo g;
  g.CharCode = ReadLE<int32_t>(s);
  s.ReadBuffer(g.Reserved1.data(), g.Reserved1.size());
  g.Bounds = ReadRect(s);
  g.Advance = ReadLE<float>(s);
  g.OutlineOffset = ReadLE<int32_t>(s);
  g.Reserved2 = ReadLE<int32_t>(s);
  g.ImageOffset = ReadLE<int32_t>(s);
  g.Reserved3 = ReadLE<int32_t>(s);
  g.ShadeOffset = ReadLE<int32_t>(s);
  g.Reserved4 = ReadLE<int32_t>(s);
  return g;
}

void WriteGlyph3dInfo(TStream& s, const TGlyph3dInfo& g) {
  WriteLE(s, g.CharCode);
  s.WriteBuffer(g.Reserved1.data(), g.Reserved1.size());
  WriteRect(s, g.Bounds);
  WriteLE(s, g.Advance);
  WriteLE(s, g.OutlineOffset);
  WriteLE(s, g.Reserved2);
  WriteLE(s, g.ImageOffset);
  WriteLE(s, g.Reserved3);
  WriteLE(s, g.ShadeOffset);
  WriteLE(s, g.Reserved4);
}

TOutlineBlock ReadOutlineBlock(TStream& s, int64_t offset) {
  TOutlineBlock block;
  int64_t bytes = 0;
  if (!ReadBlockHeader(s, offset, block.Header, bytes)) return {};
  if (block.Header.DataLength == 0 || bytes < 4) return block;
  const int32_t count = ReadLE<int32_t>(s);
  // Dividing the bytes left by the point size bounds the count before the resize and cannot
  // overflow: 40 bytes after the header allow (40 - 4) / 9 = 4 points.
  if (count <= 0 || count > (bytes - 4) / kOutlinePointSize) return block;
  block.Path.Types.resize(static_cast<size_t>(count));
  block.Path.Points.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    block.Path.Types[i] = ReadLE<uint8_t>(s);
    block.Path.Points[i].X = ReadLE<float>(s);
    block.Path.Points[i].Y = ReadLE<float>(s);
    // A point that is no number is damage: the glyph has no outline then.
    if (!std::isfinite(block.Path.Points[i].X) || !std::isfinite(block.Path.Points[i].Y)) {
      block.Path = {};
      break;
    }
  }
  return block;
}

TImageBlock ReadImageBlock(TStream& s, int64_t offset) {
  TImageBlock block;
  std::vector<uint8_t> data;
  if (!ReadRasterData(s, offset, block.Header, data)) return block;
  auto image = std::make_unique<TBitmap32>(block.Header.Width, block.Header.Height);
  const uint8_t* src = data.data();
  // The image is handed over only when unpacking succeeds; otherwise the block's image stays null.
  if (UnpackPixels32(src, data.data() + data.size(), image->Bits(), block.Header.Width * block.Header.Height))
    block.Image = std::move(image);
  return block;
}

TMaskBlock ReadMaskBlock(TStream& s, int64_t offset) {
  TMaskBlock block;
  std::vector<uint8_t> data;
  if (!ReadRasterData(s, offset, block.Header, data)) return block;
  auto mask = std::make_unique<TByteMap>(block.Header.Width, block.Header.Height);
  const int32_t count = block.Header.Width * block.Header.Height;
  const uint8_t* src = data.data();
  if (UnpackBytes(src, data.data() + data.size(), mask->Bits(), count)) {
    // WriteMaskBlock takes the delta before packing, so it is undone here after unpacking.
    UndoByteDelta(mask->Bits(), count);
    block.Mask = std::move(mask);
  }
  return block;
}

void WriteOutlineBlock(TStream& s, const TBlock3DHeader& h, const TGlyphPath& path) {
  // Types and points are parallel arrays; taking the shorter size keeps the loop inside both.
  const int32_t count = static_cast<int32_t>(std::min(path.Points.size(), path.Types.size()));
  // Three points give 4 + 3 * 9 = 31 bytes. Without points the length is 0 and not even the count
  // is written, which ReadOutlineBlock takes as an empty path.
  WriteBlockHeader(s, h, count ? 4 + count * kOutlinePointSize : 0);
  if (!count) return;
  WriteLE(s, count);
  for (int32_t i = 0; i < count; ++i) {
    WriteLE(s, path.Types[i]);
    WriteLE(s, path.Points[i].X);
    WriteLE(s, path.Points[i].Y);
  }
}

void WriteImageBlock(TStream& s, const TBlock3DHeader& h, const TBitmap32* image) {
  if (!image || image->Empty()) return WriteBlockHeader(s, h, 0);
  const int32_t count = image->Width() * image->Height();
  // The buffer has room for the worst case, as the packed length is known only after packing; the
  // header carries that length, so packing must come before any write.
  std::vector<uint8_t> packed(static_cast<size_t>(MaxPackedSize32(count)));
  uint8_t* dst = packed.data();
  const int32_t length = PackPixels32(image->Bits(), dst, count);
  // Width and height come from the image itself; only the position is taken from the header passed
  // in.
  WriteBlockHeader(s, {image->Width(), image->Height(), h.X, h.Y, 0}, length);
  s.WriteBuffer(packed.data(), length);
}

void WriteMaskBlock(TStream& s, const TBlock3DHeader& h, const TByteMap* mask) {
  if (!mask || mask->Empty()) return WriteBlockHeader(s, h, 0);
  const int32_t count = mask->Width() * mask->Height();
  // The delta is taken in place, so it works on a copy and leaves the caller's mask unchanged.
  std::vector<uint8_t> bytes(mask->Bits(), mask->Bits() + count);
  ByteDelta(bytes.data(), count);
  std::vector<uint8_t> packed(static_cast<size_t>(MaxPackedSizeBytes(count)));
  uint8_t* dst = packed.data();
  const int32_t length = PackBytes(bytes.data(), dst, count);
  WriteBlockHeader(s, {mask->Width(), mask->Height(), h.X, h.Y, 0}, length);
  s.WriteBuffer(packed.data(), length);
}

}  // namespace zn
