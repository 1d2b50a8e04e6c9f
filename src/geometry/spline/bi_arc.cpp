/*
 * Joins two points with given end directions by one circular arc, or by two arcs that share a
 * tangent at the joint. The constructor normalises the angles and runs Solve, which chooses signed
 * curvatures and lengths; UpdateGeometry then derives radii, centres, joint and signs from them. A
 * curvature of exactly 0 stands for a straight piece throughout. When Solve finds no curve it
 * returns before UpdateGeometry, so Kind must be checked before the derived fields are used.
 */
#include "geometry/spline/bi_arc.h"
#include "geometry/pi.h"

#include <cmath>
#include <numbers>

#include "geometry/spline/euler_math.h"

namespace zn {
namespace {

using euler::FMod;
using euler::NormalizeAngle;

// Shortest chord a bi-arc is built for.
constexpr double kMinChord = 1e-4;
// Angles this close count as equal, curvatures this small as straight.
constexpr double kEps = 1e-4;
// Lengths that mark an unusable pair of curvatures.
constexpr double kNoLength = -10;

inline double Sqr(double x) { return x * x; }
inline int8_t SignOf(double x) { return static_cast<int8_t>((x > 0) - (x < 0)); }
inline bool Near(double a, double b) { return std::fabs(a - b) < kEps; }

}  // namespace

TBiArc::TBiArc(const TPoint2D& p0, const TPoint2D& p1, double startAngle, double endAngle)
    : P0(p0), P1(p1), StartAngle(NormalizeAngle(startAngle)), EndAngle(NormalizeAngle(endAngle)) {
  Solve();
}

double TBiArc::ArcLength(double fromAngle, double toAngle, double k) {
  // The difference of normalised angles may run against the sign of k, and a full turn corrects
  // it: from 3 to -3 with k = 1, -6 + 6.28 = 0.28. K must not be 0.
  double d = toAngle - fromAngle;
  if (k < 0 && d > 0)
    d -= kTwoPi;
  else if (k > 0 && d < 0)
    d += kTwoPi;
  return d / k;
}

double TBiArc::JointAngle(double ka, double kb) const {
  const double dx = static_cast<double>(P1.X) - P0.X, dy = static_cast<double>(P1.Y) - P0.Y;
  const double a = StartAngle, b = EndAngle;
  // Solves dx = (sin J - sin a) / ka + (sin b - sin J) / kb for sin J, and dy likewise for cos J.
  // Ka and kb must differ.
  const double sinJ = (kb * std::sin(a) + ka * kb * dx - ka * std::sin(b)) / (kb - ka);
  const double cosJ = (kb * std::cos(a) - ka * kb * dy - ka * std::cos(b)) / (kb - ka);
  return NormalizeAngle(std::atan2(sinJ, cosJ));
}

void TBiArc::PairLengths(double c, double phi, double& ka, double& kb, double& la, double& lb) const {
  const double a = StartAngle, b = EndAngle, m = (a + b) / 2;
  if (std::fabs(ka) < kEps) {
    // The caller's curvature is set to exactly 0, so that UpdateGeometry takes its straight
    // branch.
    ka = 0;
    la = c * std::sin(m - phi) / std::sin((b - a) / 2);
    lb = ArcLength(a, b, kb);
  } else if (std::fabs(kb) < kEps) {
    kb = 0;
    la = ArcLength(a, b, ka);
    lb = c * std::sin(m - phi) / std::sin((a - b) / 2);
  } else {
    const double j = JointAngle(ka, kb);
    la = ArcLength(a, j, ka);
    lb = ArcLength(j, b, kb);
  }
}

bool TBiArc::Solve() {
  const double dx = static_cast<double>(P1.X) - P0.X, dy = static_cast<double>(P1.Y) - P0.Y;
  const double c = std::sqrt(dx * dx + dy * dy);
  const auto noBiArc = [this] {
    Kind = kNoBiArc;
    K0 = K1 = CurvDiff = kInfiniteRadius;
    return false;
  };
  if (c < kMinChord) return noBiArc();

  const double phi = NormalizeAngle(std::atan2(dy, dx));
  const double a = StartAngle, b = EndAngle, m = (a + b) / 2;
  const double t = (b + 3 * a) / 4 - phi;
  const double t2 = (a + 3 * b) / 4 - phi;
  const double u = (b - a) / 4;

  // The mean of two normalised angles can be half a turn off: 3 and -3 average to 0, though both
  // point near pi.
  if (Near(phi, m) || Near(phi, m + kPi) || Near(phi, m - kPi)) {
    // The end directions mirror each other about the chord: one arc.
    Kind = kOneArc;
    if (Near(FMod(phi - a, kTwoPi), 0)) {
      K0 = 0;
      L0 = c;
    } else {
      // For phi = 0, a = pi/2, b = -pi/2 and c = 2 this gives -1, a half circle of length pi.
      K0 = -4 * std::sin(t) * std::cos(u) / c;
      L0 = ArcLength(a, b, K0);
    }
    K1 = L1 = CurvDiff = 0;
  } else {
    Kind = kTwoArcs;
    double f = -4 * std::sin(t) * std::cos(u) / c, h = 4 * std::sin(t2) * std::cos(u) / c;
    double lf, lh;
    PairLengths(c, phi, f, h, lf, lh);

    double j = 4 * std::cos(t) * std::sin(u) / c, l = 4 * std::cos(t2) * std::sin(u) / c;
    double lj = kNoLength, ll = kNoLength;
    // Nearly equal curvatures would make JointAngle divide by almost 0; the preset lengths then
    // keep this pair invalid.
    if (!(std::fabs(j) < kEps && std::fabs(l) < kEps) && std::fabs(j - l) > kEps) PairLengths(c, phi, j, l, lj, ll);

    const bool firstValid = lf > 0 && lh > 0;
    const bool secondValid = lj > 0 && ll > 0;
    // The shorter valid pair wins, and the second pair on a tie.
    if (firstValid && (!secondValid || lj + ll > lf + lh)) {
      K0 = f, K1 = h, L0 = lf, L1 = lh;
    } else if (secondValid) {
      K0 = j, K1 = l, L0 = lj, L1 = ll;
    } else {
      L0 = L1 = 0;
      return noBiArc();
    }
    CurvDiff = Sqr(K1 - K0);
  }
  UpdateGeometry();
  return true;
}

void TBiArc::UpdateGeometry() {
  const double a = StartAngle, b = EndAngle;
  const auto point = [](double x, double y) { return TPoint2D{static_cast<float>(x), static_cast<float>(y)}; };
  if (K0 != 0) {
    R0 = std::fabs(1 / K0);
    // The centre lies 1 / K0 along the left normal, so a negative curvature puts it on the right.
    const double cx = P0.X - std::cos(a - kPi / 2) / K0, cy = P0.Y - std::sin(a - kPi / 2) / K0;
    Center0 = point(cx, cy);
    const double e = a + kPi / 2 + K0 * L0;
    Joint = point(cx - std::cos(e) / K0, cy - std::sin(e) / K0);
  } else {
    Joint = point(P0.X + L0 * std::cos(a), P0.Y + L0 * std::sin(a));
    R0 = kInfiniteRadius;
  }
  // A single arc has K1 = 0 and ends in the straight branch, which leaves Center1 unwritten.
  if (K1 != 0) {
    R1 = std::fabs(1 / K1);
    Center1 = point(P1.X - std::cos(b - kPi / 2) / K1, P1.Y - std::sin(b - kPi / 2) / K1);
  } else {
    R1 = kInfiniteRadius;
  }
  Sign0 = SignOf(K0);
  Sign1 = SignOf(K1);
}

}  // namespace zn
