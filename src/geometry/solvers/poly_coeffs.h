#pragma once
// Polynomial coefficient and root records shared by the root solvers, and the
// small numeric tests whose thresholds every solver relies on. Coefficients
// run from the constant term up: C[0] + C[1] t + C[2] t^2 + ...
#include <array>
#include <cmath>
#include <cstdint>

namespace zn {

using TPolyCoeffs = std::array<double, 7>;
// Roots are stored from index 0 (or from a given start index); the solvers
// return how many they stored.
using TPolyRoots = std::array<double, 7>;

// Far below any rounding error: only an exact or underflowed zero.
inline bool RootIsZero(double x) { return -1e-129 < x && x < 1e-129; }
inline bool IsNegligible(double x) { return std::fabs(x) < 1e-30; }

// Real cube root keeping the sign.
inline double CubeRoot(double x) {
  if (x > 0) return std::pow(x, 1.0 / 3.0);
  if (x < 0) return -std::pow(-x, 1.0 / 3.0);
  return 0.0;
}

// |Magnitude| with the sign of SignSource; a zero SignSource gives the
// negative value (unlike std::copysign, which looks at the sign bit).
inline double CopySign(double magnitude, double signSource) {
  return signSource > 0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// Scales C[0..Degree] so that the largest magnitude becomes 1 and returns
// that largest magnitude (nothing changes when all are 0).
double NormalizeCoeffs(TPolyCoeffs& c, int32_t degree);

// Horner evaluation of C[0..Degree] at X.
inline double PolyEval(const TPolyCoeffs& c, int32_t degree, double x) {
  double r = c[degree];
  for (int32_t i = degree - 1; i >= 0; --i) r = r * x + c[i];
  return r;
}

}  // namespace zn
