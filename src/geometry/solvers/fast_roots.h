#pragma once
// Quick linear and quadratic roots for the conic bounds, and the Sturm chains
// of monic cubics and quartics that TBrentQuarticRootObj counts roots with.
// The quick solvers hand their roots back in a result record per call (never
// in shared variables), so painter threads may run them at once.
#include <cstdint>

#include "geometry/solvers/poly_coeffs.h"

namespace zn {

struct TFastRoots {
  double FastRootValues[2] = {0, 0};
  int32_t FastRootCount = 0;
};

// Root of C0 + C1 t. False (count 0, values untouched) when |C1| < 1e-10.
bool LinearRootFast(double c0, double c1, TFastRoots& roots);
// Two distinct roots of C0 + C1 t + C2 t^2: ((-C1 - r) k, (r - C1) k) with r
// the root of the discriminant and k = 0.5 / C2. |C2| <= 1e-10 falls back to
// LinearRootFast; a discriminant below 1e-10 (a double root too) gives false
// with count 0.
bool QuadRootsFast(double c0, double c1, double c2, TFastRoots& roots);

// Sturm chain of the cubic P0[0..3]: P0 is made monic in place (left alone,
// with P1..P3 zero, when its leading coefficient is below 1e-20); P1 = P0',
// and P2, P3 are the negated remainders, scaled by positive factors. Trailing
// terms that vanish (every coefficient below 1e-20: a repeated root) are set
// to exactly 0, so the chain ends at the common divisor of P0 and P0'.
void CubicSturmChain(TPolyCoeffs& p0, TPolyCoeffs& p1, TPolyCoeffs& p2, TPolyCoeffs& p3);
// The same for the quartic P0[0..4]; a leading coefficient below 1e-20 builds
// the cubic chain instead, with P4 a copy of P3.
void QuarticSturmChain(TPolyCoeffs& p0, TPolyCoeffs& p1, TPolyCoeffs& p2, TPolyCoeffs& p3, TPolyCoeffs& p4);

}  // namespace zn
