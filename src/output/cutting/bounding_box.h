#pragma once
// A rectangle that grows, shrinks and swallows its neighbours while the weed
// boxes around a colour's objects are merged.
#include "geometry/affine_matrix.h"

namespace zn {

struct TBoundingBox {
  TRect2D Box;

  // Left and right move out by DX, top and bottom by DY; negative shrinks.
  void Inflate(float DX, float DY);
  // Overlapping or touching.
  bool Overlaps(const TBoundingBox& Other) const;
  void Absorb(const TBoundingBox& Other);
};

// The rectangle mapped by M, as the bounds of its four mapped corners.
TRect2D MapRectBounds(const TAffineMatrix& M, const TRect2D& R);

}  // namespace zn
