/*
 * Checks how TQRSpiral replaces an Euler spiral, whose curvature changes linearly with arc length,
 * by a list of conics and lines. MakeSpiralJoin is given two points, two directions and a
 * tolerance, while SpiralToConics takes a ready spiral and a scale. The helpers rebuild the fitted
 * spiral on a chord of length 1 and measure the pieces against it, so the tests need no stored
 * coordinates.
 */
#include "geometry/conic/qr_spiral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/assertion.h"
#include "support/pi.h"

namespace zn {
namespace {

using zn::test::kPiD;

TPoint2D Dir(double deg) {
  return {static_cast<float>(std::cos(deg * kPiD / 180)), static_cast<float>(std::sin(deg * kPiD / 180))};
}

// The spiral that MakeSpiralJoin fits, on the chord of length 1.
TEulerSpiral NormalisedSpiral(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& d0, const TPoint2D& d1,
                              double& c) {
  const TPoint2D chord = VecFromTo(p0, p1);
  c = VecLength(chord);
  const double phi = std::atan2(chord.Y, chord.X);
  // The points are divided by the chord length but not moved to the origin, so multiplying by c
  // alone brings spiral points back to the caller's coordinates.
  const auto shrink = [c](const TPoint2D& p) {
    return TPoint2D{static_cast<float>(p.X / c), static_cast<float>(p.Y / c)};
  };
  return TEulerSpiral(shrink(p0), shrink(p1), phi + VecAngleBetween(chord, d0), phi + VecAngleBetween(chord, d1), true);
}

// Largest distance of points sampled on the pieces from the spiral (scaled by C).
double DeviationFromSpiral(const TQRSplineList& pieces, const TEulerSpiral& spiral, double c) {
  constexpr int kSpiralSamples = 4000;
  std::vector<TPoint2D> polyline;
  for (int i = 0; i <= kSpiralSamples; ++i) {
    TPoint2D p;
    spiral.PointAtArc(false, p, spiral.Length * i / kSpiralSamples);
    polyline.push_back(VecScale(p, static_cast<float>(c)));
  }
  double worst = 0;
  for (const TQRSpline& piece : pieces)
    for (int k = 0; k <= 16; ++k) {
      // Distances go from the pieces to the spiral, not back, so a missing stretch would not show
      // here; the checks on ends and gaps in the test cover that.
      const TPoint2D p = piece.PointAt(k / 16.0f);
      double best = 1e30;
      for (size_t i = 1; i < polyline.size(); ++i)
        best = std::min(best, static_cast<double>(SegmentDist(polyline[i - 1], polyline[i], p)));
      worst = std::max(worst, best);
    }
  return worst;
}

TEST(QRSpiral, SymmetricDirectionsGiveCircularConicsWithinTolerance) {
  struct Case {
    double halfTurnDeg, tol;
    size_t minPieces;
  };
  // The whole turn is twice the half turn. At 80 degrees it is 160, more than the 135 degrees one
  // piece may turn, so at least two pieces are needed.
  const Case cases[] = {{30, 0.01, 1}, {30, 0.0001, 1}, {60, 0.001, 1}, {80, 0.01, 2}};
  const double chord = 10;
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.halfTurnDeg << " tol " << t.tol);
    const double x = t.halfTurnDeg * kPiD / 180;
    const TQRSplineList pieces =
        TQRSpiral::MakeSpiralJoin({0, 0}, {10, 0}, Dir(t.halfTurnDeg), Dir(-t.halfTurnDeg), t.tol);
    ASSERT_GE(pieces.size(), t.minPieces);
    // The arc of the chord's circle: radius 5 / sin x, centre below the chord.
    const double radius = chord / 2 / std::sin(x);
    // For a half turn of 30 degrees the radius is 5 / 0.5 = 10 and the centre lies at y = -8.66.
    const double cy = -radius * std::cos(x);
    for (const TQRSpline& piece : pieces) {
      EXPECT_FALSE(piece.IsLine);
      EXPECT_LT(piece.Weight, 1);
      EXPECT_LT(std::fabs(piece.GetTurnAngle()), 3 * kPiD / 4);
      for (int k = 0; k <= 16; ++k) {
        const TPoint2D p = piece.PointAt(k / 16.0f);
        // The fit itself meets the ends within 1e-5 of the chord.
        EXPECT_NEAR(std::hypot(p.X - 5.0, p.Y - cy), radius, t.tol + 1e-4);
      }
    }
  }
}

TEST(QRSpiral, PiecesAreContiguousInArcLengthOrderAndFollowTheSpiral) {
  struct Case {
    TPoint2D p0, p1, d0, d1;
    double tol;
  };
  const Case cases[] = {{{0, 0}, {7, 3}, {1, 1}, {1, -2}, 0.001},
                        {{-20, 5}, {30, -40}, {0, 1}, {-1, -1}, 0.05},
                        {{1, 1}, {2, 1}, {1, -3}, {1, 3}, 0.0005},
                        {{0, 0}, {10, 0}, Dir(40), Dir(40), 0.01}};
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.p1.X << " " << t.p1.Y << " tol " << t.tol);
    const TQRSplineList pieces = TQRSpiral::MakeSpiralJoin(t.p0, t.p1, t.d0, t.d1, t.tol);
    ASSERT_FALSE(pieces.empty());
    double c;
    const TEulerSpiral spiral = NormalisedSpiral(t.p0, t.p1, t.d0, t.d1, c);
    // The fit is made on the unit chord, so its error grows with the chord length c.
    const double fitSlack = 2e-5 * c;
    EXPECT_LE(std::sqrt(PtDistSqr(pieces.front().StartPt, t.p0)), fitSlack);
    EXPECT_LE(std::sqrt(PtDistSqr(pieces.back().EndPt, t.p1)), fitSlack + t.tol);
    // Neighbouring ends need not be identical, but a gap must stay below the tolerance.
    for (size_t i = 1; i < pieces.size(); ++i)
      EXPECT_LT(std::sqrt(PtDistSqr(pieces[i - 1].EndPt, pieces[i].StartPt)), t.tol) << i;
    // Each piece is tested at two spiral points only, and a piece whose control
    // point falls on its chord is a line whose implicit form (the squared line
    // equation) admits twice Tol; between those points it may stray a little
    // further.
    EXPECT_LT(DeviationFromSpiral(pieces, spiral, c), 3 * t.tol);
    // Leaving and arriving along the given directions.
    EXPECT_NEAR(VecAngleBetween(VecFromTo(pieces.front().StartPt, pieces.front().CtrlPt), t.d0), 0, 1e-3);
    // This also holds for a line, whose control point is the midpoint of its chord.
    EXPECT_NEAR(VecAngleBetween(VecFromTo(pieces.back().CtrlPt, pieces.back().EndPt), t.d1), 0, 1e-3);
  }
}

TEST(QRSpiral, SShapedJoinIsSplitAtItsInflection) {
  const TPoint2D p0{0, 0}, p1{10, 0};
  const TQRSplineList pieces = TQRSpiral::MakeSpiralJoin(p0, p1, Dir(40), Dir(40), 0.01);
  double c;
  const TEulerSpiral spiral = NormalisedSpiral(p0, p1, Dir(40), Dir(40), c);
  TPoint2D inflection;
  // The curvature at arc length s is K0 + KRate * s, which is zero at s = -K0 / KRate.
  spiral.PointAtArc(false, inflection, -spiral.K0 / spiral.KRate);
  inflection = VecScale(inflection, static_cast<float>(c));
  const auto split = std::find_if(pieces.begin(), pieces.end(),
                                  [&](const TQRSpline& p) { return std::sqrt(PtDistSqr(p.EndPt, inflection)) < 1e-5; });
  ASSERT_NE(split, pieces.end());
  // The pieces before it bend one way, those after it the other way.
  for (auto it = pieces.begin(); it != pieces.end(); ++it)
    if (!it->IsLine) {
      // The join first turns clockwise, then back to 40 degrees, so the turn is negative up to and
      // including the split piece. Lines have no turn to test.
      EXPECT_EQ(it->GetTurnAngle() < 0, it <= split) << it - pieces.begin();
    }
}

TEST(QRSpiral, InflectionsNearTheEndsAreNotSplitAt) {
  struct Case {
    double fraction;  // of the length, where the curvature changes sign
    bool split;
  };
  const Case cases[] = {{0.01, false}, {0.03, true}, {0.5, true}, {0.97, true}, {0.99, false}};
  for (const Case& t : cases) {
    TEulerSpiral spiral({0, 0}, {1, 0}, 0, 0, true);
    // These values put the sign change at the chosen fraction: for 0.03 the curvature is -0.18 + 6
    // * 0.03 = 0. The cases place the cut-off between 0.01 and 0.03 from either end.
    spiral.KRate = 6;
    spiral.K0 = -6 * t.fraction;
    TPoint2D inflection;
    spiral.PointAtArc(false, inflection, t.fraction);
    const TQRSplineList pieces = TQRSpiral::SpiralToConics(spiral, 1e-4, 1);
    const bool found =
        std::any_of(pieces.begin(), pieces.end(), [&](const TQRSpline& p) { return p.EndPt == inflection; });
    EXPECT_EQ(found, t.split) << t.fraction;
  }
}

TEST(QRSpiral, ScaleAppliesToEveryPiece) {
  const TEulerSpiral spiral({0, 0}, {1, 0}, 0.5, -0.2, true);
  const TQRSplineList unit = TQRSpiral::SpiralToConics(spiral, 1e-3, 1);
  const TQRSplineList scaled = TQRSpiral::SpiralToConics(spiral, 1e-3, 4);
  ASSERT_EQ(unit.size(), scaled.size());
  for (size_t i = 0; i < unit.size(); ++i) {
    // The tolerance applies before scaling, so both lists have the same number of pieces. A factor
    // of 4 only changes a float's exponent, which permits exact comparison.
    EXPECT_EQ(scaled[i].StartPt, VecScale(unit[i].StartPt, 4));
    EXPECT_EQ(scaled[i].EndPt, VecScale(unit[i].EndPt, 4));
    EXPECT_EQ(scaled[i].Weight, unit[i].Weight);
  }
}

TEST(QRSpiral, StraightJoinIsOneLine) {
  const TQRSplineList pieces = TQRSpiral::MakeSpiralJoin({1, 1}, {11, 1}, {1, 0}, {2, 0}, 0.01);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces[0].IsLine);
  EXPECT_EQ(pieces[0].StartPt, (TPoint2D{1, 1}));
  EXPECT_EQ(pieces[0].EndPt, (TPoint2D{11, 1}));
}

TEST(QRSpiral, CoincidingEndsGiveNothingAndTheToleranceMustBePositive) {
  EXPECT_TRUE(TQRSpiral::MakeSpiralJoin({3, 4}, {3, 4}, {1, 0}, {0, 1}, 0.01).empty());
  // NaN compares false with every number, so a check for tol <= 0 would let it through; only a
  // check that requires tol > 0 refuses it.
  for (const double tol : {0.0, -1.0, std::nan("")})
    EXPECT_THROW(TQRSpiral::MakeSpiralJoin({0, 0}, {1, 0}, {1, 1}, {1, -1}, tol), EAssertionFailed) << tol;
}

}  // namespace
}  // namespace zn
