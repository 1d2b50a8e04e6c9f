#pragma once
// A clothoid (Euler spiral: curvature changing linearly with arc length)
// fitted between two points with given tangent directions at both ends. The
// curvature at arc length s is K0 + KRate s, the tangent direction
// StartAngle + K0 s + KRate s^2 / 2. The fit runs on the chord scaled to
// length 1, seeded from a built-in table or from a bi-arc, and refined by a
// pattern search on the normalised start curvature and length.
#include <memory>

#include "geometry/spline/bi_arc.h"
#include "geometry/vector2d.h"

namespace zn {

class TEulerSpiral {
 public:
  // Stores the ends (angles normalised to [0, 2pi)) and fits the spiral.
  TEulerSpiral(const TPoint2D& p0, const TPoint2D& p1, double startAngle, double endAngle, bool useTable);

  // K0, KRate, Length, Turn and ChordAngle. A chord shorter than 1e-5 is left
  // unfitted (the curvature data stay 0).
  void Fit();
  // Point at arc length S of the fitted spiral.
  void PointAtArc(bool local, TPoint2D& p, double s) const;
  // Point at arc length S of a spiral with the given curvature data, from P0
  // along StartAngle or, when Local, from the origin along the start
  // direction measured from the chord.
  void PointAt(bool local, TPoint2D& p, double k0, double kRate, double s) const;
  // Distance between (1, 0) and the end of the spiral on the chord of length
  // 1 with start curvature K0 and length L that turns by exactly Turn.
  double EndError(double k0, double l) const;

  // Built when the fit is seeded from a bi-arc; nil otherwise.
  std::unique_ptr<TBiArc> BiArc;
  bool UseTable;
  TPoint2D P0;
  TPoint2D P1;
  double StartAngle;
  double EndAngle;
  double K0 = 0;
  double KRate = 0;
  double Length = 0;
  // Total turning of the tangent: EndAngle - StartAngle plus whole turns.
  double Turn = 0;
  // Direction of P1 - P0 in [0, 2pi).
  double ChordAngle = 0;

 private:
  void PointAtD(bool local, double& x, double& y, double k0, double kRate, double s) const;
  // Table seed (k, L) with the turn whose trial spiral ends nearest to (1, 0).
  void SeedFromTable(double& k, double& l);
  // Bi-arc seed; false when there is no bi-arc for these ends.
  bool SeedFromBiArc(double c, double& k, double& l);
};

}  // namespace zn
