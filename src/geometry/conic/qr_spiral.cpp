#include "geometry/conic/qr_spiral.h"
#include "geometry/pi.h"

#include <cmath>
#include <numbers>

#include "foundation/assertion.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/spline/euler_math.h"
#include "geometry/solvers/root_solver.h"

namespace zn {
namespace {

// A conic piece turns by less than this; longer turns are split first.
constexpr double kMaxPieceTurn = 3 * kPi / 4;
// A chord this close to the start tangent gives no usable direction to aim
// the shoulder at, so the mean tangent angle is used instead.
constexpr double kChordAlongTangent = 0.01;
// Below this turn over a range the spiral is straight there and the shoulder
// is simply the middle of the range.
constexpr double kNoTurn = 1e-9;
// Inflections this close to an end are not split at.
constexpr double kInflectionMargin = 0.02;
constexpr double kMinHalfRate = 1e-10;

inline TPoint2D SpiralPoint(const TEulerSpiral& spiral, double s) {
  TPoint2D p;
  spiral.PointAtArc(false, p, s);
  return p;
}

inline double TangentAngle(const TEulerSpiral& spiral, double s) {
  return spiral.StartAngle + s * (spiral.K0 + s * spiral.KRate / 2);
}

inline TPoint2D Direction(double a) { return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))}; }

// The arc length after S0 where the spiral's tangent has the angle Q; S1 when
// there is none.
double ArcLengthAtAngle(const TEulerSpiral& spiral, double q, double s0, double s1) {
  const TPolyCoeffs c{spiral.StartAngle - q, spiral.K0, spiral.KRate / 2, 0, 0, 0, 0};
  TPolyRoots roots{};
  const int32_t count = SolveQuadratic(c, roots, 0);
  double r = s1;
  for (int32_t i = 0; i < count; ++i)
    if (roots[i] > s0 && roots[i] < r) r = roots[i];
  return r;
}

}  // namespace

TQRSplineList TQRSpiral::MakeSpiralJoin(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& startDir,
                                        const TPoint2D& endDir, double tol) {
  const TPoint2D chord = VecFromTo(p0, p1);
  const double phi = std::atan2(static_cast<double>(chord.Y), static_cast<double>(chord.X));
  double c = std::hypot(static_cast<double>(chord.X), static_cast<double>(chord.Y));
  if (c == 0) c = 1;
  // Fitted on the chord of length 1, the points scaled about the origin.
  const auto shrink = [c](const TPoint2D& p) {
    return TPoint2D{static_cast<float>(p.X / c), static_cast<float>(p.Y / c)};
  };
  const TEulerSpiral spiral(shrink(p0), shrink(p1), phi + VecAngleBetween(chord, startDir),
                            phi + VecAngleBetween(chord, endDir), true);
  return SpiralToConics(spiral, tol / c, c);
}

TQRSplineList TQRSpiral::SpiralToConics(const TEulerSpiral& spiral, double tol, double scale) {
  const double k0 = spiral.K0, rate = spiral.KRate, length = spiral.Length;
  double inflection = 0;
  if (std::fabs(rate / 2) > kMinHalfRate && k0 * (k0 + rate * length) < 0) {
    inflection = -k0 / rate;
    if (inflection < kInflectionMargin * length || inflection > (1 - kInflectionMargin) * length) inflection = 0;
  }
  TQRSplineList list;
  if (inflection != 0) {
    AddSpiralRange(list, spiral, 0, inflection, tol);
    AddSpiralRange(list, spiral, inflection, length, tol);
  } else {
    AddSpiralRange(list, spiral, 0, length, tol);
  }
  for (TQRSpline& piece : list) piece.Scale(static_cast<float>(scale));
  return list;
}

void TQRSpiral::AddSpiralRange(TQRSplineList& list, const TEulerSpiral& spiral, double s0, double s1, double tol) {
  ZN_ASSERT_MSG(tol > 0, "spiral tolerance must be positive");
  const double a0 = TangentAngle(spiral, s0), a1 = TangentAngle(spiral, s1);
  const TPoint2D q0 = SpiralPoint(spiral, s0), q1 = SpiralPoint(spiral, s1);
  const double tolSqr = tol * tol;
  if (static_cast<double>(PtDistSqr(q0, q1)) < tolSqr) return;

  double split = (s0 + s1) / 2;
  TPoint2D ctrl;
  if (std::fabs(a0 - a1) < kMaxPieceTurn && RaysIntersect(q0, Direction(a0), q1, VecScale(Direction(a1), -1), ctrl)) {
    // The shoulder: where the tangent runs parallel to the chord.
    double r = split;
    if (std::fabs(a1 - a0) >= kNoTurn) {
      const double alpha = std::atan2(static_cast<double>(q1.Y) - q0.Y, static_cast<double>(q1.X) - q0.X);
      const double q = std::fabs(alpha - a0) < kChordAlongTangent ? (a0 + a1) / 2 : a0 + euler::SignedAngle(alpha - a0);
      r = ArcLengthAtAngle(spiral, q, s0, s1);
    }
    if (s0 < r && r < s1) {
      split = r;
      const TQRSpline candidate(q0, ctrl, q1, WeightFromShoulder(q0, ctrl, q1, SpiralPoint(spiral, r)));
      if (candidate.IsPointNear(SpiralPoint(spiral, (s0 + r) / 2), tolSqr) &&
          candidate.IsPointNear(SpiralPoint(spiral, (s1 + r) / 2), tolSqr)) {
        list.push_back(candidate);
        return;
      }
    }
  }
  AddSpiralRange(list, spiral, s0, split, tol);
  AddSpiralRange(list, spiral, split, s1, tol);
}

}  // namespace zn
