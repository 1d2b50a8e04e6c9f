// Geometric curves at scale: building a curve of a million points (which
// measures it as well), measuring it again, moving it, and flattening it
// into a path.
#include <benchmark/benchmark.h>

#include <cmath>

#include "drawing/qt_path.h"
#include "geometry/curve/geo_curve.h"

namespace {

// Every benchmark here works on the same synthetic curve, made by BuildCurve before timing starts,
// except in the build benchmark, which times that call itself. The others then repeat one
// operation on the finished curve: measuring, changing the matrix, or flattening into a counting
// sink or a painter path. Rates are given per stored point, control points included.
constexpr int kPoints = 1000000;
constexpr int kContours = 1000;

// Wavy closed contours of alternating lines and conics (half the points are
// control points).
zn::TGeoCurvePtr BuildCurve() {
  auto c = zn::TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  // 1000 points per contour; the inner loop steps by 2 and adds a point and a control point each
  // time, so 500 of each.
  const int perContour = kPoints / kContours;
  for (int k = 0; k < kContours; ++k) {
    // A grid of 40 columns and 25 rows at a pitch of 300. Radii stay below 113, control points
    // included, so neighbouring contours do not touch.
    const float cx = static_cast<float>(k % 40) * 300, cy = static_cast<float>(k / 40) * 300;
    for (int i = 0; i < perContour; i += 2) {
      const double a = 2 * 3.14159265358979 * i / perContour;
      // The radius swings between 90 and 110, 40 times around each contour.
      const double r = 100 + 10 * std::sin(40 * a);
      const zn::TPoint2D p{cx + static_cast<float>(r * std::cos(a)), cy + static_cast<float>(r * std::sin(a))};
      c->AddPoint(p);
      const double b = a + 3.14159265358979 / perContour;
      c->AddControlPoint(
          {cx + static_cast<float>(1.02 * r * std::cos(b)), cy + static_cast<float>(1.02 * r * std::sin(b))}, 0.9f);
    }
    c->EndContour(true);
  }
  c->EndUpdate();
  return c;
}

void BM_BuildCurve1M(benchmark::State& state) {
  for (auto _ : state) {
    auto c = BuildCurve();
    benchmark::DoNotOptimize(c->GetBounds());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_BuildCurve1M)->Unit(benchmark::kMillisecond);

// Bounds, hulls, lengths, areas and the hash of every contour.
void BM_MeasureCurve1M(benchmark::State& state) {
  auto c = BuildCurve();
  for (auto _ : state) {
    // Drops the stored measurements, so that each pass has to compute them again instead of
    // reading the previous result.
    c->InvalidateCache();
    benchmark::DoNotOptimize(c->GetContour(0)->GetLength());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_MeasureCurve1M)->Unit(benchmark::kMillisecond);

// World bounds and length after a matrix change.
void BM_SetMatrixCurve1M(benchmark::State& state) {
  auto c = BuildCurve();
  float s = 1;
  for (auto _ : state) {
    // Alternates 2, 1, 2 and so on, so each pass sets a matrix that differs from the one before.
    s = s == 1 ? 2 : 1;
    c->SetMatrix({5, 5, s, 0.1f, -0.1f, s});
    benchmark::DoNotOptimize(c->GetBounds());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SetMatrixCurve1M)->Unit(benchmark::kMillisecond);

// Counts drawing calls and stores no geometry, which keeps the cost of building a real path out of
// the flattening time. The fill mode is not counted.
class TCountingSink final : public zn::IPathSink {
 public:
  void SetFillMode(zn::TPathFillMode) override {}
  void MoveTo(const zn::TPoint2D&) override { ++Ops; }
  void LineTo(const zn::TPoint2D&) override { ++Ops; }
  void CubicTo(const zn::TPoint2D&, const zn::TPoint2D&, const zn::TPoint2D&) override { ++Ops; }
  void CloseFigure() override { ++Ops; }
  int64_t Ops = 0;
};

void BM_FlattenCurve1M(benchmark::State& state) {
  auto c = BuildCurve();
  for (auto _ : state) {
    TCountingSink sink;
    c->MakePath(sink, nullptr, 0.25f);
    benchmark::DoNotOptimize(sink.Ops);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FlattenCurve1M)->Unit(benchmark::kMillisecond);

void BM_FlattenCurveToPainterPath1M(benchmark::State& state) {
  auto c = BuildCurve();
  for (auto _ : state) {
    // The path is built and destroyed inside the timed loop, so its allocations are part of the
    // result, unlike with TCountingSink.
    const QPainterPath path = zn::GeoCurveToPath(*c, nullptr, 0.25f);
    benchmark::DoNotOptimize(path.elementCount());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FlattenCurveToPainterPath1M)->Unit(benchmark::kMillisecond);

}  // namespace
