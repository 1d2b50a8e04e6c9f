/*
 * Checks the functions that build, combine and apply affine maps stored as six elements. Points
 * are treated as rows: the first pair of elements is the image of the X axis, the second that of
 * the Y axis, and DX and DY are added last. Most tests build a map and then push known points
 * through it instead of comparing elements, so rounding can be given a tolerance.
 */
#include "geometry/xform_utils.h"
#include "support/pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace zn {
namespace {

using zn::test::kPiD;

void ExpectMaps(const TMatrixElements& x, double px, double py, double ex, double ey, double tol) {
  double ox, oy;
  // The two outputs come before the point that is mapped.
  XformApplyD(x, ox, oy, px, py);
  EXPECT_NEAR(ox, ex, tol) << "(" << px << ", " << py << ")";
  EXPECT_NEAR(oy, ey, tol) << "(" << px << ", " << py << ")";
}

TEST(XformUtils, BasicBuildingBlocks) {
  // The nines show that the call overwrites the elements and doesn't rely on what was there.
  TMatrixElements x{9, 9, 9, 9, 9, 9};
  InitIdentityXForm(x);
  EXPECT_EQ(x, TMatrixElements{});

  double ox, oy;
  // The centre comes before the point: (2, 1) turned a quarter about (1, 1) lands on (1, 2).
  RotatePointAboutD(ox, oy, kPiD / 2, 1, 1, 2, 1);
  EXPECT_NEAR(ox, 1, 1e-15);
  EXPECT_NEAR(oy, 2, 1e-15);

  x = {1, 2, 3, 4, 5, 6};
  XformTranslate(x, 10, 20);
  EXPECT_EQ(x, (TMatrixElements{1, 2, 3, 4, 15, 26}));
  XformScale(x, false, 2, 3);
  EXPECT_EQ(x, (TMatrixElements{2, 4, 9, 12, 15, 26}));
  // The flag decides whether DX and DY are scaled as well. They stay at 15 and 26 with false and
  // become 30 and 13 with true, while M11 and M12 take the X factor and M21 and M22 the Y factor
  // in both calls.
  XformScale(x, true, 2, 0.5);
  EXPECT_EQ(x, (TMatrixElements{4, 8, 4.5f, 6, 30, 13}));

  EXPECT_FALSE(IsNonZero(1e-11f));
  EXPECT_FALSE(IsNonZero(-1e-11f));
  EXPECT_TRUE(IsNonZero(1e-9f));
  EXPECT_TRUE(IsNonZero(-1e-9f));
}

TEST(XformUtils, MultiplyAppliesTheFirstFirstAndSkipsASingularSecond) {
  const TMatrixElements scale{2, 0, 0, 3, 0, 0};
  const TMatrixElements shift{1, 0, 0, 1, 10, 20};
  TMatrixElements r;
  XformMultiply(scale, shift, r);
  ExpectMaps(r, 1, 1, 12, 23, 0);
  XformMultiply(shift, scale, r);
  ExpectMaps(r, 1, 1, 22, 63, 0);
  // The second map has determinant 1 * 4 - 2 * 2 = 0, so it is ignored, its offsets of 7 included,
  // and the first map is the result.
  XformMultiply(shift, TMatrixElements{1, 2, 2, 4, 7, 7}, r);
  EXPECT_EQ(r, shift);
}

TEST(XformUtils, RotationsAboutPointsAndInDegrees) {
  TMatrixElements x;
  XformRotateAbout(x, kPiD, 1, 1);
  ExpectMaps(x, 0, 0, 2, 2, 1e-6);
  ExpectMaps(x, 1, 1, 1, 1, 1e-6);

  TMatrixElements r;
  // The rotation follows the given map: the origin moves to (5, 0) and then turns to (0, 5). The
  // angle is in degrees here, but in radians for XformRotateAbout.
  XformRotateDeg(TMatrixElements{1, 0, 0, 1, 5, 0}, r, 90);
  ExpectMaps(r, 0, 0, 0, 5, 1e-6);
  ExpectMaps(r, 1, 0, 0, 6, 1e-6);
}

TEST(XformUtils, RotationAndSkewOfAGlyph) {
  TMatrixElements x{7, 7, 7, 7, 7, 7};
  XformFromRotationSkew(x, 0, 0);
  EXPECT_EQ(x.M11, 1);
  EXPECT_EQ(x.M12, 0);
  EXPECT_NEAR(x.M21, 0, 1e-7);  // the rounded cotangent of 90 degrees
  EXPECT_EQ(x.M22, 1);
  EXPECT_EQ(x.DX, 0);

  XformFromRotationSkew(x, 0, 30);
  EXPECT_NEAR(x.M21, std::tan(kPiD / 6), 1e-6);

  // The skew is held within 85 degrees either way.
  TMatrixElements limit;
  XformFromRotationSkew(x, 0, 89);
  XformFromRotationSkew(limit, 0, 85);
  EXPECT_EQ(x, limit);
  XformFromRotationSkew(x, 0, -120);
  XformFromRotationSkew(limit, 0, -85);
  EXPECT_EQ(x, limit);

  // Shear first, then the rotation.
  XformFromRotationSkew(x, 90, 45);
  // The shear takes (0, 1) to (1, 1), and the quarter turn takes that to (-1, 1). Rotating first
  // would end at (-1, 0).
  ExpectMaps(x, 0, 1, -1, 1, 1e-6);
  ExpectMaps(x, 1, 0, 0, 1, 1e-6);
}

TEST(XformUtils, MapOfThreePoints) {
  TMatrixElements x;
  XformFromPoints(x, 0, 0, 0, 2, 4, 0, 10, 10, 9, 14, 18, 11);
  ExpectMaps(x, 0, 0, 10, 10, 1e-5);
  ExpectMaps(x, 0, 2, 9, 14, 1e-5);
  ExpectMaps(x, 4, 0, 18, 11, 1e-5);

  // Collinear (and almost collinear) sources read the destination out as elements.
  for (const double offset : {0.0, 1e-6}) {
    // An offset of 1e-6 leaves a tiny but nonzero determinant, which is handled like a true zero.
    XformFromPoints(x, 0, 0, 1, 1, 2, 2 + offset, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(x, (TMatrixElements{1, 2, 3, 4, 5, 6})) << offset;
  }
}

TEST(XformUtils, MapBetweenBoxes) {
  // Origin corner, corner along Y, corner along X.
  TMatrixElements x;
  XformFromBoxes(x, 0, 0, 0, 4, 2, 0, 10, 10, 10, 18, 14, 10, 0.1);
  ExpectMaps(x, 0, 0, 10, 10, 1e-5);
  ExpectMaps(x, 2, 4, 14, 18, 1e-5);

  // A source of no width maps as if it were MinSize wide about its centre line.
  XformFromBoxes(x, 5, 0, 5, 10, 5, 0, 0, 0, 0, 10, 20, 0, 0.1);
  // The source counts as running from 4.95 to 5.05, so the scale is 20 / 0.1 = 200 and the centre
  // line lands in the middle, at 10.
  ExpectMaps(x, 5, 0, 10, 0, 1e-4);
  ExpectMaps(x, 5.05, 0, 20, 0, 1e-4);
  ExpectMaps(x, 4.95, 10, 0, 10, 1e-4);

  // Boxes that are not axis-parallel go to the three-point map unchanged.
  XformFromBoxes(x, 0, 0, 1, 1, 1, -1, 0, 0, 0, 2, 2, 0, 0.1);
  ExpectMaps(x, 1, 1, 0, 2, 1e-5);
  ExpectMaps(x, 1, -1, 2, 0, 1e-5);
}

TEST(XformUtils, AngleOfTheXAxisImage) {
  TMatrixElements x;
  EXPECT_EQ(XformAngle(x), 0);
  XformFromRotationSkew(x, -90, 0);
  // Angles are reported without a negative sign, so -90 degrees comes back as 270.
  EXPECT_NEAR(XformAngle(x), 3 * kPiD / 2, 1e-6);
  XformFromRotationSkew(x, 135, 0);
  EXPECT_NEAR(XformAngle(x), 3 * kPiD / 4, 1e-6);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN element gives the angle 0 and doesn't spread into the result.
  EXPECT_EQ(XformAngle(TMatrixElements{nan, 0, 0, 1, 0, 0}), 0);
}

}  // namespace
}  // namespace zn
