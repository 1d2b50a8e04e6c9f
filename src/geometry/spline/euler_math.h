#pragma once
// The numeric helpers of the Euler spiral fit: Fresnel integrals, the seed
// table lookup and the angle arithmetic of spirals and bi-arcs. They live in
// their own namespace because AngleDiff here (B seen from A, in [0, 2pi))
// differs from the signed AngleDiff of the vector routines.
namespace zn::euler {

// A moved into [0, 2pi) by whole turns.
double NormalizeAngle(double a);
// A moved into (-pi, pi] by whole turns.
double SignedAngle(double a);
// Direction B measured from direction A, in [0, 2pi).
double AngleDiff(double a, double b);
// M * Frac(X / M): the remainder of X modulo M with the sign of X.
double FMod(double x, double m);

// C(X) and S(X), the integrals from 0 to X of cos(pi t^2 / 2) and
// sin(pi t^2 / 2): a power series up to |X| = 1.5, the continued fraction of
// the complementary error function beyond. Odd in X.
void Fresnel(double& c, double& s, double x);

// Normalised start curvature K0 and length L (chord of length 1) of the
// spiral whose tangents make the angles A0 at the start and A1 at the end
// with the chord: cubic interpolation in the built-in 11 x 11 seed tables.
void SeedLookup(double& k0, double& l, double a0, double a1);

}  // namespace zn::euler
