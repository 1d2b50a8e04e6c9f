// The output renderer: filling the scan-line span buffer, and painting an
// A4 page of 1,000 objects at 300 dpi (2480 x 3508 pixels).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "output/render/cmf_render.h"
#include "output/render/scan_buffer.h"

namespace zn {
namespace {

constexpr float kA4Width = 210, kA4Height = 297;
constexpr float kDpi300 = 300 / 25.4f;

// Star outlines with Points points and conic corners, scattered over the
// page, as page-millimetre curves.
TGeoCurvePtr Star(const TPoint2D& centre, float radius, int32_t points) {
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  // Starts at an inner corner: a contour opens on a point of the curve.
  for (int32_t k = 1; k <= 2 * points; ++k) {
    const float r = k % 2 == 0 ? radius : radius * 0.45f;
    const float a = float(M_PI) * k / points;
    const TPoint2D p{centre.X + r * std::cos(a), centre.Y + r * std::sin(a)};
    if (k % 2 == 0)
      curve->AddControlPoint(p, 0.7f);
    else
      curve->AddPoint(p);
  }
  curve->EndContour(true);
  curve->EndUpdate();
  return curve;
}

// One star of 12 points and its 24 conics and edges per iteration, filled
// into a buffer as tall as an A4 page at 300 dpi, sorted and read as spans.
void BM_ScanBufferFill(benchmark::State& state) {
  const auto rows = int32_t(kA4Height * kDpi300);
  const TPoint2D centre{kA4Width * kDpi300 / 2, rows / 2.0f};
  const float radius = float(state.range(0));
  int64_t spans = 0;
  for (auto _ : state) {
    TScanBuffer buffer(rows);
    for (int32_t k = 0; k < 24; ++k) {
      const float a0 = float(M_PI) * k / 12, a1 = float(M_PI) * (k + 1) / 12;
      const float r0 = k % 2 == 0 ? radius : radius / 2, r1 = k % 2 == 0 ? radius / 2 : radius;
      const TPoint2D p{centre.X + r0 * std::cos(a0), centre.Y + r0 * std::sin(a0)};
      const TPoint2D q{centre.X + r1 * std::cos(a1), centre.Y + r1 * std::sin(a1)};
      if (k % 2 == 0)
        buffer.AddCurve(p, {(p.X + q.X) / 2 + 10, (p.Y + q.Y) / 2 + 10}, q, 0.25f, 0.7f);
      else
        buffer.AddEdge(p, q);
    }
    buffer.SortRows();
    for (int32_t row = 0; row < rows; ++row) spans += buffer.GetRowSpans(row).Count();
  }
  benchmark::DoNotOptimize(spans);
  state.counters["spans/iter"] = benchmark::Counter(double(spans) / double(state.iterations()));
}
BENCHMARK(BM_ScanBufferFill)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

TRef<TcmfFile> Page(int32_t objects) {
  auto file = MakeRef<TcmfFile>();
  file->Bounds = {0, 0, kA4Width, kA4Height};
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(0, kA4Width), y(0, kA4Height), size(2, 20);
  for (int32_t k = 0; k < objects; ++k) {
    auto geo = MakeRef<TcmfGeo>();
    geo->SetFillPath(Star({x(rng), y(rng)}, size(rng), 5 + k % 7));
    geo->Attrs.FillRef = 0x10000000 | int32_t(rng() & 0xFFFFFF);
    geo->Attrs.Transparency = k % 3 == 0 ? 100 : 0;
    geo->Attrs.Bounds = geo->FillPath->GetBounds();
    file->Root->AddChild(geo);
  }
  return file;
}

void BM_RenderA4Page300Dpi(benchmark::State& state) {
  const TRef<TcmfFile> file = Page(int32_t(state.range(0)));
  TBitmap32 target(int32_t(kA4Width * kDpi300), int32_t(kA4Height * kDpi300));
  const bool smooth = state.range(1) != 0;
  for (auto _ : state) {
    target.Clear(0xFFFFFFFF);
    auto render = MakeRef<TcmfRender>();
    render->Smooth = smooth;
    render->RenderInto(file.get(), &target, TMatrixObj::CreateScaleOffset(kDpi300, kDpi300, 0, 0));
  }
  benchmark::DoNotOptimize(target.Pixel(100, 100));
}
BENCHMARK(BM_RenderA4Page300Dpi)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zn
