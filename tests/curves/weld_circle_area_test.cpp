// The union of the benchmark's overlapping circles of quadratic pieces,
// checked for area against Debian's polygon clipping library on finely
// flattened copies, and for how far the welder let a straightened piece
// stray from the outline it stands for: a piece becomes a line only while
// its arc stays within half the near distance (64 work units) of the chord.
//
// ZN_WELD_CIRCLES sets another number of circles for a longer run (the
// benchmark's 10,000 in an optimised build). Among that many, crossings
// closer than 128 units, which the welder merges into one junction point,
// move the ends of some pieces by about that much, and the check of the
// straight pieces sees those moves as well.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "curves/weld/geo_welder.h"
#include "curves/weld/q_segment.h"
#include "weld_inputs.h"

namespace zn::weld {
namespace {

using bench::kRadius;
using bench::kSpacing;

// The referee's units per drawing unit.
constexpr double kRefScale = 16777216.0;
// Slack for the rounding of the result's points back to singles.
constexpr double kRoundingSlack = 2;
// Share of the area the rounding of the input to the work square may move.
constexpr double kAreaSlack = 1e-7;

int CircleCount() {
  const char* setting = std::getenv("ZN_WELD_CIRCLES");
  return setting ? std::atoi(setting) : 400;
}

double Cross(const TPoint2D& a, const TPoint2D& b) {
  return static_cast<double>(a.X) * b.Y - static_cast<double>(a.Y) * b.X;
}

// Signed area of a curve of lines and plain quadratics.
double ExactArea(const TGeoCurve& curve) {
  double area = 0;
  for (int32_t i = 0; i < curve.GetContourCount(); ++i)
    curve.GetContour(i)->ForEachSegment(nullptr, false, [&](const TContourSegment& s) {
      area += s.IsConic ? (Cross(s.P0, s.P1) + Cross(s.P1, s.P2)) / 3 + Cross(s.P0, s.P2) / 6
                        : Cross(s.P0, s.P2) / 2;
    });
  return area;
}

struct TPointD {
  double X, Y;
};

TPointD QuadAt(const TContourSegment& s, double t) {
  const double u = 1 - t;
  return {u * u * s.P0.X + 2 * u * t * s.P1.X + t * t * s.P2.X, u * u * s.P0.Y + 2 * u * t * s.P1.Y + t * t * s.P2.Y};
}

// The union of the circles, each piece cut into Steps chords, in drawing
// units squared.
double FlattenedUnionArea(const std::vector<TGeoCurvePtr>& circles, int steps) {
  ClipperLib::Clipper clipper;
  for (const TGeoCurvePtr& c : circles) {
    ClipperLib::Path path;
    c->GetContour(0)->ForEachSegment(nullptr, false, [&](const TContourSegment& s) {
      for (int k = 0; k < steps; ++k) {
        const TPointD p = QuadAt(s, static_cast<double>(k) / steps);
        path.emplace_back(std::llround(p.X * kRefScale), std::llround(p.Y * kRefScale));
      }
    });
    clipper.AddPath(path, ClipperLib::ptSubject, true);
  }
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const ClipperLib::Path& p : out) area += ClipperLib::Area(p);
  return area / (kRefScale * kRefScale);
}

// Chords fall short of a parabola's area by the same share of the piece
// however it is cut, so the flattening error goes with 1 / steps^2 (pieces
// cut at crossings add far less): two flattenings extrapolate it away.
double UnionArea(const std::vector<TGeoCurvePtr>& circles) {
  const double coarse = FlattenedUnionArea(circles, 32);
  const double fine = FlattenedUnionArea(circles, 64);
  return fine + (fine - coarse) / 3;
}

// Distance from P to a quadratic piece: the nearest of a few points along
// it, then narrowed down between that point's neighbours (the pieces are
// arcs of less than a quarter turn, so the distance has one minimum there).
double DistToPiece(const TPointD& p, const TContourSegment& s) {
  constexpr int kSamples = 16;
  const auto distSqr = [&](double t) {
    const TPointD q = QuadAt(s, t);
    return (q.X - p.X) * (q.X - p.X) + (q.Y - p.Y) * (q.Y - p.Y);
  };
  int best = 0;
  for (int k = 1; k <= kSamples; ++k)
    if (distSqr(static_cast<double>(k) / kSamples) < distSqr(static_cast<double>(best) / kSamples)) best = k;
  double lo = std::max(0, best - 1) / static_cast<double>(kSamples);
  double hi = std::min(kSamples, best + 1) / static_cast<double>(kSamples);
  for (int i = 0; i < 40; ++i) {
    const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (distSqr(a) < distSqr(b))
      hi = b;
    else
      lo = a;
  }
  return std::sqrt(distSqr((lo + hi) / 2));
}

// Distance from P to the box around a piece's control polygon, which holds
// the piece.
double DistToHull(const TPointD& p, const TContourSegment& s) {
  const auto gap = [](double v, float a, float b, float c) {
    return std::max({0.0, std::min({a, b, c}) - v, v - std::max({a, b, c})});
  };
  return std::hypot(gap(p.X, s.P0.X, s.P1.X, s.P2.X), gap(p.Y, s.P0.Y, s.P1.Y, s.P2.Y));
}

struct TCircleInput {
  bench::TCircleGrid Grid;
  std::vector<TGeoCurvePtr> Circles;
};

TCircleInput MakeInput(int count) {
  TCircleInput in{bench::JitteredGrid(count), {}};
  for (const TPoint2D& c : in.Grid.Centres) in.Circles.push_back(bench::Circle(c, kRadius));
  return in;
}

// Distance from P to the nearest circle outline; only the circles of the
// grid cells around P can come near it.
double DistToOutline(const TCircleInput& in, const TPointD& p) {
  double best = HUGE_VAL;
  const int gx = static_cast<int>(std::lround(p.X / kSpacing)), gy = static_cast<int>(std::lround(p.Y / kSpacing));
  for (int y = gy - 1; y <= gy + 1; ++y)
    for (int x = gx - 1; x <= gx + 1; ++x) {
      const int i = y * in.Grid.Side + x;
      if (x < 0 || x >= in.Grid.Side || y < 0 || i >= static_cast<int>(in.Circles.size())) continue;
      in.Circles[static_cast<size_t>(i)]->GetContour(0)->ForEachSegment(nullptr, false, [&](const TContourSegment& s) {
        if (DistToHull(p, s) < best) best = std::min(best, DistToPiece(p, s));
      });
    }
  return best;
}

// The straight pieces of a result: the largest distance, in work units,
// between the middle of one and the circle outlines, and the most area the
// arcs they stand for can add, in drawing units squared (the area between a
// parabola and its chord is two thirds of chord times height).
struct TStraightPieces {
  double Widest = 0;
  double AreaAllowance = 0;
};

TStraightPieces StraightPieces(const TCircleInput& in, const TGeoCurve& result, double scale) {
  TStraightPieces found;
  for (int32_t i = 0; i < result.GetContourCount(); ++i)
    result.GetContour(i)->ForEachSegment(nullptr, false, [&](const TContourSegment& s) {
      if (s.IsConic) return;
      const TPointD mid{(static_cast<double>(s.P0.X) + s.P2.X) / 2, (static_cast<double>(s.P0.Y) + s.P2.Y) / 2};
      found.Widest = std::max(found.Widest, DistToOutline(in, mid) * scale);
      found.AreaAllowance += 2.0 / 3 * std::sqrt(PtDistSqr(s.P0, s.P2)) * (kStraightDist + kRoundingSlack) / scale;
    });
  return found;
}

TEST(WeldCircleArea, UnionOfTheBenchmarkCirclesKeepsItsAreaAndItsArcs) {
  const TCircleInput in = MakeInput(CircleCount());
  TRef<TCompoundGeo> group = TCompoundGeo::Create();
  for (const TGeoCurvePtr& c : in.Circles) group->Add(c->Clone());
  TGeoWelder welder;
  const TGeoCurvePtr united = welder.WeldGroup(group.get(), 0);
  ASSERT_TRUE(united);

  const double expected = UnionArea(in.Circles);
  const double area = ExactArea(*united);
  const TStraightPieces straight = StraightPieces(in, *united, welder.Scale);
  RecordProperty("relative_area_error", std::to_string((area - expected) / expected));
  RecordProperty("widest_straight_piece", std::to_string(straight.Widest));
  // Short only by what the straightened pieces may leave out.
  EXPECT_LT(area, expected * (1 + kAreaSlack));
  EXPECT_GT(area, expected * (1 - kAreaSlack) - straight.AreaAllowance);
  EXPECT_LE(straight.Widest, kStraightDist + kRoundingSlack);
}

}  // namespace
}  // namespace zn::weld
