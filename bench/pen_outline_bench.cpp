// Stroking a closed contour of 10,000 segments with round joins: our pen
// outline beside Qt's painter-path stroker on the same path in the same run
// (the curve converted to a painter path once, outside the timing).
//
// Two curves: "corners", lines and conics in turn with a corner of about 50
// degrees at every vertex (a join or a trim at each of them, the worst
// case), and "smooth", tangent-continuous conics with a corner every tenth
// segment, like traced artwork.
//
// The argument is the accuracy in millionths of a world unit: the pen
// maker's tolerance, and Qt's curve threshold (0: Qt's default of 0.25,
// coarser than the 0.2 wide stroke itself). The pen maker fits its offsets
// within the larger of the tolerance and 1/400 of the half width, so with
// the tolerance 1e-6 that fill styles use it works to 0.00025 here: Qt's
// argument 250 is the same accuracy.
//
// A third case strokes many short open polylines (random points, round
// joins, butt ends) with the two taking turns every iteration, and reports
// the median and the fastest time of each and their ratios.
#include <benchmark/benchmark.h>

#include <QPainterPathStroker>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "drawing/qt_path.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/outline/geo_pen_maker.h"

namespace {

constexpr int kSegments = 10000;
constexpr float kRadius = 1000;
// Every other vertex sits this far out: with segments about 0.63 long the
// corners turn by about 50 degrees.
constexpr float kZig = 0.3f;
constexpr float kHalfWidth = 0.1f;

zn::TPoint2D Vertex(int k) {
  const double a = 2 * std::numbers::pi * k / kSegments;
  const double r = kRadius + (k % 2) * kZig;
  return {static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
}

// Lines and outward-bulging conics in turn.
zn::TGeoCurvePtr BuildPenCurve() {
  auto c = zn::TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  for (int k = 0; k < kSegments; ++k) {
    c->AddPoint(Vertex(k));
    if (k % 2) {
      const zn::TPoint2D mid = zn::VecLerp(Vertex(k), Vertex(k + 1), 0.5f);
      c->AddControlPoint(zn::VecScale(mid, 1 + 0.1f / kRadius), 0.8f);
    }
  }
  c->EndContour(true);
  c->EndUpdate();
  return c;
}

// Smooth runs of conics (tangents continue from one conic to the next) on
// a wavy circle, with a corner every tenth segment, like traced artwork.
zn::TGeoCurvePtr BuildSmoothCurve() {
  auto c = zn::TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  auto at = [](double k, double bulge) {
    const double a = 2 * std::numbers::pi * k / kSegments;
    const double r = kRadius * (1 + 0.01 * std::sin(50 * a)) + bulge;
    return zn::TPoint2D{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
  };
  for (int k = 0; k < kSegments; ++k) {
    if (k % 10 == 0) c->AddPoint(at(k, 0.3));
    c->AddControlPoint(at(k + 0.5, 0), 1);
  }
  c->EndContour(true);
  c->EndUpdate();
  return c;
}

zn::TPenParams RoundPen() {
  zn::TPenParams pen;
  zn::InitPenParams(pen);
  pen.HalfWidth = kHalfWidth;
  pen.Join = zn::kJoinRound;
  return pen;
}

using TCurveBuilder = zn::TGeoCurvePtr (*)();

// Range(0): the tolerance in millionths of a world unit, handed to the pen
// maker as its tolerance and to Qt as its curve threshold.
void BM_PenMaker(benchmark::State& state, TCurveBuilder build) {
  const zn::TGeoCurvePtr curve = build();
  const float tol = static_cast<float>(state.range(0)) / 1e6f;
  const zn::TPenParams pen = RoundPen();
  zn::TGeoPenMaker maker;
  int32_t points = 0;
  for (auto _ : state) {
    const zn::TGeoCurvePtr outline = maker.MakeOutline(*curve->GetContour(0), pen, tol);
    points = outline->GetPointCount();
    benchmark::DoNotOptimize(points);
  }
  state.counters["outline_points"] = points;
  state.counters["failures"] = maker.GetFailureCount();
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_QPainterPathStroker(benchmark::State& state, TCurveBuilder build) {
  const zn::TGeoCurvePtr curve = build();
  const QPainterPath path = zn::GeoCurveToPath(*curve, nullptr, 0.01f);
  QPainterPathStroker stroker;
  stroker.setWidth(2 * kHalfWidth);
  stroker.setJoinStyle(Qt::RoundJoin);
  stroker.setCapStyle(Qt::FlatCap);
  if (state.range(0) > 0) stroker.setCurveThreshold(static_cast<double>(state.range(0)) / 1e6);
  int elements = 0;
  for (auto _ : state) {
    const QPainterPath stroke = stroker.createStroke(path);
    elements = stroke.elementCount();
    benchmark::DoNotOptimize(elements);
  }
  state.counters["outline_elements"] = elements;
  state.SetItemsProcessed(state.iterations() * kSegments);
}

BENCHMARK_CAPTURE(BM_PenMaker, corners, BuildPenCurve)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QPainterPathStroker, corners, BuildPenCurve)
    ->Arg(250)->Arg(10000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PenMaker, smooth, BuildSmoothCurve)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QPainterPathStroker, smooth, BuildSmoothCurve)
    ->Arg(250)->Arg(10000)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- Open polylines, the two side by side ----

constexpr int kPolylines = 1000;
constexpr int kPolylinePoints = 20;
// The points lie in a square of this side; the stroke is kPolylineWidth wide.
constexpr float kPolylineBox = 100;
constexpr float kPolylineWidth = 5;
// The pen maker works to 1/400 of the half width here; Qt's curve
// threshold is set to the same.
constexpr float kPolylineTol = kPolylineWidth / 2 / 400;

std::vector<zn::TGeoCurvePtr> RandomPolylines() {
  std::mt19937 rng(29);
  std::uniform_real_distribution<float> coord(0, kPolylineBox);
  std::vector<zn::TGeoCurvePtr> lines;
  for (int i = 0; i < kPolylines; ++i) {
    auto c = zn::TGeoCurve::Create();
    c->Closed = false;
    c->BeginUpdate(0.0001f);
    for (int k = 0; k < kPolylinePoints; ++k) c->AddPoint({coord(rng), coord(rng)});
    c->EndContour(false);
    c->EndUpdate();
    lines.push_back(std::move(c));
  }
  return lines;
}

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double MillisecondsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void BM_PolylinesBesideQt(benchmark::State& state) {
  const std::vector<zn::TGeoCurvePtr> lines = RandomPolylines();
  QPainterPath path;
  for (const zn::TGeoCurvePtr& c : lines) path.addPath(zn::GeoCurveToPath(*c, nullptr, 0.01f));
  QPainterPathStroker stroker;
  stroker.setWidth(kPolylineWidth);
  stroker.setJoinStyle(Qt::RoundJoin);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setCurveThreshold(kPolylineTol);
  zn::TPenParams pen;
  zn::InitPenParams(pen);
  pen.HalfWidth = kPolylineWidth / 2;
  pen.Join = zn::kJoinRound;
  zn::TGeoPenMaker maker;

  std::vector<double> ours, theirs;
  int32_t points = 0;
  int elements = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    points = 0;
    for (const zn::TGeoCurvePtr& c : lines) points += maker.MakeOutline(*c->GetContour(0), pen, kPolylineTol)->GetPointCount();
    benchmark::DoNotOptimize(points);
    ours.push_back(MillisecondsSince(start));
    start = Clock::now();
    elements = stroker.createStroke(path).elementCount();
    benchmark::DoNotOptimize(elements);
    theirs.push_back(MillisecondsSince(start));
  }
  // What the outlines are made of, outside the timing: the pen maker's
  // round joins are conic pieces of the exact circle, Qt's are cubics.
  int32_t conics = 0;
  for (const zn::TGeoCurvePtr& c : lines)
    for (const zn::TCurvePt& pt : maker.MakeOutline(*c->GetContour(0), pen, kPolylineTol)->GetPoints())
      conics += pt.IsControl() ? 1 : 0;
  const QPainterPath stroke = stroker.createStroke(path);
  int cubics = 0;
  for (int i = 0; i < stroke.elementCount(); ++i)
    cubics += stroke.elementAt(i).type == QPainterPath::CurveToElement ? 1 : 0;
  state.counters["outline_conics"] = conics;
  state.counters["qt_cubics"] = cubics;
  const double a = Median(ours), b = Median(theirs);
  state.counters["pen_maker_ms"] = a;
  state.counters["qt_ms"] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0;
  // The fastest rounds, the least disturbed by other work on the machine.
  const double fa = ours.empty() ? 0 : *std::min_element(ours.begin(), ours.end());
  const double fb = theirs.empty() ? 0 : *std::min_element(theirs.begin(), theirs.end());
  state.counters["fastest_pen_maker_ms"] = fa;
  state.counters["fastest_qt_ms"] = fb;
  state.counters["fastest_ratio"] = fb > 0 ? fa / fb : 0;
  state.counters["outline_points"] = points;
  state.counters["qt_elements"] = elements;
  state.counters["failures"] = maker.GetFailureCount();
}
BENCHMARK(BM_PolylinesBesideQt)->Unit(benchmark::kMillisecond);

}  // namespace
