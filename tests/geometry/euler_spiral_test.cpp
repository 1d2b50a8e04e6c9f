/*
 * Tests the Euler spiral fit from its numeric base upwards: the Fresnel integrals, the angle
 * helpers, the table of starting values, the bi-arc and the spiral itself. A TEulerSpiral takes
 * two points and two directions, gets a first guess from the table or from a TBiArc, and ends up
 * with a start curvature K0, a linear rate KRate and a Length. The tests then walk along the arc
 * to see that the end and its direction are met. Circles and straight lines serve as cases whose
 * values are known in closed form.
 */
#include "geometry/spline/euler_spiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/spline/euler_math.h"
#include "support/pi.h"

namespace zn {
namespace {

using zn::test::kPiD;
constexpr double kDeg = kPiD / 180;

// The same direction up to whole turns.
void ExpectSameDirection(double a, double b, double tol) { EXPECT_NEAR(std::remainder(a - b, 2 * kPiD), 0, tol); }

TEST(EulerMath, FresnelIntegralsMatchReferenceValuesAndAreOdd) {
  struct Case {
    double x, c, s;
  };
  const Case cases[] = {{0.5, 0.492344226, 0.064732433}, {1, 0.779893400, 0.438259147}, {1.5, 0.445261176, 0.697504960},
                        {2, 0.488253406, 0.343415678},   {3, 0.605720789, 0.496312999}, {10, 0.499898694, 0.468169979}};
  for (const Case& t : cases) {
    double c, s;
    euler::Fresnel(c, s, t.x);
    EXPECT_NEAR(c, t.c, 1e-7) << t.x;
    EXPECT_NEAR(s, t.s, 1e-7) << t.x;
    double nc, ns;
    euler::Fresnel(nc, ns, -t.x);
    // The odd symmetry is compared exactly, which holds only if a negative x reuses the positive
    // result with its sign changed.
    EXPECT_EQ(nc, -c) << t.x;
    EXPECT_EQ(ns, -s) << t.x;
  }
  // The outputs start at 1 so that the zeros below must have been written by the call.
  double c = 1, s = 1;
  euler::Fresnel(c, s, 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(s, 0);
  euler::Fresnel(c, s, 1e-16);
  // For tiny x the cosine integral equals x to double precision, and the sine integral, which
  // shrinks with the cube of x, is returned as 0.
  EXPECT_EQ(c, 1e-16);
  EXPECT_EQ(s, 0);
}

TEST(EulerMath, SeriesAndContinuedFractionAgreeAtTheSwitch) {
  double c0, s0, c1, s1;
  euler::Fresnel(c0, s0, 1.5);                       // power series
  // The next double above 1.5 already takes the other method, so a jump between the two results
  // would show here.
  euler::Fresnel(c1, s1, std::nextafter(1.5, 2.0));  // continued fraction
  EXPECT_NEAR(c0, c1, 1e-7);
  EXPECT_NEAR(s0, s1, 1e-7);
}

TEST(EulerMath, AngleHelpers) {
  EXPECT_DOUBLE_EQ(euler::NormalizeAngle(-0.1), 2 * kPiD - 0.1);
  EXPECT_DOUBLE_EQ(euler::NormalizeAngle(7 * kPiD), kPiD);
  EXPECT_EQ(euler::NormalizeAngle(2 * kPiD), 0);
  EXPECT_EQ(euler::NormalizeAngle(-1e-18), 0);  // would round up to 2pi
  // The difference is the second angle minus the first, wrapped into one positive turn. The
  // swapped call gives 0.1 - 6.2 = -6.1, which becomes about 0.183.
  EXPECT_DOUBLE_EQ(euler::AngleDiff(0.1, 6.2), 6.1);
  EXPECT_NEAR(euler::AngleDiff(6.2, 0.1), 2 * kPiD - 6.1, 1e-14);
  EXPECT_DOUBLE_EQ(euler::FMod(7, 3), 1);
  // The remainder keeps the sign of the dividend, as std::fmod does.
  EXPECT_DOUBLE_EQ(euler::FMod(-7, 3), -1);
}

TEST(EulerMath, SeedLookupInterpolatesTheTables) {
  struct Case {
    double a0Deg, a1Deg, k, l;
  };
  // Grid nodes give the table values: the straight chord, the circle arcs
  // symmetric about it, and a corner of the tables.
  const Case cases[] = {{0, 0, 0, 1},
                        {27, -27, -0.9080, 1.0380},
                        {-54, 54, 1.6180, 1.1650},
                        {-135, -135, 7.8799, 1.6876},
                        {135, -108, -2.0814, 2.4808}};  // row 10, column 1
  for (const Case& t : cases) {
    double k, l;
    // The nodes are 27 degrees apart, from -135 to 135. The values belong to a chord of length 1:
    // for 27 and -27 the circle has curvature -2 * sin 27 = -0.908, and its turn of 54 degrees
    // (0.9425) gives the length 0.9425 / 0.908 = 1.038.
    euler::SeedLookup(k, l, t.a0Deg * kDeg, t.a1Deg * kDeg);
    EXPECT_NEAR(k, t.k, 1e-9) << t.a0Deg << " " << t.a1Deg;
    EXPECT_NEAR(l, t.l, 1e-9) << t.a0Deg << " " << t.a1Deg;
  }
  // Mirroring both angles about the chord keeps the length and negates the
  // curvature; whole turns do not matter.
  double k0, l0, k1, l1;
  euler::SeedLookup(k0, l0, 0.4, -1.1);
  // Adding whole turns to the mirrored angles also tests that they are reduced before the lookup.
  euler::SeedLookup(k1, l1, -0.4 + 2 * kPiD, 1.1 - 4 * kPiD);
  EXPECT_NEAR(k1, -k0, 1e-9);
  EXPECT_NEAR(l1, l0, 1e-9);
  // A nonzero curvature keeps the mirror check from passing on two zeros.
  EXPECT_GT(k0, 0);
}

struct FitCase {
  TPoint2D p0, p1;
  double startDeg, endDeg;
};

// Ends and directions met by the fitted spiral, whichever seed it started from.
TEST(EulerSpiral, FitMeetsBothEndsAndDirections) {
  const FitCase cases[] = {{{0, 0}, {1, 0}, 30, -30}, {{0, 0}, {3, 1}, 17, 69},     {{2, 5}, {-4, 1}, 200, 300},
                           {{0, 0}, {1, 0}, 28, 28},  {{0, 0}, {1, 0}, 115, 115},   {{1, 1}, {1, 9}, 150, 30},
                           {{0, 0}, {10, 0}, 0, 60},  {{-3, 0}, {0, -2}, -40, -170}};
  for (const FitCase& t : cases)
    for (const bool useTable : {true, false}) {
      const TEulerSpiral e(t.p0, t.p1, t.startDeg * kDeg, t.endDeg * kDeg, useTable);
      SCOPED_TRACE(testing::Message() << t.startDeg << " " << t.endDeg << " table " << useTable);
      // The bi-arc is built only when it supplies the first guess, so users of BiArc must expect
      // null after a table start.
      EXPECT_EQ(e.BiArc != nullptr, !useTable);
      const double c = std::hypot(t.p1.X - t.p0.X, t.p1.Y - t.p0.Y);
      TPoint2D p;
      e.PointAtArc(false, p, 0);
      EXPECT_EQ(p, t.p0);
      e.PointAtArc(false, p, e.Length);
      // The tolerance grows with the chord because the fit is done on a chord scaled to length 1.
      EXPECT_NEAR(p.X, t.p1.X, 2e-5 * c);
      EXPECT_NEAR(p.Y, t.p1.Y, 2e-5 * c);
      ExpectSameDirection(e.StartAngle + e.Turn, t.endDeg * kDeg, 1e-12);
      // The curvature at s is K0 + KRate * s. Integrated over the length, it must give the total
      // turn.
      EXPECT_NEAR(e.K0 * e.Length + e.KRate * e.Length * e.Length / 2, e.Turn, 1e-9);
    }
}

TEST(EulerSpiral, StraightChordAndSymmetricDirectionsGiveLineAndCircle) {
  const TEulerSpiral line({0, 0}, {1, 0}, 0, 0, true);
  EXPECT_EQ(line.K0, 0);
  EXPECT_EQ(line.KRate, 0);
  EXPECT_EQ(line.Length, 1);
  EXPECT_EQ(line.Turn, 0);

  for (const bool useTable : {true, false}) {
    const TEulerSpiral arc({0, 0}, {1, 0}, 30 * kDeg, -30 * kDeg, useTable);
    EXPECT_NEAR(arc.KRate, 0, 1e-3) << useTable;
    // Directions 30 degrees either side of a unit chord belong to a circle of radius 1 turning
    // clockwise. Its curvature is -2 * sin 30 = -1, and its arc is 60 degrees, or pi / 3 long.
    EXPECT_NEAR(arc.K0, -1, 1e-3) << useTable;
    EXPECT_NEAR(arc.Length, kPiD / 3, 1e-4) << useTable;
    EXPECT_NEAR(arc.Turn, -kPiD / 3, 1e-12) << useTable;
  }
}

TEST(EulerSpiral, LocalPointsAreInTheChordFrame) {
  const TEulerSpiral e({1, 2}, {4, 6}, 10 * kDeg, 80 * kDeg, true);
  const double ca = std::cos(e.ChordAngle), sa = std::sin(e.ChordAngle);
  for (const double s : {0.3, 1.7, e.Length}) {
    TPoint2D local, global;
    e.PointAtArc(true, local, s);
    e.PointAtArc(false, global, s);
    // Turning the local point by the chord angle and moving it by the start point (1, 2) must give
    // the global point.
    EXPECT_NEAR(1 + local.X * ca - local.Y * sa, global.X, 1e-5) << s;
    EXPECT_NEAR(2 + local.X * sa + local.Y * ca, global.Y, 1e-5) << s;
  }
  // The end of the normalised trial spiral of the fit itself lies on (1, 0).
  EXPECT_LT(e.EndError(e.K0 * 5, e.Length / 5), 1e-5);
}

TEST(EulerSpiral, ChordsShorterThanTheMinimumAreNotFitted) {
  // The float just below 1e-5 is refused and 1e-5 itself is fitted, so the minimum chord is
  // inclusive. A refused spiral has zero length and curvature.
  const TEulerSpiral tooShort({0, 0}, {std::nextafter(1e-5f, 0.0f), 0}, 0, 0.5, true);
  EXPECT_EQ(tooShort.K0, 0);
  EXPECT_EQ(tooShort.KRate, 0);
  EXPECT_EQ(tooShort.Length, 0);
  const TEulerSpiral shortest({0, 0}, {1e-5f, 0}, 0, 0, true);
  EXPECT_NEAR(shortest.Length, 1e-5, 1e-12);
}

TEST(BiArc, SymmetricDirectionsGiveOneArc) {
  const double phi = 0.7, c = 2;
  const TPoint2D p0{1, 1};
  const TPoint2D p1{static_cast<float>(1 + c * std::cos(phi)), static_cast<float>(1 + c * std::sin(phi))};
  for (const double xDeg : {0.0, 30.0, -50.0, 100.0}) {
    const double x = xDeg * kDeg;
    // The directions lie at equal angles x on opposite sides of the chord angle, which is the
    // condition for a single circle.
    const TBiArc b(p0, p1, phi + x, phi - x);
    EXPECT_EQ(b.Kind, TBiArc::kOneArc) << xDeg;
    // For x = 30 degrees and a chord of 2 the curvature is -2 * 0.5 / 2 = -0.5, and the length is
    // 1.047 / 0.5 = 2.09.
    EXPECT_NEAR(b.K0, -2 * std::sin(x) / c, 1e-6) << xDeg;
    EXPECT_EQ(b.K1, 0);
    EXPECT_EQ(b.L1, 0);
    if (xDeg == 0) {
      EXPECT_EQ(b.K0, 0);
      EXPECT_NEAR(b.L0, c, 1e-6);
      // A straight piece has curvature 0, and its radius is marked by the constant kInfiniteRadius
      // instead of a division by zero.
      EXPECT_EQ(b.R0, kInfiniteRadius);
    } else {
      EXPECT_NEAR(b.L0, std::fabs(2 * x / b.K0), 1e-5) << xDeg;
      EXPECT_NEAR(b.Joint.X, p1.X, 1e-5) << xDeg;
      EXPECT_NEAR(b.Joint.Y, p1.Y, 1e-5) << xDeg;
    }
  }
}

TEST(BiArc, TwoArcsMeetTangentiallyAndReachTheEnd) {
  const FitCase cases[] = {
      {{0, 0}, {1, 0}, 40, 70}, {{0, 0}, {1, 0}, 40, 40}, {{2, 3}, {-5, 1}, 10, 250}, {{0, 0}, {0, 4}, 300, 100}};
  for (const FitCase& t : cases) {
    const TBiArc b(t.p0, t.p1, t.startDeg * kDeg, t.endDeg * kDeg);
    SCOPED_TRACE(testing::Message() << t.startDeg << " " << t.endDeg);
    ASSERT_EQ(b.Kind, TBiArc::kTwoArcs);
    EXPECT_GT(b.L0, 0);
    EXPECT_GT(b.L1, 0);
    EXPECT_EQ(b.TotalLength(), b.L0 + b.L1);
    // CurvDiff holds the squared difference of the two curvatures, so it carries no sign.
    EXPECT_DOUBLE_EQ(b.CurvDiff, (b.K1 - b.K0) * (b.K1 - b.K0));
    // Curvature times length is the turn of an arc. Both turns added to the start angle must give
    // the end angle, up to whole turns.
    ExpectSameDirection(b.StartAngle + b.K0 * b.L0 + b.K1 * b.L1, b.EndAngle, 1e-9);
    // The joint has to lie on both circles, so its distance from each centre is compared with that
    // circle's radius.
    EXPECT_NEAR(std::hypot(b.Joint.X - b.Center0.X, b.Joint.Y - b.Center0.Y), b.R0, 1e-4);
    EXPECT_NEAR(std::hypot(b.Joint.X - b.Center1.X, b.Joint.Y - b.Center1.Y), b.R1, 1e-4);
    EXPECT_NEAR(std::hypot(t.p1.X - b.Center1.X, t.p1.Y - b.Center1.Y), b.R1, 1e-4);
    EXPECT_EQ(b.Sign0, b.K0 > 0 ? 1 : -1);
    EXPECT_EQ(b.Sign1, b.K1 > 0 ? 1 : -1);
  }
}

TEST(BiArc, ArcLengthTurnsTheWayTheCurvatureBends) {
  EXPECT_DOUBLE_EQ(TBiArc::ArcLength(0, 1, 2), 0.5);
  // A negative curvature turns clockwise, so going from 0 to 1 takes the long way round, 2 * pi -
  // 1. Dividing by the size of the curvature then gives the length.
  EXPECT_DOUBLE_EQ(TBiArc::ArcLength(0, 1, -1), 2 * kPiD - 1);
  EXPECT_DOUBLE_EQ(TBiArc::ArcLength(1, 0, 1), 2 * kPiD - 1);
  EXPECT_DOUBLE_EQ(TBiArc::ArcLength(1, 0, -0.5), 2);
}

TEST(BiArc, NoBiArcIsReportedAndTheSpiralSeedsFromItsTable) {
  // A chord too short for a bi-arc.
  const TBiArc tiny({0, 0}, {5e-5f, 0}, 0.3, 0.6);
  EXPECT_EQ(tiny.Kind, TBiArc::kNoBiArc);
  // When no bi-arc exists, both curvatures and their difference hold kInfiniteRadius, so Kind must
  // be checked before they are used.
  EXPECT_EQ(tiny.K0, kInfiniteRadius);
  EXPECT_EQ(tiny.K1, kInfiniteRadius);
  EXPECT_EQ(tiny.CurvDiff, kInfiniteRadius);

  // Parallel ends almost along a long chord: the first pair of curvatures
  // leaves a piece of no length and the second pair is unusable.
  const TBiArc none({0, 0}, {10, 0}, 2e-4, 2e-4);
  EXPECT_EQ(none.Kind, TBiArc::kNoBiArc);

  // Both chords have no bi-arc but are longer than the spiral's own minimum of 1e-5. The
  // constructor must still reach the end point, and with directions so close to the chord the
  // length is nearly that of the chord.
  for (const TPoint2D p1 : {TPoint2D{10, 0}, TPoint2D{5e-5f, 0}}) {
    const TEulerSpiral e({0, 0}, p1, 2e-4, 2e-4, false);
    ASSERT_NE(e.BiArc, nullptr);
    EXPECT_EQ(e.BiArc->Kind, TBiArc::kNoBiArc);
    TPoint2D end;
    e.PointAtArc(false, end, e.Length);
    EXPECT_NEAR(end.X, p1.X, 2e-5 * p1.X);
    EXPECT_NEAR(end.Y, 0, 2e-5 * p1.X);
    EXPECT_NEAR(e.Length, p1.X, 1e-5 * p1.X);
  }
}

}  // namespace
}  // namespace zn
