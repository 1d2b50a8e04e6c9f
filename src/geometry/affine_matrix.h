#pragma once
// 2-D affine maps as plain records, as stored in parameter blocks, objects
// and files, and the pure routines on them.
//
// Row-vector convention: (x, y) maps to (x M11 + y M21 + DX, x M12 + y M22 + DY).
// "A then B" applies A first and B to its result. Stored values are singles;
// compound formulas run in double and round the result to single. Singular
// matrices never fail: each routine names its substitute.
#include <cstdint>

#include "geometry/vector2d.h"

namespace zn {

// The stored form: translation first. Identity (0, 0, 1, 0, 0, 1).
struct TAffineMatrix {
  float DX = 0;
  float DY = 0;
  float M11 = 1;
  float M12 = 0;
  float M21 = 0;
  float M22 = 1;
  friend bool operator==(const TAffineMatrix&, const TAffineMatrix&) = default;
};

// The same six numbers in the element order of graphics libraries, the
// translation last; the state of a TMatrixObj. Identity (1, 0, 0, 1, 0, 0).
struct TMatrixElements {
  float M11 = 1;
  float M12 = 0;
  float M21 = 0;
  float M22 = 1;
  float DX = 0;
  float DY = 0;
  friend bool operator==(const TMatrixElements&, const TMatrixElements&) = default;
};

// Three corners of a parallelogram: top-left, top-right, bottom-left. The box
// of a TAffineMatrix M is P0 = (DX, DY), P1 = P0 + (M11, M12), P2 = P0 + (M21, M22).
struct TTriPoints {
  TPoint2D P0;
  TPoint2D P1;
  TPoint2D P2;
  friend bool operator==(const TTriPoints&, const TTriPoints&) = default;
};

// Decomposed form (AffineDecompose / AffineBuild): the X axis (ScaleX, 0),
// the Y axis (Skew ScaleY, ScaleY), both rotated by Angle (radians). ScaleY
// is negative for a mirroring matrix.
struct TAffineParams {
  double ScaleX = 1;
  double ScaleY = 1;
  double Angle = 0;
  double Skew = 0;
};

static_assert(sizeof(TAffineMatrix) == 24 && sizeof(TMatrixElements) == 24 && sizeof(TTriPoints) == 24);

// What the inverse mapping of a singular matrix yields.
inline constexpr float kNoInverse = 2147483648.0f;

// ---- Points ----------------------------------------------------------------

// Inline: curves map every point they take in or measure through it.
inline TPoint2D AffineTransformPt(const TAffineMatrix& m, const TPoint2D& p) {
  return {static_cast<float>(static_cast<double>(p.X) * m.M11 + static_cast<double>(p.Y) * m.M21 + m.DX),
          static_cast<float>(static_cast<double>(p.X) * m.M12 + static_cast<double>(p.Y) * m.M22 + m.DY)};
}
// (kNoInverse, kNoInverse) when |det| <= 1e-10.
TPoint2D AffineUntransformPt(const TAffineMatrix& m, const TPoint2D& p);

// ---- Building and decomposing ----------------------------------------------

void AffineBuild(TAffineMatrix& m, float scaleX, float scaleY, float dx, float dy, float angle, float skew);
void AffineScaleOffset(TAffineMatrix& m, float scaleX, float scaleY, float dx, float dy);
void AffineSet(TAffineMatrix& m, float dx, float dy, float m11, float m12, float m21, float m22);
// Length of the image of the unit diagonal divided by Sqrt 2.
float AffineMeanScale(const TAffineMatrix& m);
// The inverse of AffineBuild (up to rounding). For a matrix with determinant
// exactly 0 the skew and Y scale are not finite.
void AffineDecompose(const TAffineMatrix& m, TAffineParams& p);

// ---- Composition and inversion ---------------------------------------------

// A then B.
TAffineMatrix AffineConcat(const TAffineMatrix& a, const TAffineMatrix& b);
// The identity when |det| < 1e-10.
TAffineMatrix AffineInvert(const TAffineMatrix& m);
// Both axis vectors rotated by Angle and multiplied by Scale; translation kept.
TAffineMatrix AffineRotateScale(const TAffineMatrix& m, float angle, float scale);
// E1 then E2.
TMatrixElements MatrixElementsConcat(const TMatrixElements& e1, const TMatrixElements& e2);
// The identity when |det| < 1e-12.
void InvertMatrixElements(const TMatrixElements& e, TMatrixElements& r);

inline TMatrixElements AffineToElements(const TAffineMatrix& m) { return {m.M11, m.M12, m.M21, m.M22, m.DX, m.DY}; }
inline TAffineMatrix ElementsToAffine(const TMatrixElements& e) { return {e.DX, e.DY, e.M11, e.M12, e.M21, e.M22}; }

// ---- Rectangles and three-point boxes --------------------------------------

// ((Left, Top), (Right, Top), (Left, Bottom)).
TTriPoints RectToTriPoints(const TRect2D& r);
// Without AsCorners the matrix that maps the unit square onto R:
// (Left, Top, Right - Left, 0, 0, Bottom - Top). With AsCorners the six
// numbers are the coordinates of RectToTriPoints(R) in field order, the
// byte image of that TTriPoints.
void RectToAffine(const TRect2D& r, bool asCorners, TAffineMatrix& m);
// The map with M(Src.Pi) = Dst.Pi; the identity when the source points are
// collinear (|cross| < 1e-10).
void AffineMapTriPoints(const TTriPoints& src, const TTriPoints& dst, TAffineMatrix& m);
// The map that takes Src onto Dst (the identity when Src has no area).
void AffineRectToRect(const TRect2D& src, const TRect2D& dst, TAffineMatrix& m);

}  // namespace zn
