/*
 * Converts the metafile's fixed records to and from little-endian bytes, and writes and reads the
 * curve and bitmap records inside nodes. The trailer and info record are plain buffers filled at
 * fixed positions, so ToBytes and FromBytes have to use the same ones. Curve and bitmap records
 * vary in length; their readers compare the claimed sizes with the bytes left before allocating,
 * and return null for data they cannot use.
 */
#include "output/metafile/cmf_records.h"

#include <bit>
#include <vector>

#include "foundation/stream/byte_order.h"
#include "geometry/curve/geo_curve_header.h"
#include "output/cutting/cut_stream_io.h"
#include "resources/bit_plane_pack.h"

namespace zn {
namespace {

void StoreSingle(uint8_t* p, float v) { StoreLE32(p, std::bit_cast<uint32_t>(v)); }
float LoadSingle(const uint8_t* p) { return std::bit_cast<float>(LoadLE32(p)); }

// The fewest packed bytes that can hold Count pixels: two per group of
// eight, four per pixel after the last group.
int64_t MinPackedSize32(int64_t count) { return count / 8 * 2 + count % 8 * 4; }

}  // namespace

CmfTrailer::TStoredBytes CmfTrailer::ToBytes() const {
  // Zero-filled, so the bytes no field covers, 28 to 31 and 72 to 151, are written as zeros.
  TStoredBytes b{};
  StoreLE32(&b[0], Magic);
  // The order of this list is the file layout; FromBytes takes the same six values back by index.
  const int32_t ints[6] = {Version, GradientCount, TextureCount, ColorCount, NodeCount, InfoSize};
  StoreLE32Array(&b[4], ints, 6);
  const int64_t offsets[5] = {GradientOffset, TextureOffset, ColorOffset, NodeOffset, InfoOffset};
  // Five 8-byte offsets start at byte 32, so the last one, InfoOffset, lies at 64 to 71.
  for (size_t i = 0; i < 5; ++i) StoreLE64(&b[32 + 8 * i], static_cast<uint64_t>(offsets[i]));
  return b;
}

CmfTrailer CmfTrailer::FromBytes(const TStoredBytes& b) {
  CmfTrailer t;
  t.Magic = LoadLE32(&b[0]);
  int32_t ints[6];
  LoadLE32Array(&b[4], ints, 6);
  t.Version = ints[0];
  t.GradientCount = ints[1];
  t.TextureCount = ints[2];
  t.ColorCount = ints[3];
  t.NodeCount = ints[4];
  t.InfoSize = ints[5];
  int64_t* offsets[5] = {&t.GradientOffset, &t.TextureOffset, &t.ColorOffset, &t.NodeOffset, &t.InfoOffset};
  for (size_t i = 0; i < 5; ++i) *offsets[i] = static_cast<int64_t>(LoadLE64(&b[32 + 8 * i]));
  return t;
}

CmfInfoRecord::TStoredBytes CmfInfoRecord::ToBytes() const {
  TStoredBytes b{};
  StoreLE32(&b[0], static_cast<uint32_t>(kCmfVersion));
  // The record states its own full size, 1304 bytes, most of which is the zero tail after Bleed.
  StoreLE32(&b[4], static_cast<uint32_t>(kStoredSize));
  const float r[4] = {Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom};
  for (size_t i = 0; i < 4; ++i) StoreSingle(&b[8 + 4 * i], r[i]);
  // The title field is 256 bytes, 24 to 279: one length byte and up to 255 characters. Bleed
  // follows directly at 280.
  StoreShortString(Title, &b[24], kTitleMax);
  StoreSingle(&b[280], Bleed);
  return b;
}

CmfInfoRecord CmfInfoRecord::FromBytes(const TStoredBytes& b) {
  CmfInfoRecord info;
  info.Bounds = {LoadSingle(&b[8]), LoadSingle(&b[12]), LoadSingle(&b[16]), LoadSingle(&b[20])};
  info.Title = LoadShortString(&b[24], kTitleMax);
  info.Bleed = LoadSingle(&b[280]);
  return info;
}

void WriteCurveRecord(TStream& stream, int32_t tag, const TGeoCurve* curve) {
  if (curve == nullptr) return;
  TGeoCurveHeader header;
  TCurvePtArray points;
  curve->SaveHeader(header, points);
  // Checked before the tag is written, so that a tag is never left without a record behind it.
  if (points.empty()) return;
  WriteLE(stream, tag);
  // The reader takes the number of point bytes from this field, so it has to match the points
  // written below.
  header.PointCount = static_cast<int32_t>(points.size());
  const auto head = header.ToBytes();
  stream.WriteBuffer(head.data(), head.size());
  std::vector<uint8_t> bytes(points.size() * kCurvePtSize);
  StoreCurvePoints(points.data(), points.size(), bytes.data());
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

TGeoCurvePtr ReadCurveRecord(TStream& stream, bool& damaged) {
  // Set first so that every early return below counts as damage; only an empty curve and a
  // complete, finite one clear it.
  damaged = true;
  TGeoCurveHeader::TStoredBytes head;
  if (stream.Remaining() < static_cast<int64_t>(head.size())) return nullptr;
  stream.ReadBuffer(head.data(), head.size());
  const TGeoCurveHeader header = TGeoCurveHeader::FromBytes(head);
  if (header.PointCount <= 0) {
    damaged = false;
    return nullptr;
  }
  // Multiplied in 64 bits, because a large point count from the file could overflow 32 bits and
  // slip past the size check.
  const int64_t size = int64_t{header.PointCount} * static_cast<int64_t>(kCurvePtSize);
  if (stream.Remaining() < size) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  stream.ReadBuffer(bytes.data(), size);
  TCurvePtArray points(static_cast<size_t>(header.PointCount));
  LoadCurvePoints(bytes.data(), points.size(), points.data());
  // Coordinates that are not finite count as damage, just like missing bytes.
  if (!CurveDataIsFinite(header, points)) return nullptr;
  damaged = false;
  return TGeoCurve::CreateFromHeader(header, std::move(points));
}

void WriteBitmapRecord(TStream& stream, const TBitmap32& bitmap) {
  const int32_t count = bitmap.Width() * bitmap.Height();
  // The buffer is sized for the worst case of the packing; only the length actually used is
  // written to the stream.
  std::vector<uint8_t> packed(static_cast<size_t>(MaxPackedSize32(count)));
  uint8_t* dst = packed.data();
  const int32_t length = PackPixels32(bitmap.Bits(), dst, count);
  WriteLE(stream, bitmap.Width());
  WriteLE(stream, bitmap.Height());
  WriteLE(stream, length);
  stream.WriteBuffer(packed.data(), length);
}

std::unique_ptr<TBitmap32> ReadBitmapRecord(TStream& stream) {
  // Width, height and packed length take 4 bytes each.
  if (stream.Remaining() < 12) return nullptr;
  const int32_t width = ReadLE<int32_t>(stream);
  const int32_t height = ReadLE<int32_t>(stream);
  const int32_t length = ReadLE<int32_t>(stream);
  if (width <= 0 || height <= 0 || length <= 0 || length > stream.Remaining()) return nullptr;
  const int64_t count = int64_t{width} * height;
  // Keeps a short record from forcing a huge allocation: 100 by 100 pixels make 1250 groups of
  // eight, so fewer than 2500 packed bytes are refused. The pixel limit also lets the count fit
  // the 32-bit cast below.
  if (count > kCmfMaxBitmapPixels || length < MinPackedSize32(count)) return nullptr;
  std::vector<uint8_t> packed(static_cast<size_t>(length));
  stream.ReadBuffer(packed.data(), length);
  auto bitmap = std::make_unique<TBitmap32>(width, height);
  const uint8_t* src = packed.data();
  if (!UnpackPixels32(src, packed.data() + packed.size(), bitmap->Bits(), static_cast<int32_t>(count))) return nullptr;
  return bitmap;
}

}  // namespace zn
