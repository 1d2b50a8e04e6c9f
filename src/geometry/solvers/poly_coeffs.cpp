/*
 * Divides a polynomial by its largest coefficient magnitude, which leaves its roots unchanged;
 * fmax passes over NaN coefficients.
 */
#include "geometry/solvers/poly_coeffs.h"

namespace zn {

double NormalizeCoeffs(TPolyCoeffs& c, int32_t degree) {
  double m = 0;
  for (int32_t i = 0; i <= degree; ++i) m = std::fmax(m, std::fabs(c[i]));
  if (m != 0) {
    const double k = 1.0 / m;
    for (int32_t i = 0; i <= degree; ++i) c[i] *= k;
  }
  return m;
}

}  // namespace zn
