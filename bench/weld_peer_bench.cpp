// The welder beside Debian's polygon clipping library on the same polygons
// in one run: the union of text-like glyph outlines (straight pieces) and of
// overlapping circles flattened to 0.01 for both. The two take turns within
// every iteration, so that both see the same machine load; the counters give
// the median time of each and the ratio welder / library, and the same of
// the fastest round of each.
//
// The library gets the polygons in integer units a quarter of a million to
// the drawing unit, about the welder's own work square over these inputs,
// and the conversion into them counts in its time as the welder's counts in
// its own. It fills non-zero, as the welder counts its contours.
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "curves/weld/geo_welder.h"
#include "peer_timing.h"
#include "weld_inputs.h"

namespace {

using namespace zn::weld::bench;
using zn::bench::HoldTheHeap;
using zn::bench::Median;
using zn::bench::MillisecondsSince;
using Clock = zn::bench::PeerClock;

// Library units per drawing unit.
constexpr double kPeerScale = 262144.0;
// Flatness of the circles for both.
constexpr float kCircleFlatness = 0.01f;

ClipperLib::Paths ToPeerPaths(const zn::TGeoCurve& curve) {
  ClipperLib::Paths paths;
  for (int32_t i = 0; i < curve.GetContourCount(); ++i) {
    const zn::TGeoContour* contour = curve.GetContour(i);
    ClipperLib::Path& path = paths.emplace_back();
    for (int32_t k = contour->FirstIndex; k <= contour->LastIndex; ++k) {
      const TPoint2D p = curve.GetWorldPoint(k);
      path.emplace_back(std::llround(p.X * kPeerScale), std::llround(p.Y * kPeerScale));
    }
  }
  return paths;
}

size_t PeerUnion(const std::vector<const zn::TGeoCurve*>& curves) {
  ClipperLib::Clipper clipper;
  for (const zn::TGeoCurve* c : curves) clipper.AddPaths(ToPeerPaths(*c), ClipperLib::ptSubject, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out.size();
}

// Times Welder and Peer in turn per iteration and reports both medians.
template <class WelderFn, class PeerFn>
void Compare(benchmark::State& state, WelderFn welder, PeerFn peer) {
  HoldTheHeap();
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(welder());
    ours.push_back(MillisecondsSince(start));
    start = Clock::now();
    benchmark::DoNotOptimize(peer());
    theirs.push_back(MillisecondsSince(start));
  }
  const double a = Median(ours), b = Median(theirs);
  state.counters["welder_ms"] = a;
  state.counters["peer_ms"] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0;
  // The fastest rounds: on a loaded machine the least disturbed ones.
  const double fastA = *std::min_element(ours.begin(), ours.end());
  const double fastB = *std::min_element(theirs.begin(), theirs.end());
  state.counters["welder_min_ms"] = fastA;
  state.counters["peer_min_ms"] = fastB;
  state.counters["min_ratio"] = fastB > 0 ? fastA / fastB : 0;
}

// The second argument 1 lets the welder weld a large text in batches on
// the helper threads, as the program does; 0 holds it to one weld on one
// thread.
void BM_TextOutlinesBesideTheLibrary(benchmark::State& state) {
  const TText text = TextOutlines(static_cast<int>(state.range(0)));
  const bool batches = state.range(1) != 0;
  state.SetLabel(batches ? "in batches" : "one thread");
  Compare(
      state,
      [&] {
        zn::weld::TGeoWelder welder;
        welder.WeldInBatches = batches;
        return welder.WeldCurve(text.Curve.get())->GetContourCount();
      },
      [&] { return PeerUnion({text.Curve.get()}); });
}
BENCHMARK(BM_TextOutlinesBesideTheLibrary)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_FlatCirclesBesideTheLibrary(benchmark::State& state) {
  const TCircleGrid grid = JitteredGrid(static_cast<int>(state.range(0)));
  zn::TRef<zn::TCompoundGeo> group = zn::TCompoundGeo::Create();
  std::vector<zn::TGeoCurvePtr> flat;
  std::vector<const zn::TGeoCurve*> curves;
  for (const TPoint2D& c : grid.Centres) {
    flat.push_back(Circle(c, kRadius)->MakePolylineCopy(nullptr, kCircleFlatness));
    curves.push_back(flat.back().get());
    group->Add(flat.back()->Clone());
  }
  Compare(
      state,
      [&] {
        zn::weld::TGeoWelder welder;
        return welder.WeldGroup(group.get(), 0)->GetContourCount();
      },
      [&] { return PeerUnion(curves); });
}
BENCHMARK(BM_FlatCirclesBesideTheLibrary)->Arg(100)->Unit(benchmark::kMillisecond);

// The digests of the welds above (the texts welded in one piece) and of the
// conic circles, in the label: run with --benchmark_filter=ResultDigest
// before and after a change.
void BM_ResultDigest(benchmark::State& state) {
  std::string label;
  auto add = [&label](const char* name, const zn::TGeoCurve& result) {
    char text[64];
    std::snprintf(text, sizeof text, "%s=%016llx ", name, static_cast<unsigned long long>(ResultDigest(result)));
    label += text;
  };
  for (auto _ : state) {
    label.clear();
    for (const int glyphs : {100, 1000, 10000}) {
      const TText text = TextOutlines(glyphs);
      zn::weld::TGeoWelder welder;
      welder.WeldInBatches = false;
      add(("glyphs" + std::to_string(glyphs)).c_str(), *welder.WeldCurve(text.Curve.get()));
    }
    for (const int circles : {100, 1000}) {
      const TCircleGrid grid = JitteredGrid(circles);
      zn::TRef<zn::TCompoundGeo> conic = zn::TCompoundGeo::Create();
      zn::TRef<zn::TCompoundGeo> flat = zn::TCompoundGeo::Create();
      for (const TPoint2D& c : grid.Centres) {
        conic->Add(Circle(c, kRadius));
        flat->Add(Circle(c, kRadius)->MakePolylineCopy(nullptr, kCircleFlatness));
      }
      zn::weld::TGeoWelder welder;
      add(("circles" + std::to_string(circles)).c_str(), *welder.WeldGroup(conic.get(), 0));
      add(("flat" + std::to_string(circles)).c_str(), *welder.WeldGroup(flat.get(), 0));
    }
  }
  state.SetLabel(label);
}
BENCHMARK(BM_ResultDigest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
