/*
 * Reads a palette body into four arrays and cuts single shapes out of them. The calls must come in
 * order: LoadFromStream fills the arrays, UndoCoordinateDeltas runs exactly once, and then
 * GetCurve can be called for any index. A second undo would sum the bytes again and garble the
 * coordinates.
 */
#include "resources/vector_palette/clip_palette.h"

namespace zn {
namespace {

// Both byte lanes of the words carry running sums of their own.
void UndoByteDeltas(std::vector<uint16_t>& words) {
  uint8_t low = 0;
  uint8_t high = 0;
  for (uint16_t& w : words) {
    // The sums wrap at 256 and carry nothing into the other lane: 0x01FF, 0x0102 decodes to
    // 0x01FF, 0x0201.
    low = static_cast<uint8_t>(low + (w & 0xFF));
    high = static_cast<uint8_t>(high + (w >> 8));
    w = static_cast<uint16_t>(low | high << 8);
  }
}

template <class T>
void ReadArray(TStream& stream, std::vector<T>& values, size_t count) {
  values.resize(count);
  for (T& v : values) v = ReadLE<T>(stream);
}

}  // namespace

int64_t ClipPaletteBodySize(int64_t curveCount, int64_t pointCount) {
  // Each point takes a kind byte and two 16-bit words; 2 curves with 10 points take 8 + 8 + 50 =
  // 66 bytes.
  return 8 + 4 * curveCount + 5 * pointCount;
}

bool ClipCountsValid(int32_t curveCount, int32_t pointCount) {
  return curveCount >= 1 && curveCount <= kMaxClipCurves && pointCount > 0 &&
         int64_t{pointCount} <= int64_t{curveCount} * kMaxClipPointsPerCurve;
}

void TClipPalette::Clear() {
  CurveEnds.clear();
  Kinds.clear();
  Xs.clear();
  Ys.clear();
}

bool TClipPalette::LoadFromStream(TStream& stream) {
  Clear();
  try {
    const auto curveCount = ReadLE<int32_t>(stream);
    if (curveCount < 1 || curveCount > kMaxClipCurves) return false;
    const auto pointCount = ReadLE<int32_t>(stream);
    if (!ClipCountsValid(curveCount, pointCount)) return false;
    // The 8 bytes of counts are already read, so 2 curves with 10 points need 58 more.
    if (stream.Remaining() < ClipPaletteBodySize(curveCount, pointCount) - 8) return false;
    ReadArray(stream, CurveEnds, static_cast<size_t>(curveCount));
    // Curves take their points in order: an end that falls back or passes
    // the point count would make a curve read outside the arrays.
    int32_t previous = 0;
    for (const int32_t end : CurveEnds) {
      if (end < previous || end > pointCount) return false;
      previous = end;
    }
    // Together with the loop above, this gives every point to exactly one curve.
    if (CurveEnds.back() != pointCount) return false;
    const auto points = static_cast<size_t>(pointCount);
    Kinds.resize(points);
    stream.ReadBuffer(Kinds.data(), pointCount);
    ReadArray(stream, Xs, points);
    ReadArray(stream, Ys, points);
    return true;
  } catch (const EReadError&) {
    Clear();
    return false;
  }
}

void TClipPalette::UndoCoordinateDeltas() {
  UndoByteDeltas(Xs);
  UndoByteDeltas(Ys);
}

TRef<TClipCrv> TClipPalette::GetCurve(int32_t index) const {
  if (index < 0 || index >= GetCurveCount()) return nullptr;
  auto curve = MakeRef<TClipCrv>();
  // A curve starts where the one before it ends: ends 3, 3, 7 give points 0 to 2, none, and 3 to
  // 6.
  const size_t first = index == 0 ? 0 : static_cast<size_t>(CurveEnds[static_cast<size_t>(index) - 1]);
  const auto end = static_cast<size_t>(CurveEnds[static_cast<size_t>(index)]);
  uint16_t x = kClipCoordinateStart;
  uint16_t y = kClipCoordinateStart;
  // The arrays are public and may differ in length, hence the size tests besides the curve's end.
  for (size_t i = first; i < end && i < Kinds.size() && i < Xs.size() && i < Ys.size(); ++i) {
    // Wrapping at 16 bits is how a step goes backwards: 0x8000 plus 0xFFFF is 0x7FFF, one less.
    x = static_cast<uint16_t>(x + Xs[i]);
    y = static_cast<uint16_t>(y + Ys[i]);
    curve->AddNode(Kinds[i], x / kClipCoordinateScale, y / kClipCoordinateScale);
  }
  return curve;
}

}  // namespace zn
