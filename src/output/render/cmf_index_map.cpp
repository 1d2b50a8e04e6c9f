// The colour index map: the area of a spot-colour fill scan-converted into
// the map's bytes, the target left transparent white beneath it.
#include <algorithm>
#include <cmath>

#include "foundation/checked_int.h"
#include "output/render/cmf_render.h"
#include "output/render/scan_buffer.h"

namespace zn {
namespace {

constexpr float kSquaredTolerance = 0.25f;
constexpr TColor32 kTransparentWhite = 0x00FFFFFF;

// Every segment of every contour of Curve, mapped through M, into Buffer;
// an open contour is closed by a straight edge, as a fill closes it.
void AddCurveEdges(TScanBuffer& buffer, const TGeoCurve& curve, const TAffineMatrix& m) {
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    const TGeoContour& contour = *curve.GetContour(c);
    bool any = false;
    TPoint2D first, last;
    contour.ForEachSegment(&m, false, [&](const TContourSegment& seg) {
      if (seg.IsConic)
        buffer.AddCurve(seg.P0, seg.P1, seg.P2, kSquaredTolerance, seg.W);
      else
        buffer.AddEdge(seg.P0, seg.P2);
      if (!any) first = seg.P0;
      any = true;
      last = seg.P2;
    });
    if (any && !contour.IsClosed()) buffer.AddEdge(last, first);
  }
}

}  // namespace

void TcmfRender::FillIndexMap(const TGeoCurve& curve, int32_t index) {
  const int32_t width = std::min(Target->Width(), IndexMap->Width());
  const int32_t height = std::min(Target->Height(), IndexMap->Height());
  const TAffineMatrix m = AffineConcat(curve.GetMatrix(), IMatrixToAffine(*Matrix));
  const TRect2D bounds = curve.GetTransformedBounds(IMatrixToAffine(*Matrix));
  // Rows and columns of the curve within the target; bounds that are not
  // finite draw nothing.
  const auto top = CheckedToInt(bounds.Top, TIntRounding::HalfAway);
  const auto bottom = CheckedToInt(bounds.Bottom, TIntRounding::HalfAway);
  const auto left = CheckedToInt(bounds.Left, TIntRounding::HalfAway);
  const auto right = CheckedToInt(bounds.Right, TIntRounding::HalfAway);
  if (!top || !bottom || !left || !right) return;
  const int32_t rowFrom = std::max(*top, 0), rowEnd = std::min(*bottom, height);
  const int32_t rightEnd = std::min(*right, width);
  if (rowFrom >= rowEnd || std::max(*left, 0) >= rightEnd) return;
  TScanBuffer buffer(height);
  AddCurveEdges(buffer, curve, m);
  buffer.SortRows();
  const auto value = static_cast<uint8_t>(index & 0xFF);
  for (int32_t row = rowFrom; row < rowEnd; ++row) {
    TColor32* pixels = Target->ScanLine(row);
    uint8_t* bytes = IndexMap->ScanLine(row);
    const TSpanList spans = buffer.GetRowSpans(row);
    for (const TScanSpan& span : spans.Spans()) {
      // Halves to even; the right end is exclusive, so a pixel belongs to
      // the span when its centre lies inside it. A span end that is not a
      // number (from an edge through a point at infinity) fills nothing,
      // and every span is cut to the row.
      const auto from = CheckedToInt(span.X2, TIntRounding::Nearest);
      const auto to = CheckedToInt(span.X1, TIntRounding::Nearest);
      if (!from || !to) continue;
      const int32_t first = std::max(*from, 0), end = std::min(*to, rightEnd);
      if (first >= end) continue;
      std::fill(pixels + first, pixels + end, kTransparentWhite);
      std::fill(bytes + first, bytes + end, value);
    }
  }
}

}  // namespace zn
