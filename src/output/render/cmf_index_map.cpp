// The colour index map: the area of a spot-colour fill scan-converted into
// the map's bytes, the target left transparent white beneath it.
#include <algorithm>
#include <cmath>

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
  // Rows of the curve within the target; the negated tests refuse NaN.
  const float top = std::max(std::round(bounds.Top), 0.0f);
  const float bottom = std::min(std::round(bounds.Bottom), float(height));
  const float right = std::min(std::round(bounds.Right), float(width));
  if (!(top < bottom) || !(std::max(std::round(bounds.Left), 0.0f) < right)) return;
  TScanBuffer buffer(height);
  AddCurveEdges(buffer, curve, m);
  buffer.SortRows();
  const auto rowEnd = static_cast<int32_t>(bottom);
  const auto rightEnd = static_cast<int32_t>(right);
  const auto value = static_cast<uint8_t>(index & 0xFF);
  for (auto row = static_cast<int32_t>(top); row < rowEnd; ++row) {
    TColor32* pixels = Target->ScanLine(row);
    uint8_t* bytes = IndexMap->ScanLine(row);
    const TSpanList spans = buffer.GetRowSpans(row);
    for (const TScanSpan& span : spans.Spans()) {
      // Halves to even; the right end is exclusive, so a pixel belongs to
      // the span when its centre lies inside it.
      const float left = std::nearbyint(span.X2);
      const float end = std::nearbyint(span.X1);
      if (end < 0 || left >= right) continue;
      const auto from = static_cast<int32_t>(std::max(left, 0.0f));
      const auto to = static_cast<int32_t>(std::min(end, float(rightEnd)));
      std::fill(pixels + from, pixels + std::max(from, to), kTransparentWhite);
      std::fill(bytes + from, bytes + std::max(from, to), value);
    }
  }
}

}  // namespace zn
