/*
 * Samples a rectangle on an even grid, places and bends each sample, then draws a bitmap by
 * stretching its cells over the bent ones. The bending happens once, in the constructor; DrawImage
 * only reads the stored points, so one mesh can serve several draws with different transforms. The
 * methods share Points, laid out with Stride points to a row.
 */
#include "geometry/warp/warp_mesh.h"

#include <algorithm>
#include <array>

#include "foundation/assertion.h"
#include "foundation/bitmap/triangle_mesh.h"

namespace zn {

TWarpMesh::TWarpMesh(const TRect2D& sourceRect, const TAffineMatrix& matrix, const TPointMapFunc& pointMap,
                     int32_t divisions)
    : SourceRect(sourceRect), Matrix(matrix) {
  // Returning here keeps the member defaults, and the zero Divisions is what makes DrawImage do
  // nothing.
  if (divisions < 1 || divisions > kMaxDivisions) return;
  Divisions = divisions;
  Stride = divisions + 1;
  BuildGrid(pointMap);
}

void TWarpMesh::BuildGrid(const TPointMapFunc& pointMap) {
  Points.reserve(static_cast<size_t>(Stride) * Stride);
  const float stepX = RectWidth(SourceRect) / static_cast<float>(Divisions);
  const float stepY = RectHeight(SourceRect) / static_cast<float>(Divisions);
  float y = SourceRect.Top;
  for (int32_t row = 0; row < Stride; ++row, y += stepY) {
    float x = SourceRect.Left;
    for (int32_t col = 0; col < Stride; ++col, x += stepX) {
      const TPoint2D placed = AffineTransformPt(Matrix, {x, y});
      // Starting from the placed point gives a defined result when no mapping is assigned.
      TPoint2D bent = placed;
      if (pointMap) pointMap(placed, bent);
      Points.push_back(bent);
      WarpedBounds = RectIncludePt(WarpedBounds, bent);
    }
  }
  const int32_t last = Divisions;
  // EdgeLength reads Points, so the grid must be complete by now.
  MaxWidth = std::max(EdgeLength(0, 0, 1, 0), EdgeLength(0, last, 1, 0));
  MaxHeight = std::max(EdgeLength(0, 0, 0, 1), EdgeLength(last, 0, 0, 1));
}

float TWarpMesh::EdgeLength(int32_t col, int32_t row, int32_t dCol, int32_t dRow) const {
  float length = 0;
  for (int32_t i = 0; i < Divisions; ++i, col += dCol, row += dRow)
    length += VecLength(VecFromTo(GetGridPoint(col, row), GetGridPoint(col + dCol, row + dRow)));
  return length;
}

TPoint2D TWarpMesh::GetGridPoint(int32_t col, int32_t row) const {
  ZN_ASSERT(col >= 0 && col < Stride && row >= 0 && row < Stride);
  return Points[static_cast<size_t>(col + row * Stride)];
}

void TWarpMesh::DrawImage(const TBitmap32* source, TBitmap32* target, const IMatrix* transform) const {
  if (!source || !target || Divisions <= 0) return;
  // Every grid point is shared by up to six triangles: map each once.
  std::vector<TPoint2D> pixels = Points;
  if (transform)
    for (TPoint2D& p : pixels) p = transform->TransformPt(p);
  // The texture steps come from the bitmap's size, not from SourceRect, so the bitmap may have
  // another resolution: 200 pixels over 4 divisions gives 50 per cell.
  const float du = static_cast<float>(source->Width()) / static_cast<float>(Divisions);
  const float dv = static_cast<float>(source->Height()) / static_cast<float>(Divisions);
  const auto vertex = [&](int32_t col, int32_t row) {
    const TPoint2D& p = pixels[static_cast<size_t>(col + row * Stride)];
    return TMeshVertex{p.X, p.Y, static_cast<float>(col) * du, static_cast<float>(row) * dv};
  };
  for (int32_t col = 0; col < Divisions; ++col) {
    for (int32_t row = 0; row < Divisions; ++row) {
      const TMeshVertex below = vertex(col, row + 1);
      const TMeshVertex right = vertex(col + 1, row);
      // Both triangles of a cell use the same diagonal, from right to below, so together they
      // cover the cell between its four corners.
      DrawTexturedTriangle({vertex(col, row), right, below}, *source, *target, true);
      DrawTexturedTriangle({vertex(col + 1, row + 1), right, below}, *source, *target, true);
    }
  }
}

}  // namespace zn
