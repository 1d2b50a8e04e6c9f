// Text flowing around objects: building the wrap shape of a page of
// obstacles (grown boxes and offset outlines) and the checksum the text
// object computes on every update pass to see whether to rebuild it.
#include <benchmark/benchmark.h>

#include "document/shapes/text_wrap_source.h"
#include "drawing/zn_link.h"
#include "text/object/text_wrap_utils.h"

namespace {

using namespace zn;

class TBenchObstacle : public TZnLink, public ITextWrapSource {
 public:
  TBenchObstacle(const TRect2D& r, int32_t mode) : rect_(r), mode_(mode) {}
  bool GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) override {
    bounds = rect_;
    distance = 2;
    key = static_cast<int32_t>(rect_.Left * 131 + rect_.Top);
    mode = mode_;
    return true;
  }
  TRef<TCompoundGeo> GetWrapOutline() override {
    auto geo = TCompoundGeo::Create();
    TGeoCurvePtr curve = TGeoCurve::Create();
    curve->BeginUpdate(0.0001f);
    curve->AddCircle({(rect_.Left + rect_.Right) / 2, (rect_.Top + rect_.Bottom) / 2}, RectWidth(rect_) / 2);
    curve->EndUpdate();
    geo->Add(std::move(curve));
    return geo;
  }

 private:
  TRect2D rect_;
  int32_t mode_;
};

// A page of Count round obstacles, 10 units across, on a grid over the
// text rectangle (0, 0, 500, 500).
TRef<TZnLink> Page(int32_t count, int32_t mode) {
  auto page = MakeRef<TZnLink>();
  const int32_t perRow = 20;
  for (int32_t i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % perRow) * 25;
    const float y = static_cast<float>(i / perRow) * 25;
    page->AddChild(new TBenchObstacle({x, y, x + 10, y + 10}, mode), -1, true);
  }
  return page;
}

constexpr TRect2D kTextRect{0, 0, 500, 500};

void BuildShape(benchmark::State& state, int32_t mode) {
  const TRef<TZnLink> page = Page(static_cast<int32_t>(state.range(0)), mode);
  for (auto _ : state) benchmark::DoNotOptimize(BuildWrapShape(page.get(), kTextRect, TAffineMatrix{}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  page->ClearChildren();
}

void BM_BuildWrapShapeBoxes(benchmark::State& state) { BuildShape(state, wmBoxBothSides); }
void BM_BuildWrapShapeOutlines(benchmark::State& state) { BuildShape(state, wmOutline); }

void BM_WrapChecksum(benchmark::State& state) {
  const TRef<TZnLink> page = Page(static_cast<int32_t>(state.range(0)), wmOutline);
  for (auto _ : state) benchmark::DoNotOptimize(WrapChecksum(page.get(), kTextRect));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  page->ClearChildren();
}

BENCHMARK(BM_BuildWrapShapeBoxes)->Arg(20)->Arg(400);
BENCHMARK(BM_BuildWrapShapeOutlines)->Arg(20)->Arg(400);
BENCHMARK(BM_WrapChecksum)->Arg(400)->Arg(4000);

}  // namespace
