/*
 * Builds, decomposes, combines and inverts 2-D affine maps without any shared state. Compound
 * formulas widen their inputs to double and pass each result through RoundToSingle once, at the
 * end. AffineConcat and AffineInvert convert to TMatrixElements and back, so both record forms
 * share one formula for each operation. Rectangle mapping reduces to the three-point solution in
 * AffineMapTriPoints.
 */
#include "geometry/affine_matrix.h"
#include "geometry/single_rounding.h"

#include <cmath>

namespace zn {
namespace {

// M11 M22 - M21 M12 in double (exact for single inputs).
inline double Determinant(double m11, double m12, double m21, double m22) { return m11 * m22 - m21 * m12; }

// The inverse of E, or the identity when |det| < MinDet.
TMatrixElements InvertOrIdentity(const TMatrixElements& e, double minDet) {
  const double det = Determinant(e.M11, e.M12, e.M21, e.M22);
  // The empty braces yield the identity through the member defaults of TMatrixElements.
  if (std::fabs(det) < minDet) return {};
  // The translation is the negated old one sent through the inverse linear part. Scales 2 and 4
  // with offset (6, 8) have det 8 and invert to scales 0.5 and 0.25 with offset (-3, -2). The
  // casts keep the products of two floats from being rounded to single.
  return {RoundToSingle(e.M22 / det),
          RoundToSingle(-e.M12 / det),
          RoundToSingle(-e.M21 / det),
          RoundToSingle(e.M11 / det),
          RoundToSingle((static_cast<double>(e.M21) * e.DY - static_cast<double>(e.M22) * e.DX) / det),
          RoundToSingle((static_cast<double>(e.M12) * e.DX - static_cast<double>(e.M11) * e.DY) / det)};
}

}  // namespace

// ---- Points ----------------------------------------------------------------

TPoint2D AffineUntransformPt(const TAffineMatrix& m, const TPoint2D& p) {
  const double det = Determinant(m.M11, m.M12, m.M21, m.M22);
  if (std::fabs(det) <= 1e-10) return {kNoInverse, kNoInverse};
  // The translation comes off first, then the linear part is undone without storing a rounded
  // inverse. With scales 2 and 4 and offset (6, 8), the point (10, 16) gives q = (4, 8) and the
  // result (2, 2).
  const double qx = static_cast<double>(p.X) - m.DX;
  const double qy = static_cast<double>(p.Y) - m.DY;
  return {RoundToSingle((m.M22 * qx - m.M21 * qy) / det), RoundToSingle((m.M11 * qy - m.M12 * qx) / det)};
}

// ---- Building and decomposing ----------------------------------------------

void AffineBuild(TAffineMatrix& m, float scaleX, float scaleY, float dx, float dy, float angle, float skew) {
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  // Skew is relative to the Y scale: scales 2 and 3, skew 0.5 and angle 0 give the rows (2, 0) and
  // (1.5, 3).
  const double skewY = static_cast<double>(skew) * scaleY;
  m = {dx, dy, RoundToSingle(c * scaleX), RoundToSingle(s * scaleX), RoundToSingle(c * skewY - s * scaleY), RoundToSingle(s * skewY + c * scaleY)};
}

void AffineScaleOffset(TAffineMatrix& m, float scaleX, float scaleY, float dx, float dy) {
  m = {dx, dy, scaleX, 0, 0, scaleY};
}

void AffineSet(TAffineMatrix& m, float dx, float dy, float m11, float m12, float m21, float m22) {
  m = {dx, dy, m11, m12, m21, m22};
}

float AffineMeanScale(const TAffineMatrix& m) {
  // The diagonal weighs the axes by squares, so scales 1 and 7 give 5, not their average 4.
  return RoundToSingle(std::hypot(static_cast<double>(m.M11) + m.M21, static_cast<double>(m.M12) + m.M22) * 0.7071067811865475);
}

void AffineDecompose(const TAffineMatrix& m, TAffineParams& p) {
  const double m11 = m.M11, m12 = m.M12, m21 = m.M21, m22 = m.M22;
  p.ScaleX = std::hypot(m11, m12);
  const double yLength = std::hypot(m21, m22);
  const double dot = m11 * m21 + m12 * m22;
  const double det = Determinant(m11, m12, m21, m22);
  // dot / det is the skew itself, so a skew below 1e-7 in size counts as zero. Rows (2, 0) and
  // (1.5, 3) have dot 3 and det 6, hence skew 0.5, and the Y length 3.354 divided by sqrt(1.25)
  // gives scale 3.
  if (std::fabs(dot) >= std::fabs(det) * 1e-7) {
    p.Skew = dot / det;
    p.ScaleY = yLength / std::sqrt(p.Skew * p.Skew + 1);
  } else {
    p.Skew = 0;
    p.ScaleY = yLength;
  }
  // Both lengths come out non-negative, so a mirroring is put into ScaleY alone. A matrix built
  // with X scale -1 and Y scale 1 therefore comes back as scales 1 and -1 with a half turn: other
  // parameters, same matrix.
  if (det < 0) p.ScaleY = -p.ScaleY;
  p.Angle = std::atan2(m12, m11);
}

// ---- Composition and inversion ---------------------------------------------

TMatrixElements MatrixElementsConcat(const TMatrixElements& a, const TMatrixElements& b) {
  const double a11 = a.M11, a12 = a.M12, a21 = a.M21, a22 = a.M22, adx = a.DX, ady = a.DY;
  // A's translation passes through B's linear part before B's own is added: offset 1 followed by
  // scale 2 and offset 5 gives 1 * 2 + 5 = 7.
  return {RoundToSingle(a11 * b.M11 + a12 * b.M21), RoundToSingle(a11 * b.M12 + a12 * b.M22),        RoundToSingle(a21 * b.M11 + a22 * b.M21),
          RoundToSingle(a21 * b.M12 + a22 * b.M22), RoundToSingle(adx * b.M11 + ady * b.M21 + b.DX), RoundToSingle(adx * b.M12 + ady * b.M22 + b.DY)};
}

TAffineMatrix AffineConcat(const TAffineMatrix& a, const TAffineMatrix& b) {
  return ElementsToAffine(MatrixElementsConcat(AffineToElements(a), AffineToElements(b)));
}

TAffineMatrix AffineInvert(const TAffineMatrix& m) {
  return ElementsToAffine(InvertOrIdentity(AffineToElements(m), 1e-10));
}

// The result is complete before it is assigned, so r may be the same object as e.
void InvertMatrixElements(const TMatrixElements& e, TMatrixElements& r) { r = InvertOrIdentity(e, 1e-12); }

// Since the translation is kept, the mapped figure turns and scales about (DX, DY), the image of
// the origin.
TAffineMatrix AffineRotateScale(const TAffineMatrix& m, float angle, float scale) {
  const double c = scale * std::cos(static_cast<double>(angle));
  const double s = scale * std::sin(static_cast<double>(angle));
  return {m.DX,
          m.DY,
          RoundToSingle(c * m.M11 - s * m.M12),
          RoundToSingle(s * m.M11 + c * m.M12),
          RoundToSingle(c * m.M21 - s * m.M22),
          RoundToSingle(s * m.M21 + c * m.M22)};
}

// ---- Rectangles and three-point boxes --------------------------------------

TTriPoints RectToTriPoints(const TRect2D& r) { return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Left, r.Bottom}}; }

// For the rectangle (1, 2)-(5, 10) the corner form is (1, 2, 5, 2, 1, 10) and the matrix form (1,
// 2, 4, 0, 0, 8).
void RectToAffine(const TRect2D& r, bool asCorners, TAffineMatrix& m) {
  if (asCorners)
    m = {r.Left, r.Top, r.Right, r.Top, r.Left, r.Bottom};
  else
    m = {r.Left, r.Top, r.Right - r.Left, 0, 0, r.Bottom - r.Top};
}

void AffineMapTriPoints(const TTriPoints& src, const TTriPoints& dst, TAffineMatrix& m) {
  // Edge vectors of both boxes; the linear part L solves [u; v] L = [U; V].
  const double ux = static_cast<double>(src.P1.X) - src.P0.X, uy = static_cast<double>(src.P1.Y) - src.P0.Y;
  const double vx = static_cast<double>(src.P2.X) - src.P0.X, vy = static_cast<double>(src.P2.Y) - src.P0.Y;
  const double det = ux * vy - uy * vx;
  // The limit is absolute, not relative to the size of the box: a source rectangle of 1e-6 by 1e-6
  // has a cross product of 1e-12 and also yields the identity.
  if (std::fabs(det) < 1e-10) {
    m = {};
    return;
  }
  const double bux = static_cast<double>(dst.P1.X) - dst.P0.X, buy = static_cast<double>(dst.P1.Y) - dst.P0.Y;
  const double bvx = static_cast<double>(dst.P2.X) - dst.P0.X, bvy = static_cast<double>(dst.P2.Y) - dst.P0.Y;
  const double m11 = (vy * bux - uy * bvx) / det;
  const double m12 = (vy * buy - uy * bvy) / det;
  const double m21 = (ux * bvx - vx * bux) / det;
  const double m22 = (ux * bvy - vx * buy) / det;
  // The translation is whatever still brings Src.P0 onto Dst.P0, computed from the unrounded
  // linear part. If P0 = (1, 1) goes to (0, 0) under scales 2 and 1, it is (-2, -1).
  const double dx = dst.P0.X - (src.P0.X * m11 + src.P0.Y * m21);
  const double dy = dst.P0.Y - (src.P0.X * m12 + src.P0.Y * m22);
  m = {RoundToSingle(dx), RoundToSingle(dy), RoundToSingle(m11), RoundToSingle(m12), RoundToSingle(m21), RoundToSingle(m22)};
}

void AffineRectToRect(const TRect2D& src, const TRect2D& dst, TAffineMatrix& m) {
  AffineMapTriPoints(RectToTriPoints(src), RectToTriPoints(dst), m);
}

}  // namespace zn
