#pragma once
// TWarpMesh: a rectangle (image pixels) placed by a matrix, sampled on a
// regular grid and bent by a warp mapping. The image code draws an image
// through it as a grid of textured triangles and sizes the image it renders
// by the lengths of the bent edges.
#include <cstdint>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/curve/geo_contour.h"
#include "geometry/matrix_obj.h"

namespace zn {

class TWarpMesh final : public TRefObj {
 public:
  // More cells per side than an image could use.
  static constexpr int32_t kMaxDivisions = 4096;

  // Builds the grid: Divisions cells per side, each sample point mapped by
  // Matrix and then by PointMap (unassigned: not bent). Divisions outside
  // 1 .. kMaxDivisions give an empty mesh (Divisions 0, no points, bounds
  // inverted, lengths 0).
  TWarpMesh(const TRect2D& sourceRect, const TAffineMatrix& matrix, const TPointMapFunc& pointMap,
            int32_t divisions);

  // Col and Row in 0 .. Divisions (assertion).
  TPoint2D GetGridPoint(int32_t col, int32_t row) const;
  // Draws Source through the mesh onto Target: each cell as two bilinear
  // textured triangles, corners mapped by Transform (null = identity) into
  // Target pixels, column by column from the top row down. Nothing without
  // both bitmaps or without cells.
  void DrawImage(const TBitmap32* source, TBitmap32* target, const IMatrix* transform) const;

  int32_t Divisions = 0;
  // Points per row: Divisions + 1 (0 for an empty mesh).
  int32_t Stride = 0;
  // Stride x Stride bent grid points, row after row.
  std::vector<TPoint2D> Points;
  TRect2D SourceRect;
  TAffineMatrix Matrix;
  TRect2D WarpedBounds = kEmptyCurveBounds;
  // The longer of the bent top and bottom edges, and of the left and right
  // edges (sums of the straight pieces between grid points).
  float MaxWidth = 0;
  float MaxHeight = 0;

 private:
  void BuildGrid(const TPointMapFunc& pointMap);
  // Length of the polyline through the Stride grid points that start at
  // (Col, Row) and step by (DCol, DRow).
  float EdgeLength(int32_t col, int32_t row, int32_t dCol, int32_t dRow) const;
};

}  // namespace zn
