/*
 * Checks the affine matrix functions in both record forms, then the five-point boxes made by
 * sending rectangles through such matrices. Hand-computed cases compare exactly where the floats
 * are exact, while rotations, inverses and random cases use tolerances. Degenerate input has
 * defined answers too: inversion and mapping fall back to the identity, and untransforming a point
 * gives a fixed huge coordinate. The box tests build on the matrix functions, so a fault in
 * transforming or inverting shows up there as well.
 */
#include "geometry/affine_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "geometry/transformed_bounds.h"
#include "support/point_near.h"
#include "support/pi.h"

namespace zn {
namespace {

using zn::test::ExpectNear;

using zn::test::kPi;

// Draws again until the determinant exceeds 0.1 in size. That keeps every matrix far above the
// inversion thresholds and limits how much an inverse magnifies rounding, which the fixed
// tolerances of the random test rely on.
TAffineMatrix RandomInvertible(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-3, 3);
  for (;;) {
    const TAffineMatrix m{u(rng) * 10, u(rng) * 10, u(rng), u(rng), u(rng), u(rng)};
    if (std::fabs(m.M11 * m.M22 - m.M12 * m.M21) > 0.1f) return m;
  }
}

TEST(AffineMatrix, RecordLayoutsAndReordering) {
  const TAffineMatrix m{1, 2, 3, 4, 5, 6};
  // The affine form stores the offset first, the element form stores it last, so the same six
  // numbers change places.
  EXPECT_EQ(AffineToElements(m), (TMatrixElements{3, 4, 5, 6, 1, 2}));
  EXPECT_EQ(ElementsToAffine(AffineToElements(m)), m);
  EXPECT_EQ(TAffineMatrix{}, (TAffineMatrix{0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(TMatrixElements{}, (TMatrixElements{1, 0, 0, 1, 0, 0}));
  // Row vectors: (x, y) -> (x M11 + y M21 + DX, x M12 + y M22 + DY).
  EXPECT_EQ(AffineTransformPt(m, {1, 1}), (TPoint2D{1 + 3 + 5, 2 + 4 + 6}));
}

TEST(AffineMatrix, ConcatAppliesTheFirstMatrixFirst) {
  TAffineMatrix scale, shift;
  AffineScaleOffset(scale, 2, 3, 0, 0);
  AffineSet(shift, 10, 20, 1, 0, 0, 1);
  const TPoint2D p{1, 1};
  // Scaling first takes (1, 1) to (2, 3) and then to (12, 23). Shifting first gives (11, 21) and
  // then (22, 63).
  EXPECT_EQ(AffineTransformPt(AffineConcat(scale, shift), p), (TPoint2D{12, 23}));
  EXPECT_EQ(AffineTransformPt(AffineConcat(shift, scale), p), (TPoint2D{22, 63}));
}

TEST(AffineMatrix, BuildAndDecomposeAreInverse) {
  TAffineMatrix m;
  AffineBuild(m, 2, 3, 7, 8, 0.5f, 0.25f);
  EXPECT_EQ(m.DX, 7.0f);
  EXPECT_EQ(m.DY, 8.0f);
  TAffineParams p;
  AffineDecompose(m, p);
  EXPECT_NEAR(p.ScaleX, 2, 1e-6);
  EXPECT_NEAR(p.ScaleY, 3, 1e-6);
  EXPECT_NEAR(p.Angle, 0.5, 1e-6);
  EXPECT_NEAR(p.Skew, 0.25, 1e-6);

  // A mirrored matrix must come back as a negative Y scale, with no skew made up to explain the
  // flip.
  AffineBuild(m, 2, -3, 0, 0, 1.0f, 0);
  AffineDecompose(m, p);
  EXPECT_NEAR(p.ScaleY, -3, 1e-6);
  EXPECT_NEAR(p.Skew, 0, 1e-6);
}

TEST(AffineMatrix, MeanScaleAndRotateScale) {
  EXPECT_FLOAT_EQ(AffineMeanScale(TAffineMatrix{}), 1);
  TAffineMatrix m;
  AffineScaleOffset(m, 2, 2, 5, 5);
  EXPECT_FLOAT_EQ(AffineMeanScale(m), 2);
  // A quarter turn with scale 3 sends the X axis to (0, 3) and the Y axis to (-3, 0). The offset
  // of 9 stays, so only the linear part is turned.
  const TAffineMatrix r = AffineRotateScale(TAffineMatrix{9, 9, 1, 0, 0, 1}, kPi / 2, 3);
  EXPECT_EQ(r.DX, 9.0f);
  EXPECT_NEAR(r.M11, 0, 1e-6f);
  EXPECT_NEAR(r.M12, 3, 1e-6f);
  EXPECT_NEAR(r.M21, -3, 1e-6f);
  EXPECT_NEAR(r.M22, 0, 1e-6f);
}

TEST(AffineMatrix, SingularMatricesHaveFixedAnswers) {
  // The second row is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0.
  const TAffineMatrix singular{1, 2, 1, 2, 2, 4};
  EXPECT_EQ(AffineUntransformPt(singular, {3, 4}), (TPoint2D{2147483648.0f, 2147483648.0f}));
  EXPECT_EQ(AffineInvert(singular), TAffineMatrix{});
  TMatrixElements inverse;
  InvertMatrixElements(AffineToElements(singular), inverse);
  EXPECT_EQ(inverse, TMatrixElements{});
}

TEST(AffineMatrix, InversionThresholdsDifferBetweenRecordForms) {
  // det = 5e-11: below the 1e-10 of AffineInvert, above the 1e-12 of
  // InvertMatrixElements.
  const TAffineMatrix tiny{0, 0, 1e-5f, 0, 0, 5e-6f};
  EXPECT_EQ(AffineInvert(tiny), TAffineMatrix{});
  // Untransforming a point also treats this determinant as singular, so it agrees with
  // AffineInvert and not with the element form.
  EXPECT_EQ(AffineUntransformPt(tiny, {1, 1}).X, 2147483648.0f);
  TMatrixElements inverse;
  InvertMatrixElements(AffineToElements(tiny), inverse);
  EXPECT_NEAR(inverse.M11, 1e5f, 1);
  EXPECT_NEAR(inverse.M22, 2e5f, 1);
}

TEST(AffineMatrix, RandomInverseThenApplyIsIdentity) {
  // The fixed seed makes a failing case repeatable.
  std::mt19937 rng(102);
  std::uniform_real_distribution<float> u(-50, 50);
  for (int i = 0; i < 200; ++i) {
    const TAffineMatrix m = RandomInvertible(rng);
    const TPoint2D p{u(rng), u(rng)};
    const TPoint2D q = AffineTransformPt(m, p);
    ExpectNear(AffineTransformPt(AffineInvert(m), q), p, 2e-3f);
    ExpectNear(AffineUntransformPt(m, q), p, 2e-3f);
    // Multiplying by the inverse checks the matrix as a whole, where the points above test one
    // position each.
    const TAffineMatrix id = AffineConcat(m, AffineInvert(m));
    EXPECT_NEAR(id.M11, 1, 1e-4f);
    EXPECT_NEAR(id.M12, 0, 1e-4f);
    EXPECT_NEAR(id.DX, 0, 1e-3f);
  }
}

TEST(AffineMatrix, MapTriPointsHitsTheTargetOrFallsBackToIdentity) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-20, 20);
  // The source points must not lie on one line: here the cross product is 4 * 3 - 1 * 1 = 11, so
  // three point pairs fix all six coefficients.
  const TTriPoints src{{0, 0}, {4, 1}, {1, 3}};
  const TTriPoints dst{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
  TAffineMatrix m;
  AffineMapTriPoints(src, dst, m);
  ExpectNear(AffineTransformPt(m, src.P0), dst.P0, 1e-4f);
  ExpectNear(AffineTransformPt(m, src.P1), dst.P1, 1e-4f);
  ExpectNear(AffineTransformPt(m, src.P2), dst.P2, 1e-4f);

  // Points on one line, and below a rectangle of zero width, determine no mapping. The output is
  // reset to the identity and does not keep the earlier result.
  AffineMapTriPoints({{0, 0}, {1, 1}, {2, 2}}, dst, m);
  EXPECT_EQ(m, TAffineMatrix{});
  AffineRectToRect({1, 1, 1, 5}, {0, 0, 10, 10}, m);
  EXPECT_EQ(m, TAffineMatrix{});
}

TEST(AffineMatrix, RectangleForms) {
  const TRect2D r{1, 2, 5, 10};
  TAffineMatrix m;
  RectToAffine(r, false, m);
  // Without the flag the matrix maps the unit square onto the rectangle: width 4 and height 8 are
  // the scales, so (1, 1) lands on (5, 10).
  EXPECT_EQ(m, (TAffineMatrix{1, 2, 4, 0, 0, 8}));
  EXPECT_EQ(AffineTransformPt(m, {1, 1}), (TPoint2D{5, 10}));
  // With the flag the slots hold the corners (5, 2) and (1, 10) as absolute positions, not as
  // differences from the origin corner.
  RectToAffine(r, true, m);
  EXPECT_EQ(m, (TAffineMatrix{1, 2, 5, 2, 1, 10}));
  EXPECT_EQ(RectToTriPoints(r), (TTriPoints{{1, 2}, {5, 2}, {1, 10}}));

  AffineRectToRect(r, {0, 0, 2, 4}, m);
  ExpectNear(AffineTransformPt(m, {5, 10}), {2, 4}, 1e-6f);
  ExpectNear(AffineTransformPt(m, {3, 6}), {1, 2}, 1e-6f);
}

// ---- Transformed bounds ------------------------------------------------------

TEST(TransformedBounds, CornersOfRectanglesAndTriPoints) {
  const TAffineMatrix shift{10, 20, 1, 0, 0, 1};
  // Corners run around the box from the top left, and the fifth point repeats the first to close
  // the outline.
  const TTransformedBounds b = AffineTransformRect(shift, {0, 0, 2, 1});
  EXPECT_EQ(b, (TTransformedBounds{{{10, 20}, {12, 20}, {12, 21}, {10, 21}, {10, 20}}}));
  const TTransformedBounds back = AffineTransformBounds(AffineInvert(shift), b);
  EXPECT_EQ(back[2], (TPoint2D{2, 1}));
  EXPECT_EQ(back[4], back[0]);

  const TTriPoints t{{0, 0}, {4, 2}, {-1, 3}};
  // The missing corner is P1 + P2 - P0 = (3, 5), and the centre is halfway between P1 and P2.
  EXPECT_EQ(TriPointsToBounds(t), (TTransformedBounds{{{0, 0}, {4, 2}, {3, 5}, {-1, 3}, {0, 0}}}));
  EXPECT_EQ(TriPointsBoundingRect(t), (TRect2D{-1, 0, 4, 5}));
  EXPECT_EQ(BoundsRect(TriPointsToBounds(t)), (TRect2D{-1, 0, 4, 5}));
  EXPECT_EQ(TriPointsCenter(t), (TPoint2D{1.5f, 2.5f}));
  EXPECT_EQ(TriPointsOffset(t, {1, 1}).P2, (TPoint2D{0, 4}));
  EXPECT_EQ(AffineTransformTriPoints(shift, t).P1, (TPoint2D{14, 22}));
  // A half turn about (1, 1) sends (4, 2) to (2 - 4, 2 - 2) = (-2, 0).
  const TTriPoints turned = TriPointsRotate(t, {1, 1}, kPi);
  ExpectNear(turned.P1, {-2, 0}, 1e-5f);
  EXPECT_TRUE(SameTriPoints(t, t));
  EXPECT_FALSE(SameTriPoints(t, TriPointsOffset(t, {0, 1e-3f})));

  TPoint2DArray pts;
  BoundsToPointArray(b, pts);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts[4], pts[0]);
}

TEST(TransformedBounds, PointInsideRotatedBox) {
  TAffineMatrix m;
  AffineBuild(m, 1, 1, 0, 0, kPi / 4, 0);
  // The turned square stands on its corner at the origin and reaches about 1.41 to either side. At
  // height 0.2 it is only 0.2 wide each way, which leaves (1.4, 0.2) outside.
  const TTransformedBounds b = AffineTransformRect(m, {0, 0, 2, 2});
  EXPECT_TRUE(PtInBounds({0, 1.4f}, b));
  EXPECT_FALSE(PtInBounds({1.4f, 0.2f}, b));  // inside the axis box, outside the rotated one
  EXPECT_FALSE(PtInBounds({0, -0.1f}, b));
}

TEST(TransformedBounds, InflateMovesTheSidesOfASquareOut) {
  TTransformedBounds b = AffineTransformRect({}, {0, 0, 4, 4});
  InflateBounds(b, 1);
  EXPECT_EQ(b, (TTransformedBounds{{{-1, -1}, {5, -1}, {5, 5}, {-1, 5}, {-1, -1}}}));
  const TTransformedBounds before = b;
  InflateBounds(b, 0);
  EXPECT_EQ(b, before);
}

// A box is joined to the last one in the array when it continues both long sides, otherwise it is
// appended.
TEST(TransformedBounds, AddMergesBoxesThatContinueALine) {
  TTransformedBoundsArray arr;
  AddTransformedBounds(AffineTransformRect({}, {0, 0, 2, 1}), arr);
  AddTransformedBounds(AffineTransformRect({}, {2, 0, 5, 1}), arr);
  ASSERT_EQ(arr.size(), 1u);
  EXPECT_EQ(arr[0], (TTransformedBounds{{{0, 0}, {5, 0}, {5, 1}, {0, 1}, {0, 0}}}));

  // Shares the edge, but its far top corner leaves the line by 1e-4.
  TTransformedBounds off = AffineTransformRect({}, {5, 0, 8, 1});
  // Over a width of 3 this tilt is tiny, yet it must be enough to prevent a merge.
  off[1].Y = 1e-4f;
  AddTransformedBounds(off, arr);
  EXPECT_EQ(arr.size(), 2u);
  // Does not touch the last box at all.
  AddTransformedBounds(AffineTransformRect({}, {9, 0, 10, 1}), arr);
  EXPECT_EQ(arr.size(), 3u);
}

}  // namespace
}  // namespace zn
