// The raster effects at their default resolution: the distance transform
// and glow of a 440 x 440 raster, the shadow blur whose cost must not grow
// with the softness, and a soft shadow and a glow built whole.
#include <benchmark/benchmark.h>

#include "effects/engine/effect_record.h"
#include "effects/raster/dist_transform.h"
#include "effects/raster/glow_map.h"
#include "effects/raster/shadow_raster.h"
#include "effects/raster/soft_shadow_effect.h"
#include "geometry/curve/compound_geo.h"

namespace {

constexpr int32_t kEffectSide = 440;

// A white, opaque disc of radius 200 around (220, 220). The test is strict, so the middle row is
// set from x = 21 to x = 419, which leaves a margin of about 20 pixels on every side for an effect
// to spread into.
zn::TBitmap32 DiscMask() {
  zn::TBitmap32 b(kEffectSide, kEffectSide);
  for (int32_t y = 0; y < kEffectSide; ++y)
    for (int32_t x = 0; x < kEffectSide; ++x)
      if ((x - 220) * (x - 220) + (y - 220) * (y - 220) < 200 * 200) b.SetPixel(x, y, 0xFFFFFFFF);
  return b;
}

// A closed outline of 100 x 100 units, handed on as a quadratic copy because that is what the
// effect engine gets as its source here.
zn::TRef<zn::TCompoundGeo> Square() {
  auto curve = zn::TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect({0, 0, 100, 100});
  curve->EndUpdate();
  auto source = zn::TCompoundGeo::Create();
  source->Add(std::move(curve));
  return source->MakeQuadraticCopy(true, 0.5f);
}

void BM_GlowDistance(benchmark::State& state) {
  const zn::TBitmap32 mask = DiscMask();
  for (auto _ : state) {
    zn::TSingleMap map = zn::BuildGlowDistance(mask, 0xFFFFFFFF, 8);
    benchmark::DoNotOptimize(map.Data().data());
  }
}
BENCHMARK(BM_GlowDistance)->Unit(benchmark::kMillisecond);

void BM_ShadowBlur(benchmark::State& state) {
  const zn::TBitmap32 mask = DiscMask();
  const zn::TShadowPalette palette = zn::MakeShadowPalette(1, 1, 0xFF000000, 0);
  for (auto _ : state) {
    state.PauseTiming();
    // The blur overwrites its bitmap, so each round has to begin with the unblurred mask again.
    // Making that copy is kept off the clock.
    zn::TBitmap32 b = mask;
    state.ResumeTiming();
    zn::BlurAndColorize(b, float(state.range(0)), palette);
    benchmark::DoNotOptimize(b.Bits());
  }
}
BENCHMARK(BM_ShadowBlur)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_BuildEffectRaster(benchmark::State& state) {
  const zn::TRef<zn::TCompoundGeo> source = Square();
  for (auto _ : state) {
    // A new engine each round means that no raster built earlier can be handed out again; creating
    // the engine counts towards the time.
    zn::TRef<zn::TGeoEffect> engine = zn::CreateEffectEngine(int32_t(state.range(0)), source);
    // Every effect kind in the Arg list must yield an engine of this class or one derived from it,
    // since the raster is fetched through this type.
    auto* raster = dynamic_cast<zn::TGeoSoftShadowEffect*>(engine.get());
    benchmark::DoNotOptimize(raster->GetRaster({}).get());
  }
}
BENCHMARK(BM_BuildEffectRaster)->Arg(zn::kEffectSoftShadow)->Arg(zn::kEffectGlow)->Unit(benchmark::kMillisecond);

}  // namespace
