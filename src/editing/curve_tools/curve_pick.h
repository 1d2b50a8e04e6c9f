#pragma once
// TCurvePick: a position picked on an editable curve with what the join and
// section tools need of it (point, derivative, curvature, contour, and the
// direction in which the tool runs along the contour from there).
#include <cstdint>

#include "curves/base_curve.h"

namespace zn {

struct TCurvePick {
  float Pos = -1.0f;  // curve position, -1 when empty
  TPoint2D Point;     // document coordinates
  TPoint2D Tangent;   // derivative at Pos
  double Curvature = 0;
  bool Valid = false;
  bool OnNode = false;  // Pos was snapped onto a node
  // Turns the direction of Tangent and the sign of Curvature around.
  bool Reversed = false;
  bool IsOpen = false;
  int32_t Contour = -1;

  // Tangent and Curvature as the pick runs.
  TPoint2D Direction() const { return Reversed ? TPoint2D{-Tangent.X, -Tangent.Y} : Tangent; }
  double RunCurvature() const { return Reversed ? -Curvature : Curvature; }
  bool HasContour() const { return Contour >= 0; }
};

// The pick of Pos (a position near a node within Tol snaps onto it). On an
// open contour the pick runs towards the contour's start when it lies in the
// contour's first half, towards the end in the second half; FlipHalf turns
// that around. Empty for a negative Pos.
TCurvePick BuildCurvePick(const TBaseCurve& curve, float tol, float pos, bool flipHalf);

// How much a smooth join from A to B (each leaving along its direction)
// turns: the signed angle from the chord to A's direction when the two
// directions are almost parallel, else the total turn of the cubic between
// them. 0 unless both are valid.
float JoinAngle(const TCurvePick& a, const TCurvePick& b);

}  // namespace zn
