#pragma once
// Transform routines of the text layout and of the interactive move, rotate,
// skew and resize of a selection. Coordinates and angles come in as doubles;
// results are TMatrixElements (singles, row-vector convention, "A then B"
// applies A first). None of them fails: each degenerate input has a fixed
// substitute, named below.
#include "geometry/affine_matrix.h"

namespace zn {

void InitIdentityXForm(TMatrixElements& x);
// (X, Y) rotated by Angle radians about (CX, CY).
void RotatePointAboutD(double& outX, double& outY, double angle, double cx, double cy, double x, double y);
// (PX, PY) mapped by X, in double.
void XformApplyD(const TMatrixElements& x, double& outX, double& outY, double px, double py);
// A then B; A itself when B is exactly singular (B.M12 B.M21 = B.M11 B.M22).
void XformMultiply(const TMatrixElements& a, const TMatrixElements& b, TMatrixElements& r);
void XformTranslate(TMatrixElements& x, double dx, double dy);
// Both axes scaled (M11, M12 by SX; M21, M22 by SY); with WithTranslation the
// translation too.
void XformScale(TMatrixElements& x, bool withTranslation, double sx, double sy);
// X followed by a rotation of Angle radians about (CX, CY).
void XformRotateAbout(TMatrixElements& x, double angle, double cx, double cy);
// X followed by a rotation of AngleDeg degrees about the origin.
void XformRotateDeg(const TMatrixElements& x, TMatrixElements& r, double angleDeg);
// A glyph's matrix: a horizontal shear by SkewDeg (held within 85 degrees
// either way), then a rotation by RotationDeg. The previous X is ignored.
void XformFromRotationSkew(TMatrixElements& x, float rotationDeg, float skewDeg);
// The affine map taking S0, S1, S2 to D0, D1, D2. When the source points are
// (almost) collinear, |cross(S1 - S0, S2 - S0)| < 1e-5, the result is the
// destination coordinates as elements: (DX0, DY0, DX1, DY1, DX2, DY2).
void XformFromPoints(TMatrixElements& x, double sx0, double sy0, double sx1, double sy1, double sx2, double sy2,
                     double dx0, double dy0, double dx1, double dy1, double dx2, double dy2);
// The map between two boxes given as origin corner (0), corner along the Y
// axis (1) and corner along the X axis (2). For axis-parallel boxes each
// extent below MinSize is widened to MinSize about its centre first, so that
// a collapsed box still gives an invertible map.
void XformFromBoxes(TMatrixElements& x, double sx0, double sy0, double sx1, double sy1, double sx2, double sy2,
                    double dx0, double dy0, double dx1, double dy1, double dx2, double dy2, double minSize);
// Direction of the image of the X axis in [0, 2pi); 0 when it is not finite.
double XformAngle(const TMatrixElements& x);
// |X| > 1e-10.
bool IsNonZero(float x);

}  // namespace zn
