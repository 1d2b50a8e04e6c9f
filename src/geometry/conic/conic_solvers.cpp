/*
 * Root finding and minimisation on conic arcs, with the error functions built on the conic
 * evaluators. A public call first stores its problem in the object's members, then hands Brent's
 * methods a lambda that reads them back, so the members must be set before an error function runs.
 * Radius and length searches look for a sign change of value minus Target; the split searches
 * minimise a curvature mismatch instead.
 */
#include "geometry/conic/conic_solvers.h"

#include <cmath>
#include <utility>

#include "geometry/solvers/brent_optim.h"
#include "geometry/conic/conic_triangle_weight.h"
#include "geometry/conic/conic_utils.h"

namespace zn {

// ---- TQRCurvatureSolver --------------------------------------------------------

float TQRCurvatureSolver::FindParamForRadius(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w,
                                             float t0, float t1, double radius) {
  // Zero is also what ConicRadius returns for a straight arc, so it cannot serve as a target.
  if (std::fabs(radius) < 1e-30) return -1;
  P0 = p0;
  P1 = p1;
  P2 = p2;
  MinWeight = w;
  Target = radius;
  if (t1 < t0) std::swap(t0, t1);
  const double e0 = CalcRadiusError(t0);
  const double e1 = CalcRadiusError(t1);
  // Written as a negation so that a NaN error also counts as no bracket; a root lying exactly on
  // an end is still returned.
  if (!(e0 * e1 < 0)) {
    if (e1 == 0) return t1;
    if (e0 == 0) return t0;
    return -1;
  }
  return static_cast<float>(BrentRoot(t0, t1, e0, e1, 0.00001, [this](double t) { return CalcRadiusError(t); }));
}

double TQRCurvatureSolver::CalcRadiusError(double t) const {
  return ConicRadius(P0, P1, P2, static_cast<float>(t), MinWeight) - Target;
}

float TQRCurvatureSolver::FindSplit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3,
                                    float minWeight) {
  P0 = p0;
  P1 = p1;
  P2 = p2;
  P3 = p3;
  MinWeight = minWeight;
  return MinimiseMismatch(0.1, 0.5, 0.9, 0.001);
}

// The first conic is measured at its end and the second at its start. Logs make the mismatch
// relative: curvatures 2 and 1 score the same as 1 and 0.5, about 0.48. The 1e-30 keeps a straight
// piece from taking the log of 0.
double TQRCurvatureSolver::CalcCurvatureMismatch(double t) const {
  const TPoint2D split = VecLerp(P1, P2, static_cast<float>(t));
  const float w1 = std::fmax(ConicWeightForTriangle(P0, P1, split), MinWeight);
  const float w2 = std::fmax(ConicWeightForTriangle(split, P2, P3), MinWeight);
  const double k1 = ConicCurvature(P0, P1, split, 1, w1);
  const double k2 = ConicCurvature(split, P2, P3, 0, w2);
  const double d = std::log(std::fabs(k1) + 1e-30) - std::log(std::fabs(k2) + 1e-30);
  return d * d;
}

void TQRCurvatureSolver::FindSplitPair(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& d,
                                       const TPoint2D& e, float& s1, float& s2, float minWeight) {
  MinWeight = minWeight;
  s1 = 0.5f;
  s2 = 0.5f;
  for (int32_t round = 0; round < 51; ++round) {
    P0 = a;
    P1 = b;
    P2 = c;
    // The middle conic ends at the current split on C-D, so each solve depends on the other's
    // latest result.
    P3 = VecLerp(c, d, s2);
    const float next1 = MinimiseMismatch(0.05, 0.5, 0.95, 0.0001);
    P0 = VecLerp(b, c, next1);
    P1 = c;
    P2 = d;
    P3 = e;
    const float next2 = MinimiseMismatch(0.05, 0.5, 0.95, 0.0001);
    // Compared before s1 and s2 are overwritten, since it needs the previous round's values.
    const bool settled = std::fabs(next1 - s1) <= 0.001f && std::fabs(next2 - s2) < 0.001f;
    s1 = next1;
    s2 = next2;
    if (settled) break;
  }
}

float TQRCurvatureSolver::MinimiseMismatch(double lo, double mid, double hi, double tol) {
  double best = mid;
  BrentMinimize(
      lo, mid, hi, tol, [this](double t) { return CalcCurvatureMismatch(t); }, best);
  return static_cast<float>(best);
}

// ---- TQRLengthObj --------------------------------------------------------------

TQRLengthObj::TQRLengthObj(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aWeight)
    : P0(aStart),
      P1(aControl),
      P2(aEnd),
      Weight(aWeight),
      TotalLength(ConicLength(aStart, aControl, aEnd, 0, 1, aWeight)) {}

double TQRLengthObj::CalcLengthError(double t) const {
  return static_cast<double>(ConicLength(P0, P1, P2, 0, static_cast<float>(t), Weight)) - Target;
}

// A length of 4 on an arc of 10 brackets as -4 and 6 over [0, 1], with no integration for either
// end. Tol serves both as a length here and as the root finder's tolerance.
float TQRLengthObj::ParamAtLength(float len, float lo, float hi, float tol) {
  Target = len;
  if (len < 0) return -1;
  if (len >= TotalLength - tol) return 1;
  const double eLo = lo == 0 ? -static_cast<double>(len) : CalcLengthError(lo);
  const double eHi = hi == 1 ? static_cast<double>(TotalLength) - len : CalcLengthError(hi);
  if (eLo * eHi > 0) return -1;
  return static_cast<float>(BrentRoot(lo, hi, eLo, eHi, tol, [this](double t) { return CalcLengthError(t); }));
}

}  // namespace zn
