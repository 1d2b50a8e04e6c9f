/*
 * Grows, tests and merges upright rectangles, and finds the upright bounds of a rectangle after an
 * affine map.
 */
#include "output/cutting/bounding_box.h"

#include <algorithm>

#include "geometry/affine_matrix.h"

namespace zn {

void TBoundingBox::Inflate(float DX, float DY) {
  Box = {Box.Left - DX, Box.Top - DY, Box.Right + DX, Box.Bottom + DY};
}

bool TBoundingBox::Overlaps(const TBoundingBox& Other) const {
  return RectsOverlap(Box, Other.Box, 0);
}

void TBoundingBox::Absorb(const TBoundingBox& Other) { Box = RectUnion(Box, Other.Box); }

TRect2D MapRectBounds(const TAffineMatrix& M, const TRect2D& R) {
  const TPoint2D Corners[4] = {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
  TPoint2D First = AffineTransformPt(M, Corners[0]);
  // Seeded from the first mapped corner, because a zero rectangle would pull the origin into the
  // bounds.
  TRect2D Result{First.X, First.Y, First.X, First.Y};
  for (int I = 1; I < 4; ++I) Result = RectIncludePt(Result, AffineTransformPt(M, Corners[I]));
  return Result;
}

}  // namespace zn
