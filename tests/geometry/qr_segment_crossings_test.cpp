/*
 * Checks where lines and conics cross, from the rules for a single crossing up to whole pairs of
 * segments. The early tests use hand-made shapes whose crossings can be worked out on paper,
 * including overlaps, touching ends and joints of linked chains. The last one compares Intersect
 * with a slow independent search on seeded random pairs, in both directions: what is reported must
 * be a crossing, and clear crossings must be reported. Results may name the two segments in either
 * order, so that test orients each crossing before reading its parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/segment/qr_segment.h"
#include "geometry/segment_test_helpers.h"

namespace zn {
namespace {

using test::ExpectPointNear;

// All segments here live in the 2^24 grid (tolerance 1).
TQRSegment GridLine(TPoint2D a, TPoint2D b) { return TQRSegment(a, b, 1); }
// The points go in as start, control, end, and the weight comes after the tolerance.
TQRSegment GridConic(TPoint2D a, TPoint2D c, TPoint2D b, float w) { return TQRSegment(a, c, b, 1, w); }

TEST(QRSegmentCrossings, AddCrossingKeepsOnlyInteriorCrossingsNearOther) {
  TQRSegment self = GridLine({0, 0}, {10000, 0});
  TQRSegment other = GridLine({5000, -5000}, {5000, 5000});
  TIntersectionList list;
  // The first four values lie at or beyond the ends of Self. The last, 0.01, is the point (100,
  // 0), inside Self but 4900 units from the vertical line.
  for (double t : {1.0002, 0.00005, -0.0002, 1.00005, 0.01}) {
    self.AddCrossing(list, other, t);
    EXPECT_TRUE(list.IsEmpty()) << t;
  }
  self.AddCrossing(list, other, 0.5);
  // Adding the same crossing again must leave the count at 1.
  self.AddCrossing(list, other, 0.5);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0].SegA, &self);
  EXPECT_EQ(list[0].SegB, &other);
  EXPECT_EQ(list[0].TA, 0.5f);
  EXPECT_EQ(list[0].TB, 0.5f);
  EXPECT_TRUE(TQRSegment::HasCrossing(list, 0.5f, 0.5f));
  EXPECT_FALSE(TQRSegment::HasCrossing(list, 0.5f, 0.25f));

  TIntersectionList none;
  TQRSegment endsThere = GridLine({5000, 100}, {5000, 5000});  // its start is 100 units away
  self.AddCrossing(none, endsThere, 0.5);
  TQRSegment farAway = GridLine({5000, 1000}, {9000, 5000});
  self.AddCrossing(none, farAway, 0.5);
  EXPECT_TRUE(none.IsEmpty());

  // OrientTo works on a copy, so the list keeps its order. It returns true only when it had to
  // swap the sides.
  TIntersectionPt pt = list[0];
  EXPECT_FALSE(pt.OrientTo(&self));
  EXPECT_TRUE(pt.OrientTo(&other));
  EXPECT_EQ(pt.SegA, &other);
  EXPECT_EQ(pt.SegB, &self);
}

TEST(QRSegmentCrossings, CoincidentLinesOverlapAndCollinearLinesTouchAtTheirEnds) {
  TQRSegment a = GridLine({0, 0}, {10000, 0});
  TQRSegment same = GridLine({5, 5}, {10000, -5});
  // The ends differ by a few units only, so the lines count as one: no crossing is listed and both
  // counters go up.
  EXPECT_TRUE(a.Intersect(same, true).IsEmpty());
  EXPECT_EQ(a.OverlapCount, 1);
  EXPECT_EQ(same.OverlapCount, 1);

  TQRSegment b = GridLine({5000, 0}, {15000, 0});
  // The shared stretch runs from x = 5000 to 10000. Its ends are the start of the second line (0.5
  // on the first, 0 on the second) and the end of the first (1 and 0.5). Such a partial overlap
  // leaves OverlapCount at the 1 from before.
  const TIntersectionList list = a.Intersect(b, true);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_TRUE(TQRSegment::IsLineOverlapPair(list));
  EXPECT_EQ(list[0].TA, 0.5f);
  EXPECT_EQ(list[0].TB, 0);
  EXPECT_EQ(list[1].TA, 1);
  EXPECT_EQ(list[1].TB, 0.5f);
  EXPECT_EQ(a.OverlapCount, 1);
}

TEST(QRSegmentCrossings, ALineLeavingAlongAConicsStartTangentOnlyTouches) {
  // The control point lies straight above the start, so the conic leaves along the y axis, on
  // which the line lies.
  TQRSegment conic = GridConic({0, 0}, {0, 10000}, {10000, 10000}, 0.7f);
  TQRSegment line = GridLine({0, 0}, {0, 5000});
  for (bool lineFirst : {true, false}) {
    TQRSegment& self = lineFirst ? line : conic;
    TQRSegment& other = lineFirst ? conic : line;
    const TIntersectionList touching = self.Intersect(other, true);
    ASSERT_EQ(touching.Count(), 1) << lineFirst;
    EXPECT_EQ(touching[0].TA, 0);
    EXPECT_EQ(touching[0].TB, 0);
    EXPECT_TRUE(self.Intersect(other, false).IsEmpty()) << lineFirst;
  }
}

TEST(QRSegmentCrossings, IntersectLineOrdersTheCrossingsOfAConic) {
  const TQRSegment conic = GridConic({-10000, 0}, {0, 10000}, {10000, 0}, 1);
  double t1, t2;
  // With weight 1 the height is 20000 * t * (1 - t), at most 5000. A height of 2000 needs t * (1 -
  // t) = 0.1, which gives t near 0.113 and 0.887; the line at 20000 passes above.
  ASSERT_TRUE(conic.IntersectLine({-20000, 2000}, {20000, 2000}, t1, t2));
  EXPECT_LT(t1, t2);
  EXPECT_NEAR(conic.PointAt(static_cast<float>(t1)).Y, 2000, 0.01f);
  EXPECT_NEAR(conic.PointAt(static_cast<float>(t2)).Y, 2000, 0.01f);
  EXPECT_FALSE(conic.IntersectLine({-20000, 20000}, {20000, 20000}, t1, t2));
  EXPECT_EQ(t1, -1);
  EXPECT_EQ(t2, -1);

  TPoint2D pt{7, 7};
  float distSqr = 3;
  // Nearest is measured from the first point of the line, so swapping its ends picks the other
  // crossing.
  const float left = conic.NearestLineCrossing({-20000, 2000}, {20000, 2000}, pt, distSqr);
  EXPECT_LT(left, 0.5f);
  EXPECT_NEAR(distSqr, PtDistSqr(pt, {-20000, 2000}), 1);
  EXPECT_GT(conic.NearestLineCrossing({20000, 2000}, {-20000, 2000}, pt, distSqr), 0.5f);
  // A miss returns -1 and must leave the point as the caller set it.
  pt = {7, 7};
  EXPECT_EQ(conic.NearestLineCrossing({-20000, 20000}, {20000, 20000}, pt, distSqr), -1);
  EXPECT_EQ(pt, (TPoint2D{7, 7}));

  const TQRSegment line = GridLine({0, 0}, {1000, 0});
  EXPECT_FALSE(line.IntersectLine({0, 5}, {1000, 5}, t1, t2));  // parallel
  // A line can be crossed once only: t1 holds 250 / 1000 = 0.25 and t2 stays -1.
  ASSERT_TRUE(line.IntersectLine({250, -5}, {250, 5}, t1, t2));
  EXPECT_EQ(t1, 0.25);
  EXPECT_EQ(t2, -1);
}

TEST(QRSegmentCrossings, CrossingsOfEachPairOfKinds) {
  TQRSegment line = GridLine({0, 0}, {10000, 10000});
  TQRSegment cross = GridLine({0, 10000}, {10000, 0});
  TIntersectionList list = line.Intersect(cross, false);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_FLOAT_EQ(list[0].TA, 0.5f);
  EXPECT_FLOAT_EQ(list[0].TB, 0.5f);

  // A line through an arc: the crossing is recorded on the conic's side.
  TQRSegment arc = GridConic({-10000, 0}, {0, 10000}, {10000, 0}, 1);
  TQRSegment chord = GridLine({-20000, 2000}, {0, 2000});
  // The chord ends at x = 0, so it meets only the left crossing, near x = -7746; the one at 7746
  // lies beyond its end.
  list = chord.Intersect(arc, false);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0].SegA, &arc);
  ExpectPointNear(arc.PointAt(list[0].TA), chord.PointAt(list[0].TB), 2);
  list = arc.Intersect(chord, false);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0].SegA, &arc);

  // Two arcs crossing twice.
  TQRSegment other = GridConic({-10000, 8000}, {0, -4000}, {10000, 8000}, 0.6f);
  // At x = 0 the second arc is at height 3500, below the first at 5000, but at both its ends it is
  // above, so they cross once on each side.
  list = arc.Intersect(other, false);
  ASSERT_EQ(list.Count(), 2);
  for (const TIntersectionPt& pt : list) ExpectPointNear(arc.PointAt(pt.TA), other.PointAt(pt.TB), 2);
  EXPECT_NE(list[0].TA, list[1].TA);
}

TEST(QRSegmentCrossings, LargeConicsWithAWeightNearOneKeepTheirCrossings) {
  // On conics this size a weight 0.5% off 1 moves points by thousands of
  // grid units; the crossings must still be matched on the other conic.
  for (float w : {0.995f, 1.005f}) {
    // At weight 0.995 the top of this conic drops from 4000000 to about 3989975, some 10000 units.
    TQRSegment arc = GridConic({0, 0}, {4000000, 8000000}, {8000000, 0}, w);
    TQRSegment other = GridConic({1000000, 6000000}, {4000000, -3000000}, {7000000, 6000000}, 1.0f / w);
    EXPECT_EQ(arc.Intersect(other, false).Count(), 2) << w;
    EXPECT_EQ(other.Intersect(arc, false).Count(), 2) << w;
  }
}

TEST(QRSegmentCrossings, ChainsRunningAlongsideDoNotCrossAtTheirJoints) {
  TQRSegment a1 = GridLine({0, 0}, {10000, 0}), a2 = GridLine({10000, 0}, {10000, 10000});
  TQRSegment b1 = GridLine({0, 5}, {10000, 5}), b2 = GridLine({10000, 5}, {10000, 10000});
  // Unlinked, the end (10000, 0) and the start (10000, 5) are close enough to count as touching.
  // Once the links show that both chains pass through this corner side by side, the same pair must
  // give nothing.
  EXPECT_EQ(a1.Intersect(b2, true).Count(), 1);  // the touching ends
  a1.Next = &a2;
  a2.Prev = &a1;
  b1.Next = &b2;
  b2.Prev = &b1;
  EXPECT_TRUE(a1.Intersect(b2, true).IsEmpty());
  EXPECT_TRUE(a2.Intersect(b1, true).IsEmpty());
  EXPECT_EQ(a1.Intersect(b2, false).Count(), 0);
}

// The implicit equation is quadratic in x and y, so multiplying it by the squared denominator of
// the point formula leaves a polynomial of degree 4 in t. The coordinates are taken relative to
// the start of Other, as its implicit form expects.
TEST(QRSegmentCrossings, ConicQuarticIsOthersEquationAlongSelf) {
  const TQRSegment self = GridConic({0, 0}, {3000, 9000}, {12000, 1000}, 1.7f);
  const TQRSegment other = GridConic({-2000, 4000}, {6000, -3000}, {14000, 6000}, 0.45f);
  TPolyCoeffs c;
  self.ConicQuartic(other, c);
  const TConicImplicit q = other.GetImplicit();
  for (double t : {0.0, 0.1, 0.37, 0.62, 0.9, 1.0}) {
    const double s = 1 - t, w = self.Weight;
    const double den = s * s + 2 * w * t * s + t * t;
    const double x = (s * s * self.StartPt.X + 2 * w * t * s * self.CtrlPt.X + t * t * self.EndPt.X) / den;
    const double y = (s * s * self.StartPt.Y + 2 * w * t * s * self.CtrlPt.Y + t * t * self.EndPt.Y) / den;
    const double direct = q.ValueAt(x - other.StartPt.X, y - other.StartPt.Y) * den * den;
    EXPECT_NEAR(PolyEval(c, 4, t), direct, 1e-9 * std::fabs(c[0]) + 1e-6 * std::fabs(direct)) << t;
  }
}

// ---- Seeded comparison with a brute-force search ----------------------------------

// Double-precision point and derivative, written independently of the
// segment's own evaluation.
struct TJet {
  double X, Y, DX, DY;
};

TJet Evaluate(const TQRSegment& s, double t) {
  if (s.IsLine) {
    const double dx = static_cast<double>(s.EndPt.X) - s.StartPt.X, dy = static_cast<double>(s.EndPt.Y) - s.StartPt.Y;
    return {s.StartPt.X + t * dx, s.StartPt.Y + t * dy, dx, dy};
  }
  // The point is a weighted sum divided by den, so the derivative follows the quotient rule. At
  // weight 1 den is 1 and dden is 0, which leaves the plain parabola.
  const double u = 1 - t, w = s.Weight;
  const double b0 = u * u, b1 = 2 * w * t * u, b2 = t * t;
  const double d0 = -2 * u, d1 = 2 * w * (1 - 2 * t), d2 = 2 * t;
  const double den = b0 + b1 + b2, dden = d0 + d1 + d2;
  const double nx = b0 * s.StartPt.X + b1 * s.CtrlPt.X + b2 * s.EndPt.X;
  const double ny = b0 * s.StartPt.Y + b1 * s.CtrlPt.Y + b2 * s.EndPt.Y;
  const double dnx = d0 * s.StartPt.X + d1 * s.CtrlPt.X + d2 * s.EndPt.X;
  const double dny = d0 * s.StartPt.Y + d1 * s.CtrlPt.Y + d2 * s.EndPt.Y;
  return {nx / den, ny / den, (dnx * den - nx * dden) / (den * den), (dny * den - ny * dden) / (den * den)};
}

struct TTrueCrossing {
  double TA, TB, X, Y;
  // Sine of the angle between the two tangents, from 0 for a glancing touch to 1 for a right
  // angle.
  double SinAngle;
};

// Crossings of the two curves: crossings of fine polylines, polished by
// Newton steps on A(ta) = B(tb).
std::vector<TTrueCrossing> BruteForceCrossings(const TQRSegment& a, const TQRSegment& b) {
  constexpr int kSteps = 400;
  std::vector<TJet> pa, pb;
  for (int i = 0; i <= kSteps; ++i) {
    pa.push_back(Evaluate(a, static_cast<double>(i) / kSteps));
    pb.push_back(Evaluate(b, static_cast<double>(i) / kSteps));
  }
  std::vector<TTrueCrossing> found;
  for (int i = 0; i < kSteps; ++i) {
    const double ex = pa[i + 1].X - pa[i].X, ey = pa[i + 1].Y - pa[i].Y;
    for (int j = 0; j < kSteps; ++j) {
      const double fx = pb[j + 1].X - pb[j].X, fy = pb[j + 1].Y - pb[j].Y;
      const double den = ex * fy - ey * fx;
      // Parallel spans have no single crossing and would divide by zero.
      if (den == 0) continue;
      const double gx = pb[j].X - pa[i].X, gy = pb[j].Y - pa[i].Y;
      const double u = (gx * fy - gy * fx) / den, v = (gx * ey - gy * ex) / den;
      // The ranges are half open, so a crossing exactly on a joint between two spans belongs to
      // the later span only.
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      // Span index plus fraction becomes a curve parameter: span 100 at 0.5 gives 100.5 / 400 =
      // 0.25125.
      double ta = (i + u) / kSteps, tb = (j + v) / kSteps;
      for (int k = 0; k < 30; ++k) {
        const TJet ja = Evaluate(a, ta), jb = Evaluate(b, tb);
        const double rx = ja.X - jb.X, ry = ja.Y - jb.Y;
        const double det = -ja.DX * jb.DY + jb.DX * ja.DY;
        // Parallel tangents give Newton no direction, so the estimate reached so far is kept.
        if (det == 0) break;
        ta -= (-rx * jb.DY + jb.DX * ry) / det;
        tb -= (ja.DX * ry - ja.DY * rx) / det;
      }
      // Written as a negated test so that a NaN from the iteration is dropped too.
      if (!(ta >= 0 && ta <= 1 && tb >= 0 && tb <= 1)) continue;
      const TJet ja = Evaluate(a, ta), jb = Evaluate(b, tb);
      const double sinAngle =
          std::fabs(ja.DX * jb.DY - ja.DY * jb.DX) / (std::hypot(ja.DX, ja.DY) * std::hypot(jb.DX, jb.DY));
      bool duplicate = false;
      // Several spans can converge to one crossing, so points less than one unit apart are counted
      // once.
      for (const TTrueCrossing& c : found) duplicate = duplicate || std::hypot(c.X - ja.X, c.Y - ja.Y) < 1;
      if (!duplicate) found.push_back({ta, tb, ja.X, ja.Y, sinAngle});
    }
  }
  return found;
}

// A line or conic with its points within Size of Centre.
TQRSegment RandomGridSegment(std::mt19937& rng, const TPoint2D& centre, float size) {
  // Drawing the logarithm evenly makes weights from 0.25 to 1 as likely as those from 1 to 4.
  std::uniform_real_distribution<float> logWeight(std::log(0.25f), std::log(4.0f)), offset(-1, 1);
  std::bernoulli_distribution isLine(0.4);
  auto pt = [&] {
    return TPoint2D{std::nearbyint(centre.X + size * offset(rng)), std::nearbyint(centre.Y + size * offset(rng))};
  };
  // The control point is drawn for lines as well, which then ignore it.
  const TPoint2D a = pt(), c = pt(), b = pt();
  if (isLine(rng)) return TQRSegment(a, b, 1);
  return TQRSegment(a, c, b, 1, std::exp(logWeight(rng)));
}

double DistToEnds(double x, double y, const TQRSegment& s) {
  return std::min(std::hypot(x - s.StartPt.X, y - s.StartPt.Y), std::hypot(x - s.EndPt.X, y - s.EndPt.Y));
}

TEST(QRSegmentCrossings, RandomPairsAgreeWithABruteForceSearch) {
  constexpr double kGridTol = 128;
  // Crossings near an end point belong to the end-point rule, and glancing
  // ones may be found once, twice or not at all.
  constexpr double kEndMargin = 4 * kGridTol;
  // A sine of 0.05 is an angle of about 2.9 degrees.
  constexpr double kMinSinAngle = 0.05;
  std::mt19937 rng(20240611);
  int32_t checked = 0;
  // Pairs of every size from 2000 units to the whole grid.
  std::uniform_real_distribution<float> coord(0, 16777216.0f), logSize(std::log(2000.0f), std::log(8e6f));
  for (int pair = 0; pair < 600; ++pair) {
    const TPoint2D centre{coord(rng), coord(rng)};
    const float size = std::exp(logSize(rng));
    TQRSegment a = RandomGridSegment(rng, centre, size);
    TQRSegment b = RandomGridSegment(rng, centre, size);
    // Every crossing reported, with or without the overlap rules, is one.
    for (bool checkOverlap : {true, false}) {
      for (TIntersectionPt pt : a.Intersect(b, checkOverlap)) {
        // Intersect may list the conic first, so the copy is turned until TA belongs to a and TB
        // to b.
        pt.OrientTo(&a);
        ASSERT_EQ(pt.SegB, &b);
        const TJet ja = Evaluate(a, pt.TA), jb = Evaluate(b, pt.TB);
        EXPECT_LE(std::hypot(ja.X - jb.X, ja.Y - jb.Y), kGridTol + 1) << "pair " << pair;
      }
    }
    // Every clear crossing away from the end points is reported.
    const TIntersectionList found = a.Intersect(b, false);
    for (const TTrueCrossing& c : BruteForceCrossings(a, b)) {
      if (DistToEnds(c.X, c.Y, a) < kEndMargin || DistToEnds(c.X, c.Y, b) < kEndMargin) continue;
      if (c.SinAngle < kMinSinAngle) continue;
      ++checked;
      bool matched = false;
      for (TIntersectionPt pt : found) {
        pt.OrientTo(&a);
        const TJet ja = Evaluate(a, pt.TA);
        // Matching goes by position on a, not by parameter, since the same parameter step covers
        // different distances on different curves.
        matched = matched || std::hypot(ja.X - c.X, ja.Y - c.Y) <= kGridTol;
      }
      EXPECT_TRUE(matched) << "pair " << pair << " misses the crossing at " << c.TA << ", " << c.TB;
    }
  }
  // Guards against a run in which the filters above skip nearly all crossings and the comparison
  // proves nothing.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace zn
