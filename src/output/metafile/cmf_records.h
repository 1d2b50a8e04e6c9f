#pragma once
// The fixed records of the output metafile: the trailer that indexes the
// sections, the info record, and the curve and bitmap records that the node
// records carry.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/stream/stream.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/vector2d.h"

namespace zn {

inline constexpr uint32_t kCmfMagic = 0x9C0E58B8;
inline constexpr int32_t kCmfVersion = 1;
// Largest bitmap a file may carry, in pixels (1 GiB of 32-bit pixels).
inline constexpr int64_t kCmfMaxBitmapPixels = int64_t{1} << 28;

struct CmfTrailer {
  static constexpr size_t kStoredSize = 152;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  uint32_t Magic = kCmfMagic;
  int32_t Version = kCmfVersion;
  int32_t GradientCount = 0;
  int32_t TextureCount = 0;
  int32_t ColorCount = 0;
  int32_t NodeCount = 0;
  int32_t InfoSize = 0;
  int64_t GradientOffset = 0;
  int64_t TextureOffset = 0;
  int64_t ColorOffset = 0;
  int64_t NodeOffset = 0;
  int64_t InfoOffset = 0;

  TStoredBytes ToBytes() const;
  static CmfTrailer FromBytes(const TStoredBytes& bytes);
};
static_assert(CmfTrailer::kStoredSize == 4 + 6 * 4 + 4 + 5 * 8 + 80);

struct CmfInfoRecord {
  static constexpr size_t kStoredSize = 1304;
  static constexpr size_t kTitleMax = 255;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  TRect2D Bounds;
  // Kept in the record as a Windows-1252 short string, cut to kTitleMax.
  std::u16string Title;
  float Bleed = 0;

  TStoredBytes ToBytes() const;
  // Version and size fields are not checked.
  static CmfInfoRecord FromBytes(const TStoredBytes& bytes);
};
static_assert(CmfInfoRecord::kStoredSize == 4 + 4 + 16 + 256 + 4 + 1020);

// Node-record tags in front of a curve or bitmap record, and the end mark.
enum TcmfTag : int32_t { ctEnd = 0, ctFillPath = 1, ctOutlinePath = 2, ctClipPath = 3, ctBitmap = 4 };

// Tag, header and points; nothing for a missing curve or one without points.
void WriteCurveRecord(TStream& stream, int32_t tag, const TGeoCurve* curve);
// The header and points after the tag. Null with Damaged false for a point
// count of 0 or less (no point bytes read); null with Damaged true for a
// record cut short or claiming more points than the bytes left.
TGeoCurvePtr ReadCurveRecord(TStream& stream, bool& damaged);

// Width, height, packed length and the packed pixels, rows from the top.
void WriteBitmapRecord(TStream& stream, const TBitmap32& bitmap);
// Null unless width, height and packed length are positive, the pixels stay
// within kCmfMaxBitmapPixels, the packed bytes are all there, could hold
// that many pixels, and unpack.
std::unique_ptr<TBitmap32> ReadBitmapRecord(TStream& stream);

}  // namespace zn
