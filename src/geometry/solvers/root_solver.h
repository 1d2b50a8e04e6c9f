#pragma once
// Real roots of polynomials of degree 1 to 4 for the curve code (intersections,
// nearest points, curvature targets, conic fitting).
//
// - Closed-form solvers (SolveQuadric, SolveCubic, SolveQuartic) scale their
//   coefficients in place (NormalizeCoeffs); pass a copy to keep them.
// - Robust solvers (SolveQuadratic, SolveCubicRobust) bound the rounding
//   error of the discriminant to tell a double root from two close ones.
// - The ...In01 routines isolate the roots on [0, 1] between the critical
//   points of the polynomial and polish each by Newton steps.
// Everything is in doubles, keeps no state and allocates nothing, so painter
// threads may call any of it at once. Non-finite intermediate values are
// passed on as non-finite roots except where a routine says otherwise.
#include <cstdint>

#include "geometry/solvers/poly_coeffs.h"

namespace zn {

// ---- Closed-form solvers ---------------------------------------------------

// C[0..2], normalised in place. Roots from S[Index]: a zero discriminant
// gives one root, a positive one Sqrt(D) - p then -Sqrt(D) - p.
int32_t SolveQuadric(TPolyCoeffs& c, TPolyRoots& s, int32_t index);
// C[0..3] by Cardano's formula, normalised in place; roots from S[0]. A
// leading coefficient below 1e-5 after normalisation falls back to
// SolveQuadric.
int32_t SolveCubic(TPolyCoeffs& c, TPolyRoots& s);
// C[0..4] by Ferrari's method through a resolvent cubic, normalised in place;
// roots from S[0]. A leading coefficient below 1e-5 falls back to SolveCubic.
int32_t SolveQuartic(TPolyCoeffs& c, TPolyRoots& s);
// SolveQuartic, run a second time on the coefficients as the first run left
// them when the first produced a non-finite root. With Only01 the roots
// outside [0, 1] are dropped and the rest moved to the front in order.
int32_t QuarticRoots(TPolyCoeffs& c, TPolyRoots& s, bool only01);

// ---- Robust solvers ----------------------------------------------------------

// C[0..2] (not changed). Roots from S[Index]: 2 (a double root is stored
// twice), 1 (degenerate to linear), 0, or -1 when the computation overflowed.
int32_t SolveQuadratic(const TPolyCoeffs& c, TPolyRoots& s, int32_t index);
// C[0..3] (not changed). Clears all of S first, then stores from S[Index]:
// one root, or three (a double or triple root is stored repeatedly).
int32_t SolveCubicRobust(const TPolyCoeffs& c, TPolyRoots& s, int32_t index);

// ---- Newton polishing and bracketed roots ------------------------------------

// Newton steps on C[0..4] with derivative D[0..3] from X0. X0 itself comes
// back when the first step would be longer than Tol; the steps stop when they
// no longer reduce |C| or leave the Tol region (116 at most).
double PolishQuarticRoot(const TPolyCoeffs& c, const TPolyCoeffs& d, double x0, double tol);
// The same for a cubic C[0..3] with D[0..2].
double PolishCubicRoot(const TPolyCoeffs& c, const TPolyCoeffs& d, double x0, double tol);
// A root of the cubic C between Lo and Hi, where FLo = C(Lo) and FHi = C(Hi);
// -1 when the ends have the same sign; an end whose value is exactly 0.
double CubicRootInBracket(const TPolyCoeffs& c, const TPolyCoeffs& d, double fLo, double fHi, double lo, double hi);
double QuarticRootInBracket(const TPolyCoeffs& c, const TPolyCoeffs& d, double fLo, double fHi, double lo, double hi);

// ---- Roots on [0, 1] -----------------------------------------------------------

// Roots of the cubic C in [0, 1], in the order of the brackets between its
// critical and inflection points. A root lying exactly on an inner
// breakpoint is reported by both brackets it bounds.
int32_t CubicRootsIn01(const TPolyCoeffs& c, TPolyRoots& s);
// Roots of the quartic C in [0, 1], bracket by bracket as above; 0 at once
// when all five coefficients have one strict sign (no root in (0, 1] then).
int32_t QuarticRootsIn01(const TPolyCoeffs& c, TPolyRoots& s);
// Up to two roots of the quadratic C in [Margin, 1 - Margin], ascending, in
// T1 and T2 (-1.0 for none). True when T1 holds a root.
bool QuadRootsInRange(const TPolyCoeffs& c, double& t1, double& t2, double margin);

}  // namespace zn
