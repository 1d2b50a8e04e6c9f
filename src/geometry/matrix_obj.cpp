/*
 * Maps points, boxes and point lists through a six-element affine matrix, forwards and backwards,
 * computing in double and rounding each coordinate once to single. The constructor and SetElements
 * are the two places that store elements, and both refill the cache of scale, rotation and kind
 * flags. A changing method therefore works on a separate set of elements and hands it to
 * SetElements instead of editing the member.
 */
#include "geometry/matrix_obj.h"
#include "geometry/single_rounding.h"

#include <cmath>
#include <numbers>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

// X and Y arrive as doubles, so the products and sums are formed in double and precision is lost
// only in the final rounding.
inline TPoint2D Transform(const TMatrixElements& e, double x, double y) {
  return {RoundToSingle(x * e.M11 + y * e.M21 + e.DX), RoundToSingle(x * e.M12 + y * e.M22 + e.DY)};
}

// E1 then E2, or E1 when E2 is exactly singular.
TMatrixElements ElementProduct(const TMatrixElements& e1, const TMatrixElements& e2) {
  TMatrixElements r;
  XformMultiply(e1, e2, r);
  return r;
}

inline bool WithinTwoUlps(float a, float b) { return UlpDistanceAbs(a, b) < 3; }

}  // namespace

TMatrixObj::TMatrixObj(const TMatrixElements& elements) : elements_(elements) { UpdateCache(); }

TRef<TMatrixObj> TMatrixObj::Create() { return MakeRef<TMatrixObj>(); }

TRef<TMatrixObj> TMatrixObj::CreateScaleOffset(float sx, float sy, float dx, float dy) {
  return MakeRef<TMatrixObj>(TMatrixElements{sx, 0, 0, sy, dx, dy});
}

TRef<TMatrixObj> TMatrixObj::CreateFromElements(const TMatrixElements& e) { return MakeRef<TMatrixObj>(e); }

TRef<TMatrixObj> TMatrixObj::CreateProduct(const IMatrix* m1, const IMatrix* m2) {
  ZN_ASSERT_MSG(m1 != nullptr, "M1 is Nil");
  ZN_ASSERT_MSG(m2 != nullptr, "M2 is Nil");
  TMatrixElements e1, e2;
  m1->GetElements(e1);
  m2->GetElements(e2);
  // Both operands were copied out as plain elements, so the new object holds no reference to M1 or
  // M2.
  return MakeRef<TMatrixObj>(MatrixElementsConcat(e1, e2));
}

TRef<TMatrixObj> TMatrixObj::CreateFromElementProduct(const TMatrixElements& e1, const TMatrixElements& e2) {
  return MakeRef<TMatrixObj>(ElementProduct(e1, e2));
}

// ---- Cache -----------------------------------------------------------------

void TMatrixObj::UpdateCache() {
  const TMatrixElements& e = elements_;

  // The image of (1/Sqrt 2, 1/Sqrt 2) minus the image of the origin; taken
  // from the linear part so that a large translation costs no precision.
  constexpr double kHalfDiagonal = 0.70710677f;
  const double sx = kHalfDiagonal * e.M11 + kHalfDiagonal * e.M21;
  const double sy = kHalfDiagonal * e.M12 + kHalfDiagonal * e.M22;
  // For a plain scaling by 3 and 4 this is the root of (9 + 16) / 2, about 3.54: the root mean
  // square of the two factors, not their average.
  scale_ = RoundToSingle(std::sqrt(sx * sx + sy * sy));
  // The all-zero matrix, for one, ends here with 0; reporting 1 keeps a zero divisor out of the
  // next line.
  if (scale_ == 0) scale_ = 1;
  invScale_ = SafeDivide(1.0f, scale_);

  kindFlags_ = 0;
  const float diagonal = std::fabs(e.M11) + std::fabs(e.M22);
  const float offDiagonal = std::fabs(e.M12) + std::fabs(e.M21);
  const float sum = diagonal + offDiagonal;
  // The off-diagonal part is negligible when adding it hardly changes the sum. With M11 = M22 = 1
  // and M12 = 1e-7 the sum still rounds to 2, so the matrix counts as axis-parallel. An all-zero
  // matrix also takes this branch.
  if (WithinTwoUlps(diagonal, sum)) {
    // A half turn has two negative diagonal entries, so it is axis-parallel but does not get this
    // flag.
    if (e.M11 > 0 && e.M22 > 0) kindFlags_ |= kMatrixNoMirror;
    kindFlags_ |= kMatrixAxisParallel;
    if (WithinTwoUlps(e.M11, 1) && WithinTwoUlps(e.M22, 1)) {
      kindFlags_ |= kMatrixUnitScale;
      // Two units in the last place around zero are denormal steps, so the offset must in effect
      // be zero; even 1e-30 prevents the identity flag.
      if (WithinTwoUlps(e.DX, 0) && WithinTwoUlps(e.DY, 0)) kindFlags_ |= kMatrixIdentity;
    }
  } else if (WithinTwoUlps(offDiagonal, sum)) {
    kindFlags_ |= kMatrixAxisParallel | kMatrixAxesExchanged;
  }

  // The mapped X axis is (M11, M12); adding +0 turns -0 into 0.
  double rotation = -std::atan2(static_cast<double>(e.M12), static_cast<double>(e.M11)) + 0.0;
  // A quarter turn with M11 = 0 and M12 = 1 gives -pi/2 above and 3pi/2 after this step.
  if (rotation < 0) rotation += 2 * std::numbers::pi;
  // A NaN fails the comparison above, arrives here unchanged and is stored as 0.
  rotation_ = std::isfinite(rotation) ? RoundToSingle(rotation) : 0.0f;
}

void TMatrixObj::SetElements(const TMatrixElements& e) {
  elements_ = e;
  UpdateCache();
}

// ---- Points and rectangles -------------------------------------------------

TPoint2D TMatrixObj::TransformXY(float x, float y) const { return Transform(elements_, x, y); }

TPoint2D TMatrixObj::TransformPt(const TPoint2D& p) const { return Transform(elements_, p.X, p.Y); }

TPoint2D TMatrixObj::UntransformXY(float x, float y) const {
  const TMatrixElements& e = elements_;
  const double det = static_cast<double>(e.M11) * e.M22 - static_cast<double>(e.M12) * e.M21;
  // The limit is absolute, so a uniform scale of 1e-7 also counts as singular. A zero factor makes
  // A and B zero and thus the result the origin. With scale 2 and DX = 10, x = 14 gives det 4, A =
  // 4 * 0.25 = 1 and a result of M22 * A = 2.
  const double k = std::fabs(det) < 1e-12 ? 0.0 : 1.0 / det;
  const double a = (static_cast<double>(x) - e.DX) * k;
  const double b = (static_cast<double>(y) - e.DY) * k;
  return {RoundToSingle(e.M22 * a - e.M21 * b), RoundToSingle(e.M11 * b - e.M12 * a)};
}

TPoint2D TMatrixObj::UntransformPt(const TPoint2D& p) const { return UntransformXY(p.X, p.Y); }

TPoint TMatrixObj::TransformXYRounded(float x, float y) const { return RoundPoint2D(TransformXY(x, y)); }

TPoint TMatrixObj::TransformPtRounded(const TPoint2D& p) const { return RoundPoint2D(TransformPt(p)); }

TRect2D TMatrixObj::TransformLTRB(float left, float top, float right, float bottom) const {
  // Once the matrix rotates, any corner can be an extreme, so all four are mapped. The unit square
  // turned by 45 degrees spans about -0.71 to 0.71 in X and 0 to 1.41 in Y.
  const TRect2D r = RectFromPts(TransformXY(left, top), TransformXY(right, top));
  return RectIncludePt(RectIncludePt(r, TransformXY(right, bottom)), TransformXY(left, bottom));
}

TRect2D TMatrixObj::TransformRect(const TRect2D& r) const { return TransformLTRB(r.Left, r.Top, r.Right, r.Bottom); }

TRect2D TMatrixObj::UntransformLTRB(float left, float top, float right, float bottom) const {
  const TRect2D r = RectFromPts(UntransformXY(left, top), UntransformXY(right, top));
  return RectIncludePt(RectIncludePt(r, UntransformXY(right, bottom)), UntransformXY(left, bottom));
}

TRect2D TMatrixObj::UntransformRect(const TRect2D& r) const {
  return UntransformLTRB(r.Left, r.Top, r.Right, r.Bottom);
}

TRect TMatrixObj::TransformLTRBRounded(float left, float top, float right, float bottom) const {
  return Rect2DToRect(TransformLTRB(left, top, right, bottom));
}

TRect TMatrixObj::TransformRectRounded(const TRect2D& r) const { return Rect2DToRect(TransformRect(r)); }

TRect TMatrixObj::TransformIntRect(const TRect& r) const { return Rect2DToRect(TransformRect(RectToRect2D(r))); }

void TMatrixObj::TransformPoints(TPoint2DArray& pts) const {
  const TMatrixElements e = elements_;
  for (TPoint2D& p : pts) p = Transform(e, p.X, p.Y);
}

// ---- Copies and comparison -------------------------------------------------

TRef<IMatrix> TMatrixObj::Clone() const { return MakeRef<TMatrixObj>(elements_); }

bool TMatrixObj::SameAs(const IMatrix* m) const {
  if (m == nullptr) return false;
  TMatrixElements other;
  m->GetElements(other);
  return other == elements_;
}

TRef<IMatrix> TMatrixObj::Inverse() const {
  TMatrixElements inverse;
  // For a singular matrix this differs from the Untransform methods: the inverse is the identity
  // and leaves points alone, while those return the origin.
  InvertMatrixElements(elements_, inverse);
  return MakeRef<TMatrixObj>(inverse);
}

void TMatrixObj::GetElements(TMatrixElements& e) const { e = elements_; }

void TMatrixObj::CopyElements(TMatrixElements& e) const { e = elements_; }

// ---- Changes ---------------------------------------------------------------

void TMatrixObj::Rotate(float angle) {
  // Pi/2 as a single leaves the cosine near -4.4e-8 rather than 0; the tolerance in UpdateCache
  // absorbs that, so a unit quarter turn is still classified as exchanged axes.
  const float c = RoundToSingle(std::cos(static_cast<double>(angle)));
  const float s = RoundToSingle(std::sin(static_cast<double>(angle)));
  // The rotation comes second, so it turns the offset about the origin as well: (10, 0) moves to
  // about (0, 10) after a quarter turn.
  SetElements(ElementProduct(elements_, {c, s, -s, c, 0, 0}));
}

void TMatrixObj::Scale(float sx, float sy) {
  TMatrixElements e = elements_;
  e.M11 *= sx;
  e.M12 *= sx;
  e.M21 *= sy;
  e.M22 *= sy;
  // The offset is scaled too. With M11 = 2, DX = 10, no off-diagonal part and SX = 3, x = 1 maps
  // to 36 instead of 12.
  e.DX *= sx;
  e.DY *= sy;
  SetElements(e);
}

void TMatrixObj::ScaleDiagonal(float sx, float sy) {
  TMatrixElements e = elements_;
  // M12, M21 and the offset stay as they are, so a matrix whose diagonal is zero does not change
  // at all.
  e.M11 *= sx;
  e.M22 *= sy;
  SetElements(e);
}

void TMatrixObj::ReservedOperation(float) { AssertionFailure("Not Implimented", __FILE__, __LINE__); }

void TMatrixObj::Translate(float dx, float dy) {
  TMatrixElements e = elements_;
  // The offset applies after the linear part, so under a scale of 2 a DX of 5 moves results by 5,
  // not 10.
  e.DX += dx;
  e.DY += dy;
  SetElements(e);
}

void TMatrixObj::SetOffset(float dx, float dy) {
  TMatrixElements e = elements_;
  e.DX = dx;
  e.DY = dy;
  // The identity flag depends on the offset, so the cache must be refilled even though scale and
  // rotation stay the same.
  SetElements(e);
}

// ---- Record conversions ----------------------------------------------------

TRef<IMatrix> AffineToIMatrix(const TAffineMatrix& m) { return MakeRef<TMatrixObj>(AffineToElements(m)); }

TAffineMatrix IMatrixToAffine(const IMatrix& mat) {
  TMatrixElements e;
  mat.CopyElements(e);
  return ElementsToAffine(e);
}

}  // namespace zn
