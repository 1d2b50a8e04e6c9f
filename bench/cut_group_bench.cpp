// Cut jobs of many small objects: tiling with the cut contours of every
// tile, weeding, and nesting a colour (the evolutionary search dominates).
#include <benchmark/benchmark.h>

#include "geometry/curve/compound_geo.h"
#include "output/cutting/geo_group_manager.h"

namespace zn {
namespace {

// Rows of 40 x 60 mm "letters" 10 mm apart, each with a hole.
TRef<TCompoundGeo> Letters(int32_t Count) {
  auto Geo = TCompoundGeo::Create();
  for (int32_t I = 0; I < Count; ++I) {
    // Sixty letters fill a row: number 61 falls in column 1 of row 1, at X = 50, Y = 80.
    const float X = 50.0f * (I % 60), Y = 80.0f * (I / 60);
    auto Curve = TGeoCurve::Create();
    Curve->BeginUpdate(0.0001f);
    // Rectangle and circle go into the same curve, within one update, so that the circle is the
    // letter's hole and not an object of its own.
    Curve->AddRect({X, Y, X + 40, Y + 60});
    Curve->AddCircle({X + 20, Y + 30}, 10);
    Curve->EndUpdate();
    Curve->Tag = I;
    Geo->Add(std::move(Curve));
  }
  return Geo;
}

TRef<TGeoGroupManager> Job(int32_t Count) {
  auto Manager = TGeoGroupManager::Create();
  // For comparison, a full row of letters spans 59 * 50 + 40 = 2990.
  Manager->MediaWidth = 585;
  auto Geo = Letters(Count);
  // The local reference to the letters ends when this function returns, so later calls on the
  // manager can't count on the caller to hold the geometry.
  Manager->SetGeometry(Geo.get(), {1}, false);
  return Manager;
}

void BM_TileAndCutContours(benchmark::State& State) {
  auto Manager = Job(static_cast<int32_t>(State.range(0)));
  for (auto _ : State) {
    // Grouping is part of the measured time, and the contours are asked of tiles made in this very
    // pass.
    Manager->CreateGroups();
    size_t Contours = 0;
    for (const auto& Tile : Manager->GetGroup(0)->Tiles) Contours += Tile->GetCutContours(true).size();
    benchmark::DoNotOptimize(Contours);
  }
}
BENCHMARK(BM_TileAndCutContours)->Arg(60)->Arg(600);

void BM_Weeding(benchmark::State& State) {
  auto Manager = Job(static_cast<int32_t>(State.range(0)));
  Manager->CreateGroups();
  // The group belongs to the manager, which must stay alive while this reference is used.
  TGeoCutGroup& Group = *Manager->GetGroup(0);
  Group.AutoWeed = 1;
  for (auto _ : State) {
    Group.RebuildWeeding();
    benchmark::DoNotOptimize(Group.WeedGeometry.get());
  }
}
BENCHMARK(BM_Weeding)->Arg(60)->Arg(600);

void BM_NestColour(benchmark::State& State) {
  auto Manager = Job(static_cast<int32_t>(State.range(0)));
  Manager->CreateGroups();
  TGeoCutGroup& Group = *Manager->GetGroup(0);
  for (auto _ : State) {
    Group.Nest(2);
    // The layout is put back off the clock, so that each pass nests from the reset arrangement and
    // not from the last result.
    State.PauseTiming();
    Group.ResetLayout();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_NestColour)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zn
