#include "geometry/xform_utils.h"
#include "geometry/pi.h"
#include "geometry/single_rounding.h"

#include <cmath>
#include <numbers>

#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr double kDegToRad = 0.017453292519943295;
// Below this |det| three source points count as collinear.
constexpr double kMinPointsDet = 1e-5;

TMatrixElements RotationElements(double angle) {
  return {RoundToSingle(std::cos(angle)), RoundToSingle(std::sin(angle)), -RoundToSingle(std::sin(angle)), RoundToSingle(std::cos(angle)), 0, 0};
}

// Doubles one extent of an axis-parallel box about its centre, first widening
// an extent below MinSize to MinSize (keeping its direction).
void ConditionExtent(double& start, double& far, double minSize) {
  double e = far - start;
  const double m = start + e / 2;
  if (std::fabs(e) < minSize) e = e < 0 ? -minSize : minSize;
  start = m - e;
  far = m + e;
}

}  // namespace

void InitIdentityXForm(TMatrixElements& x) { x = {1, 0, 0, 1, 0, 0}; }

void RotatePointAboutD(double& outX, double& outY, double angle, double cx, double cy, double x, double y) {
  const double c = std::cos(angle), s = std::sin(angle);
  outX = cx + c * (x - cx) - s * (y - cy);
  outY = cy + s * (x - cx) + c * (y - cy);
}

void XformApplyD(const TMatrixElements& x, double& outX, double& outY, double px, double py) {
  outX = px * x.M11 + py * x.M21 + x.DX;
  outY = px * x.M12 + py * x.M22 + x.DY;
}

void XformMultiply(const TMatrixElements& a, const TMatrixElements& b, TMatrixElements& r) {
  // Products of two singles are exact in double, so this is an exact test.
  if (static_cast<double>(b.M12) * b.M21 == static_cast<double>(b.M11) * b.M22)
    r = a;
  else
    r = MatrixElementsConcat(a, b);
}

void XformTranslate(TMatrixElements& x, double dx, double dy) {
  x.DX = RoundToSingle(x.DX + dx);
  x.DY = RoundToSingle(x.DY + dy);
}

void XformScale(TMatrixElements& x, bool withTranslation, double sx, double sy) {
  x.M11 = RoundToSingle(x.M11 * sx);
  x.M12 = RoundToSingle(x.M12 * sx);
  x.M21 = RoundToSingle(x.M21 * sy);
  x.M22 = RoundToSingle(x.M22 * sy);
  if (withTranslation) {
    x.DX = RoundToSingle(x.DX * sx);
    x.DY = RoundToSingle(x.DY * sy);
  }
}

void XformRotateAbout(TMatrixElements& x, double angle, double cx, double cy) {
  XformTranslate(x, -cx, -cy);
  XformMultiply(TMatrixElements(x), RotationElements(angle), x);
  XformTranslate(x, cx, cy);
}

void XformRotateDeg(const TMatrixElements& x, TMatrixElements& r, double angleDeg) {
  XformMultiply(x, RotationElements(angleDeg * kDegToRad), r);
}

void XformFromRotationSkew(TMatrixElements& x, float rotationDeg, float skewDeg) {
  // The shear factor is the cotangent of the angle between the axes, which is
  // kept within [5, 175] degrees so that the shear stays finite.
  const double c = ClampDouble(90.0 - skewDeg, 5, 175);
  const float k = SafeDivide(1.0f, RoundToSingle(std::tan(c * kDegToRad)));
  const TMatrixElements shear{1, 0, k, 1, 0, 0};
  XformRotateDeg(shear, x, rotationDeg);
}

void XformFromPoints(TMatrixElements& x, double sx0, double sy0, double sx1, double sy1, double sx2, double sy2,
                     double dx0, double dy0, double dx1, double dy1, double dx2, double dy2) {
  const TTriPoints src{{RoundToSingle(sx0), RoundToSingle(sy0)}, {RoundToSingle(sx1), RoundToSingle(sy1)}, {RoundToSingle(sx2), RoundToSingle(sy2)}};
  const TTriPoints dst{{RoundToSingle(dx0), RoundToSingle(dy0)}, {RoundToSingle(dx1), RoundToSingle(dy1)}, {RoundToSingle(dx2), RoundToSingle(dy2)}};
  const double det = (static_cast<double>(src.P1.X) - src.P0.X) * (static_cast<double>(src.P2.Y) - src.P0.Y) -
                     (static_cast<double>(src.P1.Y) - src.P0.Y) * (static_cast<double>(src.P2.X) - src.P0.X);
  if (std::fabs(det) < kMinPointsDet) {
    // With the identity in place of the inverse source matrix, D S^-1 = D:
    // the destination points read out as elements.
    x = {dst.P0.X, dst.P0.Y, dst.P1.X, dst.P1.Y, dst.P2.X, dst.P2.Y};
    return;
  }
  TAffineMatrix m;
  AffineMapTriPoints(src, dst, m);
  x = AffineToElements(m);
}

void XformFromBoxes(TMatrixElements& x, double sx0, double sy0, double sx1, double sy1, double sx2, double sy2,
                    double dx0, double dy0, double dx1, double dy1, double dx2, double dy2, double minSize) {
  if (sx0 == sx1 && sy0 == sy2 && dx0 == dx1 && dy0 == dy2) {
    ConditionExtent(sx0, sx2, minSize);
    sx1 = sx0;
    ConditionExtent(sy0, sy1, minSize);
    sy2 = sy0;
    ConditionExtent(dx0, dx2, minSize);
    dx1 = dx0;
    ConditionExtent(dy0, dy1, minSize);
    dy2 = dy0;
  }
  XformFromPoints(x, sx0, sy0, sx1, sy1, sx2, sy2, dx0, dy0, dx1, dy1, dx2, dy2);
}

double XformAngle(const TMatrixElements& x) {
  double x0, y0, x1, y1;
  XformApplyD(x, x0, y0, 0, 0);
  XformApplyD(x, x1, y1, 1, 0);
  double a = std::atan2(y1 - y0, x1 - x0);
  if (!std::isfinite(a)) return 0;
  if (a < 0) a += kTwoPi;
  return a;
}

bool IsNonZero(float x) { return std::fabs(static_cast<double>(x)) > 1e-10; }

}  // namespace zn
