#pragma once
// Smooth joins between two curve ends: an Euler spiral fitted to the end
// points and tangent directions, approximated by conic pieces within a
// tolerance. The spiral join of the curve joiner adds the pieces between the
// two ends.
#include "geometry/spline/euler_spiral.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/vector2d.h"

namespace zn {

class TQRSpiral {
 public:
  // Pieces from P0 to P1, leaving P0 along StartDir and arriving at P1 along
  // EndDir, within Tol (> 0) of the spiral. Empty when the ends coincide.
  static TQRSplineList MakeSpiralJoin(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& startDir,
                                      const TPoint2D& endDir, double tol);
  // Pieces approximating the fitted Spiral within Tol, in arc-length order,
  // split at an inflection that lies between 2 % and 98 % of the length, then
  // each scaled by Scale about the origin.
  static TQRSplineList SpiralToConics(const TEulerSpiral& spiral, double tol, double scale);
  // Appends the pieces for the arc-length range [S0, S1]: one conic through
  // the spiral's shoulder when it passes the test at two more spiral points,
  // else the pieces of the two halves. A range whose ends are closer than Tol
  // adds nothing. An assertion failure unless Tol > 0 (the halving would
  // never end).
  static void AddSpiralRange(TQRSplineList& list, const TEulerSpiral& spiral, double s0, double s1, double tol);
};

}  // namespace zn
