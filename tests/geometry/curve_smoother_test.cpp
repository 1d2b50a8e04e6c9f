/*
 * Checks TDataSmoother from its linear solver up to finished joins between curves. SplinePts turns
 * plain points into spline knots, SmoothingSpline fills the coefficients of each piece in place,
 * and EndOfPiece evaluates a piece at its far end so that neighbours can be compared. The later
 * tests cover the steps built around this: fits that give Bezier cubics, a least squares cubic,
 * the change to conics, and joins that leave and arrive in given directions. Most expectations are
 * geometric, such as the distance from a known circle, since the exact pieces are not fixed.
 */
#include "geometry/spline/curve_smoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/assertion.h"
#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::kPi;

using test::ExpectPointNear;

// The knot parameter T is the distance travelled along the polyline, starting at 0. Points that
// coincide therefore get equal T and a step of 0 between them. Every point receives the same
// sigma, and 0 pins a point in place.
TSplinePtArray SplinePts(const std::vector<TPoint2D>& pts, double sigma) {
  TSplinePtArray sp(pts.size());
  double t = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i > 0) t += std::hypot(pts[i].X - pts[i - 1].X, pts[i].Y - pts[i - 1].Y);
    sp[i].T = t;
    sp[i].X = pts[i].X;
    sp[i].Y = pts[i].Y;
    sp[i].Sigma = sigma;
  }
  return sp;
}

// Value, slope and second derivative of piece I at its far end.
struct PieceEnd {
  double x, dx, ddx;
};
// Piece i is a cubic in the distance h from its own knot, evaluated by nested multiplication.
// There must be a knot i + 1, since the last knot starts no piece.
PieceEnd EndOfPiece(const TSplinePtArray& sp, size_t i) {
  const TSplinePt& s = sp[i];
  const double h = sp[i + 1].T - s.T;
  return {((s.XCubic * h + s.XQuad) * h + s.XSlope) * h + s.XValue, (3 * s.XCubic * h + 2 * s.XQuad) * h + s.XSlope,
          6 * s.XCubic * h + 2 * s.XQuad};
}

// A C2 spline with natural ends (checked on x).
void ExpectNaturalC2(const TSplinePtArray& sp, double tol) {
  // XQuad is half the second derivative, so a zero here means no bending at the first knot.
  EXPECT_NEAR(sp[0].XQuad, 0, tol);
  // Each step compares piece i with piece i + 1, and both need a knot after them, hence the bound
  // of i + 2. The last piece has no successor and is checked after the loop.
  for (size_t i = 0; i + 2 < sp.size(); ++i) {
    const PieceEnd e = EndOfPiece(sp, i);
    EXPECT_NEAR(e.x, sp[i + 1].XValue, tol) << i;
    EXPECT_NEAR(e.dx, sp[i + 1].XSlope, tol) << i;
    // The next piece's second derivative at its start is 2 * XQuad, which accounts for the factor.
    EXPECT_NEAR(e.ddx, 2 * sp[i + 1].XQuad, tol) << i;
  }
  EXPECT_NEAR(EndOfPiece(sp, sp.size() - 2).ddx, 0, tol);
}

const std::vector<TPoint2D> kWiggle{{0, 0}, {3, 4}, {7, 2}, {10, 6}, {12, 1}, {16, 3}, {20, 0}};

// ---- Smoothing spline -------------------------------------------------------

TEST(SmoothingSpline, InterpolatesAtMuOneOrWithAllPointsPinned) {
  struct Case {
    const char* name;
    float mu;
    double sigma;
  } cases[] = {{"mu 1", 1, 1e6}, {"pinned, mu 0.3", 0.3f, 0}, {"pinned, mu below the floor", 0, 0}};
  // Two separate routes lead to interpolation: mu 1 ignores even a huge sigma, and sigma 0 holds
  // the points whatever mu is, including mu 0.
  for (const Case& c : cases) {
    TSplinePtArray sp = SplinePts(kWiggle, c.sigma);
    TDataSmoother::SmoothingSpline(sp, c.mu);
    for (size_t i = 0; i + 1 < sp.size(); ++i) {
      EXPECT_NEAR(sp[i].XValue, kWiggle[i].X, 1e-9) << c.name << i;
      EXPECT_NEAR(sp[i].YValue, kWiggle[i].Y, 1e-9) << c.name << i;
    }
    // The last knot carries no piece of its own, so the last point is read from the end of the
    // piece before it.
    EXPECT_NEAR(EndOfPiece(sp, sp.size() - 2).x, kWiggle.back().X, 1e-9) << c.name;
    ExpectNaturalC2(sp, 1e-9);
  }
}

TEST(SmoothingSpline, SmoothingPullsFreePointsTowardsALine) {
  // A zigzag about y = 0 between pinned ends on that line.
  std::vector<TPoint2D> zigzag;
  for (int i = 0; i <= 10; ++i) zigzag.push_back({static_cast<float>(i), i % 2 ? 1.0f : -1.0f});
  zigzag.front().Y = zigzag.back().Y = 0;
  TSplinePtArray sp = SplinePts(zigzag, 1e6);
  // The end points are pinned after SplinePts has given every point the loose sigma. The inner
  // points stay free to move.
  sp.front().Sigma = sp.back().Sigma = 0;
  TDataSmoother::SmoothingSpline(sp, 0.5f);
  EXPECT_EQ(sp.front().YValue, 0);
  // The inner points start at a height of 1 or -1, so a bound of 0.5 means each has lost at least
  // half its swing.
  for (int i = 1; i < 10; ++i) EXPECT_LT(std::fabs(TDataSmoother::SmoothedPosition(sp, i).Y), 0.5f) << i;
  ExpectNaturalC2(sp, 1e-9);
}

TEST(SmoothingSpline, CoincidingKnotsStayFinite) {
  // A repeated point and a point repeated three times: knot steps of 0.
  const std::vector<TPoint2D> pts{{0, 0}, {5, 5}, {5, 5}, {10, 0}, {10, 0}, {10, 0}, {15, 5}, {20, 0}};
  // A zero step risks a division by zero in the slopes and the cubic terms, so each mu must leave
  // every coefficient finite.
  for (float mu : {1.0f, 0.5f, 0.01f}) {
    TSplinePtArray sp = SplinePts(pts, 1e6);
    TDataSmoother::SmoothingSpline(sp, mu);
    for (size_t i = 0; i + 1 < sp.size(); ++i) {
      for (double v : {sp[i].XValue, sp[i].XSlope, sp[i].XQuad, sp[i].XCubic, sp[i].YValue, sp[i].YSlope,
                       sp[i].YQuad, sp[i].YCubic})
        ASSERT_TRUE(std::isfinite(v)) << mu << " " << i;
      // Only mu 1 promises to pass through the points. Smaller values may move them, so they get
      // just the bound on the height below.
      if (mu == 1) {
        EXPECT_NEAR(sp[i].XValue, pts[i].X, 1e-6) << i;
        EXPECT_NEAR(sp[i].YValue, pts[i].Y, 1e-6) << i;
      }
    }
    // The curve stays near the points: no blow-up at the repeats.
    for (size_t i = 1; i + 1 < sp.size(); ++i)
      EXPECT_LT(std::fabs(TDataSmoother::SmoothedPosition(sp, static_cast<int32_t>(i)).Y), 10) << mu << " " << i;
  }
}

TEST(SolvePentadiagonal, SolvesSymmetricSystemsAndFloorsZeroPivots) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> r(-1, 1);
  const int32_t n = 9;
  std::vector<double> u(n), v(n), w(n), bx(n), by(n);
  for (int32_t i = 0; i < n; ++i) {
    // The diagonal lies between 5 and 7, while the four neighbours in a row add up to at most 4 in
    // size. The matrix is thus diagonally dominant and has a unique solution.
    u[i] = 6 + r(rng);
    v[i] = r(rng);
    w[i] = r(rng);
    bx[i] = r(rng);
    by[i] = r(rng);
  }
  // The solver overwrites the right-hand sides with the solutions, so it works on copies and bx,
  // by remain for the comparison.
  std::vector<double> x = bx, y = by;
  TDataSmoother::SolvePentadiagonal(n, u, v, w, x, y);
  // Multiplies row i of the full matrix by s. Only the upper bands are stored: v[i] couples rows i
  // and i + 1, w[i] couples i and i + 2, and symmetry gives the entries to the left from the
  // earlier rows.
  auto apply = [&](const std::vector<double>& s, int32_t i) {
    double sum = u[i] * s[i];
    if (i >= 1) sum += v[i - 1] * s[i - 1];
    if (i >= 2) sum += w[i - 2] * s[i - 2];
    if (i + 1 < n) sum += v[i] * s[i + 1];
    if (i + 2 < n) sum += w[i] * s[i + 2];
    return sum;
  };
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_NEAR(apply(x, i), bx[i], 1e-12) << i;
    EXPECT_NEAR(apply(y, i), by[i], 1e-12) << i;
  }
  std::vector<double> qx{1, 1}, qy{0, 0};
  TDataSmoother::SolvePentadiagonal(2, {0, 0}, {0, 0}, {0, 0}, qx, qy);
  // The matrix is entirely zero, and 1 divided by a pivot floor of 1e-12 gives 1e12. The zero
  // right-hand side stays 0.
  EXPECT_EQ(qx[0], 1e12);
  EXPECT_EQ(qy[1], 0);
}

// ---- Fits ---------------------------------------------------------------------

TEST(SmoothFit, FewPointsGiveOneCubic) {
  // The array starts with one cubic so the test can see that a fit without a result clears it.
  TBzrArray bzr{TCubicBezier{}};
  EXPECT_EQ(TDataSmoother::SmoothFit(std::vector<TPoint2D>{{1, 1}}, 0, 1, bzr), 0);
  EXPECT_TRUE(bzr.empty());

  TDataSmoother::SmoothFit(std::vector<TPoint2D>{{0, 0}, {30, 0}}, 0, 1, bzr);
  ASSERT_EQ(bzr.size(), 1u);
  ExpectPointNear(bzr[0].P1, {10, 0}, 1e-5f, "straight");
  ExpectPointNear(bzr[0].P2, {20, 0}, 1e-5f, "straight");

  TDataSmoother::SmoothFit(std::vector<TPoint2D>{{0, 0}, {15, 30}, {30, 0}}, 0, 1, bzr);
  ASSERT_EQ(bzr.size(), 1u);
  // Three points are the control points of a quadratic. Raising the degree gives P1 = (P0 + 2Q) /
  // 3 = ((0 + 30) / 3, (0 + 60) / 3) = (10, 20), and P2 = (20, 20) from the other end.
  ExpectPointNear(bzr[0].P1, {10, 20}, 1e-5f, "raised quadratic");
  ExpectPointNear(bzr[0].P2, {20, 20}, 1e-5f, "raised quadratic");

  const std::vector<TPoint2D> four{{0, 0}, {10, 10}, {20, 5}, {30, 0}};
  TDataSmoother::SmoothFit(four, 0, 1, bzr);
  ASSERT_EQ(bzr.size(), 1u);
  // Four points fix a cubic completely once the inner two are given the parameters 1/3 and 2/3.
  ExpectPointNear(BezierPointAt(bzr[0], 1.0f / 3), four[1], 1e-4f, "through at 1/3");
  ExpectPointNear(BezierPointAt(bzr[0], 2.0f / 3), four[2], 1e-4f, "through at 2/3");
}

TEST(SmoothFit, IteratesUntilThePointsLieWithinTheTolerance) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
  std::vector<TPoint2D> pts;
  for (int i = 0; i <= 30; ++i) pts.push_back({static_cast<float>(i), 5 * std::sin(i / 5.0f) + noise(rng)});

  TBzrArray bzr;
  // Five points are the first count here to use the iteration. The tolerance of 1000 accepts the
  // first pass, so the return value is 1, with one cubic for each of the four gaps.
  EXPECT_EQ(TDataSmoother::SmoothFit(std::vector<TPoint2D>(pts.begin(), pts.begin() + 5), 0, 1000, bzr), 1);
  EXPECT_EQ(bzr.size(), 4u);

  // The noise reaches 0.3 and the tolerance is 0.2, so one pass is not enough. The returned count
  // must also stay below 51.
  const int32_t passes = TDataSmoother::SmoothFit(pts, 3, 0.2f, bzr);
  EXPECT_GT(passes, 1);
  EXPECT_LT(passes, 51);
  ASSERT_EQ(bzr.size(), pts.size() - 1);
  for (size_t i = 0; i < bzr.size(); ++i) {
    // Pinned ends stay exactly; every point stays within the tolerance; the
    // cubics join up.
    if (i < 3 || i >= pts.size() - 3) ExpectPointNear(bzr[i].P0, pts[i], 1e-4f, "pinned");
    // This checks the points at the knots, one P0 per point. The last point has no cubic starting
    // at it and is checked after the loop.
    ExpectPointNear(bzr[i].P0, pts[i], 0.2f + 1e-4f, "within tol");
    if (i > 0) ExpectPointNear(bzr[i].P0, bzr[i - 1].P3, 1e-4f, "joined");
  }
  ExpectPointNear(bzr.back().P3, pts.back(), 1e-4f);
}

TEST(InterpolateToBeziers, CubicsRunThroughThePoints) {
  TBzrArray bzr{TCubicBezier{}};
  TDataSmoother::InterpolateToBeziers(SplinePts({{0, 0}, {1, 1}}, 0), bzr);
  EXPECT_TRUE(bzr.empty());
  // The large sigma has no effect, since this route interpolates whatever the smoothing weights
  // are.
  TDataSmoother::InterpolateToBeziers(SplinePts(kWiggle, 1e6), bzr);
  ASSERT_EQ(bzr.size(), kWiggle.size() - 1);
  for (size_t i = 0; i < bzr.size(); ++i) {
    ExpectPointNear(bzr[i].P0, kWiggle[i], 1e-4f);
    ExpectPointNear(bzr[i].P3, kWiggle[i + 1], 1e-4f);
    if (i > 0) {  // smooth joins: the tangents line up
      const TPoint2D in = VecSub(bzr[i - 1].P3, bzr[i - 1].P2), out = VecSub(bzr[i].P1, bzr[i].P0);
      // The cross product grows with both tangent lengths, so the tolerance is scaled by them and
      // in effect bounds the sine of the angle between them.
      EXPECT_NEAR(VecCross(in, out), 0, 1e-3f * VecLength(in) * VecLength(out)) << i;
    }
  }
}

TEST(FitCubicLSQ, RecoversACubicAndRefusesTooFewParameters) {
  // x = 1 + 2u - 0.5u^2 + 0.25u^3, y = -3 + u^3 at u = Params - 10.
  std::vector<TPoint2D> pts;
  std::vector<float> params;
  for (int i = 0; i < 12; ++i) {
    const float u = i * 0.5f;
    params.push_back(10 + u);
    pts.push_back({1 + 2 * u - 0.5f * u * u + 0.25f * u * u * u, -3 + u * u * u});
  }
  // If the fit read this point, the outlier would ruin the coefficients, so a good result also
  // proves that the first index is respected.
  pts[0] = {99, 99};  // outside the fitted range
  TCubicBezier b;
  ASSERT_TRUE(TDataSmoother::FitCubicLSQ(pts, params, 1, 11, b));
  // The fit starts at params[1]: shift the expected polynomial by 0.5.
  auto x = [](double u) { return 1 + 2 * u - 0.5 * u * u + 0.25 * u * u * u; };
  for (double s : {0.0, 1.0, 3.3}) {
    // The polynomial runs in s, measured from params[1] = 10.5. There u is already 0.5, so s = 0
    // must give x(0.5).
    EXPECT_NEAR(((b.AX * s + b.BX) * s + b.CX) * s + b.DX, x(s + 0.5), 1e-3);
    EXPECT_NEAR(((b.AY * s + b.BY) * s + b.CY) * s + b.DY, -3 + std::pow(s + 0.5, 3), 1e-3);
  }
  // Only the polynomial coefficients are filled in. The control points keep their default values,
  // so a caller must not draw from them after this fit.
  EXPECT_EQ(b.P1, TPoint2D{});
  EXPECT_EQ(b.P3, TPoint2D{});

  // The five parameters hold just three distinct values, 0, 1 and 2, and a cubic needs four. The
  // fit returns false and leaves zero coefficients.
  std::vector<float> three{0, 1, 1, 2, 2};
  EXPECT_FALSE(TDataSmoother::FitCubicLSQ(pts, three, 0, 4, b));
  EXPECT_EQ(b.AX, 0);
  EXPECT_EQ(b.DX, 0);
  // The last index is inclusive, so 12 is one past the end of the 12 points.
  EXPECT_THROW(TDataSmoother::FitCubicLSQ(pts, params, 0, 12, b), EAssertionFailed);
}

// ---- Conics -------------------------------------------------------------------

TEST(BezierArrayToConics, KeepsTheEndsAndTheShape) {
  // Two quarter circles of radius 100 form the upper half circle from (100, 0) to (-100, 0).
  const TBzrArray bzr{test::CircleArcCubic(0, kPi / 2, 100), test::CircleArcCubic(kPi / 2, kPi, 100)};
  const TQRSplineList conics = TDataSmoother::BezierArrayToConics(bzr);
  ASSERT_FALSE(conics.empty());
  ExpectPointNear(conics.front().StartPt, {100, 0}, 1e-3f);
  ExpectPointNear(conics.back().EndPt, {-100, 0}, 1e-3f);
  for (const TQRSpline& c : conics)
    for (float t : {0.25f, 0.5f, 0.75f}) {
      const TPoint2D p = c.PointAt(t);
      EXPECT_NEAR(std::hypot(p.X, p.Y), 100, 2.1f);
    }
}

TEST(SmoothSplines, ResamplesAndSmoothsAPolyline) {
  EXPECT_TRUE(TDataSmoother::SmoothSplines({}, 1, 1).empty());
  // A polygon around a half circle of radius 50, as line pieces.
  TQRSplineList lines;
  for (int i = 0; i < 12; ++i) {
    const TPoint2D a = test::CirclePt(i * kPi / 12, 50), b = test::CirclePt((i + 1) * kPi / 12, 50);
    // Weight 0 with the control point at the middle of the chord makes each conic a straight
    // piece. The twelve pieces span 15 degrees each.
    lines.emplace_back(a, VecLerp(a, b, 0.5f), b, 0.0f);
  }
  const TQRSplineList smooth = TDataSmoother::SmoothSplines(lines, 2, 0.5f);
  ASSERT_FALSE(smooth.empty());
  // The result must use fewer pieces than the polygon, so it is a refit and not a curve for each
  // line.
  EXPECT_LT(smooth.size(), lines.size());
  ExpectPointNear(smooth.front().StartPt, {50, 0}, 1e-3f);
  ExpectPointNear(smooth.back().EndPt, {-50, 0}, 1e-3f);
  for (const TQRSpline& c : smooth) EXPECT_NEAR(VecLength(c.PointAt(0.5f)), 50, 2.5f);
  // A second argument of zero is rejected by an assertion.
  EXPECT_THROW(TDataSmoother::SmoothSplines(lines, 0, 1), EAssertionFailed);
}

// ---- End arcs and the smooth join -----------------------------------------------

TEST(MakeEndArcs, StraightOrQuarterCirclesThroughTheEnds) {
  TCubicBezier sa, ea;
  float scale = -1, angle = -1;
  // Coinciding end points give no chord to build the frame on, so the call reports false.
  EXPECT_FALSE(TDataSmoother::MakeEndArcs({5, 5}, {1, 0}, {5, 5}, {1, 0}, 0, 0, 400, sa, ea, scale, angle));

  // Chord from (10, 10) to (10, 110): angle pi/2, scale 4.
  ASSERT_TRUE(TDataSmoother::MakeEndArcs({10, 10}, {0, 1}, {10, 110}, {0, 0}, 0, 0, 400, sa, ea, scale, angle));
  EXPECT_NEAR(angle, kPi / 2, 1e-6f);
  // The frame puts the start at (0, 0) and the end at (400, 0). A chord of 100 therefore gives the
  // scale 400 / 100 = 4.
  EXPECT_EQ(scale, 4);
  ExpectPointNear(sa.P0, {-100, 0}, 1e-4f, "straight start");
  ExpectPointNear(sa.P2, {100.0f / 3, 0}, 1e-4f, "straight start");
  ExpectPointNear(ea.P0, {100, 0}, 1e-4f, "a zero direction runs along the chord");
  ExpectPointNear(ea.P3, {700, 0}, 1e-4f);

  // Curvature 1/200 at scale 4: radius 50 in the frame, turning left, or
  // right for the negative curvature; the start point is the arc's midpoint.
  for (float k : {0.005f, -0.005f}) {
    ASSERT_TRUE(
        TDataSmoother::MakeEndArcs({0, 0}, {1, 1}, {100, 0}, {1, 0}, k, k, 400, sa, ea, scale, angle));
    const TPoint2D centre{0, k > 0 ? 50.0f : -50.0f};
    const TPoint2D d = VecScale({1, 1}, 1 / std::sqrt(2.0f));
    // The centre lies 50 from the start point, at right angles to the direction. With positive k
    // it is to the left, at about (-35.4, 35.4).
    const TPoint2D c = VecAdd({0, 0}, VecRotate(VecScale(d, 50), k > 0 ? kPi / 2 : -kPi / 2));
    // A cubic only approximates a circle, so the radius gets a looser tolerance than the midpoint.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) EXPECT_NEAR(VecLength(VecSub(BezierPointAt(sa, t), c)), 50, 0.05f);
    ExpectPointNear(BezierPointAt(sa, 0.5f), {0, 0}, 1e-3f, "midpoint");
    const TPoint2D tangent = BezierDerivAt(sa, 0.5f);
    EXPECT_NEAR(VecCosAngle(tangent, d), 1, 1e-5f);
    ExpectPointNear(BezierPointAt(ea, 0.5f), {400, 0}, 1e-3f, "end midpoint");
    EXPECT_NEAR(VecLength(VecSub(BezierPointAt(ea, 0), {400, centre.Y})), 50, 0.05f);
  }
}

// The outer ends must equal the given points exactly, while inner joints may differ by rounding.
// Directions are compared by the cosine, so the length of a tangent does not matter.
void ExpectJoin(const TQRSplineList& join, const TPoint2D& startPt, const TPoint2D& endPt, const TPoint2D& startDir,
                const TPoint2D& endDir) {
  ASSERT_FALSE(join.empty());
  EXPECT_EQ(join.front().StartPt, startPt);
  EXPECT_EQ(join.back().EndPt, endPt);
  EXPECT_NEAR(VecCosAngle(join.front().GetStartTangent(), startDir), 1, 1e-6f);
  // The end tangent points back into the piece.
  EXPECT_NEAR(VecCosAngle(join.back().GetEndTangent(), endDir), -1, 1e-6f);
  for (size_t i = 1; i < join.size(); ++i) ExpectPointNear(join[i].StartPt, join[i - 1].EndPt, 1e-3f, "continuous");
}

TEST(MakeSmoothJoin, LeavesAndArrivesAlongTheGivenDirections) {
  // With the same start and end there is nothing to join, and the list is empty.
  EXPECT_TRUE(TDataSmoother::MakeSmoothJoin({3, 3}, {3, 3}, {1, 0}, {1, 0}, 0, 0).empty());
  struct Case {
    const char* name;
    TPoint2D startPt, endPt, startDir, endDir;
    float startK, endK;
  } cases[] = {
      {"S bend", {0, 0}, {100, 50}, {1, 0}, {1, 0}, 0, 0},
      {"turn back", {10, 20}, {10, 80}, {-1, 0}, {1, 0}, 0, 0},
      {"curved ends", {0, 0}, {60, 0}, {0, 1}, {0, -1}, 0.02f, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TQRSplineList join = TDataSmoother::MakeSmoothJoin(c.startPt, c.endPt, c.startDir, c.endDir, c.startK, c.endK);
    ExpectJoin(join, c.startPt, c.endPt, c.startDir, c.endDir);
  }
}

}  // namespace
}  // namespace zn
