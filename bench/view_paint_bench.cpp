// The view's own painters on a full-HD paint job: the background clear and
// the grid as lines and as dots at a zoom where every mark is drawn (the
// densest the grid ever gets, marks 8 pixels apart).
#include <benchmark/benchmark.h>

#include "app/view_paint/view_painters.h"
#include "drawing/draw_surface32.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;

void Paint(benchmark::State& state, IStagePainter& painter, TPaintStage stage) {
  const TRef<IMatrix> m = AffineToIMatrix({0, 0, 8, 0, 0, 8});
  TDrawSurface32 surface(kWidth, kHeight, nullptr, nullptr, m.get());
  surface.Quality = dqRealtime;
  surface.InitGraphics();
  for (auto _ : state) {
    painter.PaintStage(surface, stage);
    benchmark::DoNotOptimize(surface.Bitmap->Pixel(0, 20));
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_Background(benchmark::State& state) {
  auto painter = MakeRef<TPainter_Background32>(psBackground, 0xFFFFFFFF);
  Paint(state, *painter, psBackground);
}
BENCHMARK(BM_Background);

void BM_GridLines(benchmark::State& state) {
  auto painter = MakeRef<TPainter_Grid32>(psGridLayer, false, TPoint2D{1, 1});
  Paint(state, *painter, psGridLayer);
}
BENCHMARK(BM_GridLines);

void BM_GridDots(benchmark::State& state) {
  auto painter = MakeRef<TPainter_Grid32>(psGridLayer, true, TPoint2D{1, 1});
  Paint(state, *painter, psGridLayer);
}
BENCHMARK(BM_GridDots);

}  // namespace
}  // namespace zn
