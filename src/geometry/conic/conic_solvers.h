#pragma once
// Solvers on conic arcs: TQRCurvatureSolver finds the parameter with a given
// radius of curvature and the split points at which neighbouring conics meet
// with equal curvature; TQRLengthObj inverts arc length. Each object holds
// the problem that Brent's methods evaluate, so one object serves one thread.
#include "geometry/vector2d.h"

namespace zn {

class TQRCurvatureSolver {
 public:
  // Parameter in [T0, T1] where the conic's radius of curvature equals
  // Radius; -1 when Radius is 0 or the range does not bracket it.
  float FindParamForRadius(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, float t0, float t1,
                           double radius);
  // Signed radius at T (weight in MinWeight) minus Target.
  double CalcRadiusError(double t) const;
  // Parameter on the leg P1-P2 where the conics of the triangles P0, P1, L
  // and L, P2, P3 (L the split point, weights from ConicWeightForTriangle,
  // at least MinWeight) meet with the best-matching curvature.
  float FindSplit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3, float minWeight);
  // Squared difference of the log curvatures where the two conics meet.
  double CalcCurvatureMismatch(double t) const;
  // Split parameters S1 on the leg B-C and S2 on the leg C-D for the three
  // conics of the chain A-B-C-D-E, refined alternately.
  void FindSplitPair(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& d, const TPoint2D& e,
                     float& s1, float& s2, float minWeight);

  TPoint2D P0, P1, P2, P3;
  float MinWeight = 0;
  double Target = 0;

 private:
  float MinimiseMismatch(double lo, double mid, double hi, double tol);
};

class TQRLengthObj {
 public:
  TQRLengthObj(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aWeight);

  // Length of [0, T] minus Target.
  double CalcLengthError(double t) const;
  // Parameter in [Lo, Hi] at arc length Len (to within Tol): -1 for a
  // negative length or when [Lo, Hi] does not bracket it, 1 at or within Tol
  // of the whole length.
  float ParamAtLength(float len, float lo, float hi, float tol);

  TPoint2D P0, P1, P2;
  float Weight;
  float TotalLength;
  float Target = 0;
};

}  // namespace zn
