#include "geometry/solvers/fast_roots.h"

#include <cmath>
#include <initializer_list>

namespace zn {
namespace {

constexpr double kVanishingTerm = 1e-20;

// Divides P[0..Degree] by its leading coefficient, which becomes exactly 1.
// False (nothing changed) when that coefficient is below 1e-20.
bool MakeMonic(TPolyCoeffs& p, int32_t degree) {
  const double lead = p[degree];
  if (std::fabs(lead) < kVanishingTerm) return false;
  for (int32_t i = 0; i < degree; ++i) p[i] /= lead;
  p[degree] = 1;
  return true;
}

bool Vanishes(const TPolyCoeffs& p) {
  for (double c : p)
    if (std::fabs(c) >= kVanishingTerm) return false;
  return true;
}

// A repeated root makes the last term vanish: the chain then ends at the
// last term that does not, the greatest common divisor of P0 and P0', which
// keeps the count of distinct roots right. Vanished terms become exactly 0,
// which the sign-change count skips.
void TrimVanishedTail(std::initializer_list<TPolyCoeffs*> tailFirst) {
  for (TPolyCoeffs* term : tailFirst) {
    if (!Vanishes(*term)) return;
    *term = {};
  }
}

}  // namespace

bool LinearRootFast(double c0, double c1, TFastRoots& roots) {
  if (std::fabs(c1) < 1e-10) {
    roots.FastRootCount = 0;
    return false;
  }
  roots.FastRootValues[0] = -c0 / c1;
  roots.FastRootCount = 1;
  return true;
}

bool QuadRootsFast(double c0, double c1, double c2, TFastRoots& roots) {
  if (std::fabs(c2) <= 1e-10) return LinearRootFast(c0, c1, roots);
  const double d = c1 * c1 - 4 * c2 * c0;
  if (d < 1e-10) {
    roots.FastRootCount = 0;
    return false;
  }
  const double r = std::sqrt(d);
  const double k = 0.5 / c2;
  roots.FastRootValues[0] = (-c1 - r) * k;
  roots.FastRootValues[1] = (r - c1) * k;
  roots.FastRootCount = 2;
  return true;
}

void CubicSturmChain(TPolyCoeffs& p0, TPolyCoeffs& p1, TPolyCoeffs& p2, TPolyCoeffs& p3) {
  p1 = {};
  p2 = {};
  p3 = {};
  if (!MakeMonic(p0, 3)) return;
  const double a2 = p0[2], a1 = p0[1], a0 = p0[0];
  p1 = {a1, 2 * a2, 3};
  p2 = {a2 * a1 - 9 * a0, 2 * a2 * a2 - 6 * a1};
  // Nine times the discriminant.
  const double a21 = a2 * a1;
  p3 = {-9 * (-a21 * a21 + 4 * a1 * a1 * a1 + 4 * a0 * a2 * a2 * a2 - 18 * a0 * a1 * a2 + 27 * a0 * a0)};
  TrimVanishedTail({&p3, &p2});
}

void QuarticSturmChain(TPolyCoeffs& p0, TPolyCoeffs& p1, TPolyCoeffs& p2, TPolyCoeffs& p3, TPolyCoeffs& p4) {
  p4 = {};
  if (std::fabs(p0[4]) < kVanishingTerm) {
    CubicSturmChain(p0, p1, p2, p3);
    p4 = p3;
    return;
  }
  p1 = {};
  p2 = {};
  p3 = {};
  MakeMonic(p0, 4);
  const double a3 = p0[3], a2 = p0[2], a1 = p0[1], a0 = p0[0];
  const double a3s = a3 * a3, a2s = a2 * a2, a1s = a1 * a1, a0s = a0 * a0;
  p1 = {a1, 2 * a2, 3 * a3, 4};
  const double m = 3 * a3s - 8 * a2;
  p2 = {a3 * a1 - 16 * a0, 2 * a2 * a3 - 12 * a1, m};
  if (m == 0) {
    // P2 lost its square term, which the closed forms of P3 and P4 divide
    // by: continue the chain by plain division instead. P2 is linear (or
    // constant, and then the chain ends with it).
    if (p2[1] != 0) p3 = {-PolyEval(p1, 3, -p2[0] / p2[1])};
    TrimVanishedTail({&p3, &p2});
    return;
  }
  const double k0 = a1 * a2 * a3s - 9 * a0 * a3s * a3 - 4 * a1 * (a2s + 12 * a0) + a3 * (3 * a1s + 32 * a0 * a2);
  const double k1 =
      32 * a0 * a2 - 8 * a2s * a2 - 6 * a1 * a3s * a3 + 28 * a1 * a2 * a3 - 36 * a1s + 2 * a3s * (a2s - 6 * a0);
  p3 = {k0, k1};
  // The discriminant of the quartic.
  const double delta = 256 * a0s * a0 - 192 * a3 * a1 * a0s - 128 * a2s * a0s + 144 * a2 * a1s * a0 - 27 * a1s * a1s +
                       144 * a3s * a2 * a0s - 6 * a3s * a1s * a0 - 80 * a3 * a2s * a1 * a0 + 18 * a3 * a2 * a1s * a1 +
                       16 * a2s * a2s * a0 - 4 * a2s * a2 * a1s - 27 * a3s * a3s * a0s + 18 * a3s * a3 * a2 * a1 * a0 -
                       4 * a3s * a3 * a1s * a1 - 4 * a3s * a2s * a2 * a0 + a3s * a2s * a1s;
  p4 = {m * m * delta};
  TrimVanishedTail({&p4, &p3, &p2});
}

}  // namespace zn
