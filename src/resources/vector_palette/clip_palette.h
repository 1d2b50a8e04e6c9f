#pragma once
// TClipPalette: the decoded body of a vector palette file, all its shapes in
// four arrays, little-endian:
//
//   CurveCount  int32, 1 .. 100000
//   PointCount  int32, 1 .. CurveCount x 100000
//   CurveEnds   int32 per curve: one past the curve's last point; the ends
//               never fall, stay within PointCount and the last is PointCount
//   Kinds       one TClipDot kind byte per point
//   Xs, Ys      uint16 per point each, coded (UndoCoordinateDeltas)
//
// Coordinates are coded twice: the low and the high bytes of each array are
// delta-coded separately over the whole array, and the decoded words are
// steps of a 16-bit accumulator that starts at $8000 with every curve; a
// coordinate is the accumulator over 65535.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "foundation/stream/stream.h"
#include "resources/vector_palette/clip_curve.h"

namespace zn {

inline constexpr int32_t kMaxClipCurves = 100000;
inline constexpr int64_t kMaxClipPointsPerCurve = 100000;
inline constexpr uint16_t kClipCoordinateStart = 0x8000;
inline constexpr float kClipCoordinateScale = 65535.0f;

class TClipPalette : public TRefObj {
 public:
  // Reads a body. False when a count or curve end breaks the rules above or
  // the stream ends early, with the arrays as far as they were read; an
  // exception while reading clears them. Nothing is sized before the stream
  // is known to hold it.
  bool LoadFromStream(TStream& stream);
  // Decodes the byte-wise deltas of Xs and Ys in place.
  void UndoCoordinateDeltas();

  int32_t GetCurveCount() const { return static_cast<int32_t>(CurveEnds.size()); }
  // A new shape of curve Index; null outside the curves; no nodes for a
  // curve without points.
  TRef<TClipCrv> GetCurve(int32_t index) const;

  std::vector<int32_t> CurveEnds;
  std::vector<uint8_t> Kinds;
  std::vector<uint16_t> Xs;
  std::vector<uint16_t> Ys;

 private:
  void Clear();
};

// The bytes a body of these counts takes (counts as read, not checked).
int64_t ClipPaletteBodySize(int64_t curveCount, int64_t pointCount);
// True when the counts obey the limits above, computed in 64 bits.
bool ClipCountsValid(int32_t curveCount, int32_t pointCount);

}  // namespace zn
