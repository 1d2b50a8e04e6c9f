#include "geometry/spline/euler_spiral.h"
#include "geometry/pi.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/spline/euler_math.h"

namespace zn {
namespace {

using euler::AngleDiff;
using euler::Fresnel;
using euler::NormalizeAngle;

// Shortest chord that is fitted: 1e-5 as the single it is stored in, so that
// a chord of 1e-5 between single points counts.
constexpr double kMinSpiralChord = 1e-5f;
// Below these the spiral is evaluated as a circle arc, or as a straight line.
constexpr double kMinRate = 1e-8;
constexpr double kMinCurvature = 1e-4;
// Pattern search: first step, the end error that is good enough, rounds.
constexpr double kFirstStep = 0.1;
constexpr double kGoodError = 1e-5;
constexpr int kMaxRounds = 1001;

inline TPoint2D ToPoint(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

TEulerSpiral::TEulerSpiral(const TPoint2D& p0, const TPoint2D& p1, double startAngle, double endAngle, bool useTable)
    : UseTable(useTable), P0(p0), P1(p1), StartAngle(NormalizeAngle(startAngle)), EndAngle(NormalizeAngle(endAngle)) {
  Fit();
}

void TEulerSpiral::PointAtD(bool local, double& x, double& y, double k0, double kRate, double s) const {
  double r;
  if (local) {
    x = y = 0;
    r = AngleDiff(ChordAngle, StartAngle);
  } else {
    x = P0.X;
    y = P0.Y;
    r = StartAngle;
  }
  if (s == 0) return;
  if (std::fabs(kRate) < kMinRate) {
    if (std::fabs(k0) < kMinCurvature) {
      x += s * std::cos(r);
      y += s * std::sin(r);
    } else {
      x += (std::sin(s * k0 + r) - std::sin(r)) / k0;
      y -= (std::cos(s * k0 + r) - std::cos(r)) / k0;
    }
    return;
  }
  // With the square completed the tangent angle is q +- (pi / 2) u^2 in the
  // scaled arc length u, whose integrals are the Fresnel integrals.
  const double h = std::sqrt(std::fabs(kRate) * kPi);
  const double m = std::sqrt(kPi / std::fabs(kRate));
  double c1, s1, c0, s0;
  Fresnel(c1, s1, (k0 + s * kRate) / h);
  Fresnel(c0, s0, k0 / h);
  const double dC = (kRate > 0 ? 1 : -1) * (c1 - c0);
  const double dS = s1 - s0;
  const double q = r - k0 * k0 / (2 * kRate);
  x += m * (dC * std::cos(q) - dS * std::sin(q));
  y += m * (dC * std::sin(q) + dS * std::cos(q));
}

void TEulerSpiral::PointAt(bool local, TPoint2D& p, double k0, double kRate, double s) const {
  double x, y;
  PointAtD(local, x, y, k0, kRate, s);
  p = ToPoint(x, y);
}

void TEulerSpiral::PointAtArc(bool local, TPoint2D& p, double s) const { PointAt(local, p, K0, KRate, s); }

double TEulerSpiral::EndError(double k0, double l) const {
  double x, y;
  PointAtD(true, x, y, k0, 2 * (Turn - l * k0) / (l * l), l);
  return std::hypot(x - 1, y);
}

void TEulerSpiral::SeedFromTable(double& k, double& l) {
  euler::SeedLookup(k, l, AngleDiff(ChordAngle, StartAngle), AngleDiff(ChordAngle, EndAngle));
  // The table does not say how often the spiral winds: try the nearest turns.
  const double e = NormalizeAngle(EndAngle - StartAngle);
  const std::array<double, 4> turns{e, e - kTwoPi, e + kTwoPi, e <= kPi ? e + 2 * kTwoPi : e - 2 * kTwoPi};
  double bestTurn = turns[0], bestError = std::numeric_limits<double>::infinity();
  for (const double turn : turns) {
    Turn = turn;
    const double err = EndError(k, l);
    if (err < bestError) {
      bestError = err;
      bestTurn = turn;
    }
  }
  Turn = bestTurn;
}

bool TEulerSpiral::SeedFromBiArc(double c, double& k, double& l) {
  BiArc = std::make_unique<TBiArc>(P0, P1, StartAngle, EndAngle);
  if (BiArc->Kind == TBiArc::kNoBiArc) return false;
  Turn = BiArc->K0 * BiArc->L0 + BiArc->K1 * BiArc->L1;
  k = BiArc->K0 * c;
  l = BiArc->TotalLength() / c;
  return true;
}

void TEulerSpiral::Fit() {
  const double dx = static_cast<double>(P1.X) - P0.X, dy = static_cast<double>(P1.Y) - P0.Y;
  const double c = std::sqrt(dx * dx + dy * dy);
  ChordAngle = NormalizeAngle(std::atan2(dy, dx));
  if (c < kMinSpiralChord) return;

  double k = 0, l = 0;
  if (UseTable || !SeedFromBiArc(c, k, l)) SeedFromTable(k, l);

  // Pattern search on the normalised (k, L): the best of the four neighbours
  // one step away (in this order) when it is no worse, else half the step.
  double step = kFirstStep;
  double err = EndError(k, l);
  for (int round = 0; round < kMaxRounds && err >= kGoodError; ++round) {
    const std::array<std::array<double, 2>, 4> trial{{{k + step, l}, {k - step, l}, {k, l + step}, {k, l - step}}};
    // A shorter trial only while the length stays positive.
    const int count = l > step ? 4 : 3;
    int best = -1;
    double bestError = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
      const double e = EndError(trial[i][0], trial[i][1]);
      if (e < bestError) {
        bestError = e;
        best = i;
      }
    }
    if (best < 0 || bestError > err) {
      step /= 2;
    } else {
      k = trial[best][0];
      l = trial[best][1];
      err = bestError;
    }
  }

  K0 = k / c;
  Length = l * c;
  KRate = 2 * (Turn - k * l) / (l * l) / (c * c);
}

}  // namespace zn
