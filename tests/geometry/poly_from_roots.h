#pragma once
// Test polynomials built from their roots.
#include <vector>

#include "geometry/solvers/poly_coeffs.h"

namespace zn {

// Coefficients of Scale times the product of (t - r) over Roots.
inline TPolyCoeffs FromRoots(const std::vector<double>& roots, double scale = 1) {
  TPolyCoeffs c{scale};
  for (double r : roots) {
    TPolyCoeffs n{};
    for (size_t i = 0; i + 1 < c.size(); ++i) {
      n[i + 1] += c[i];
      n[i] -= r * c[i];
    }
    c = n;
  }
  return c;
}

}  // namespace zn
