// ctest-label: effects
// Stored blocks of effect objects (stream kind 1 of type 104) with their
// engine records. A block that loads saves a block that loads to the same
// kind, units, size reference, slots and placement, and saves the same
// bytes again. A raster effect of a small raster builds it without fault.
#include <cstring>

#include "effects/objects/effect_obj.h"
#include "effects/raster/soft_shadow_effect.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto effect = MakeRef<TznEffectObj>();
  if (!effect->LoadStream(stream)) {
    ZN_FUZZ_CHECK(effect->GetEngine() == nullptr);
    return 0;
  }
  TGeoEffect* engine = effect->GetEngine();
  ZN_FUZZ_CHECK(engine != nullptr && engine->SizeRef > 0);
  auto writer = fuzz::NewWriter();
  ZN_FUZZ_CHECK(effect->SaveStream(*writer, 1));
  const std::vector<uint8_t>& image = fuzz::WrittenBytes(*writer);
  TDataStream reader = fuzz::DataStreamOf(image.data(), image.size());
  auto again = MakeRef<TznEffectObj>();
  ZN_FUZZ_CHECK(again->LoadStream(reader));
  ZN_FUZZ_CHECK(again->GetEffectKind() == effect->GetEffectKind());
  ZN_FUZZ_CHECK(again->GetEngine()->RelativeUnits == engine->RelativeUnits);
  ZN_FUZZ_CHECK(again->GetEngine()->SizeRef == engine->SizeRef);
  ZN_FUZZ_CHECK(again->GetEngine()->GetParams().Slots == engine->GetParams().Slots);
  ZN_FUZZ_CHECK(std::memcmp(&again->GetCommittedPlacement(), &effect->GetCommittedPlacement(),
                            sizeof(TAffineMatrix)) == 0);
  auto rewriter = fuzz::NewWriter();
  ZN_FUZZ_CHECK(again->SaveStream(*rewriter, 1));
  ZN_FUZZ_CHECK(fuzz::WrittenBytes(*rewriter) == image);
  if (auto* raster = dynamic_cast<TGeoSoftShadowEffect*>(engine)) {
    // Small rasters only: a fuzz run measures faults, not speed.
    constexpr int64_t kMaxFuzzPixels = 200000;
    TRasterFrame frame;
    const TCompoundGeo* source = raster->GetSource();
    if (source && LayoutRasterFrame(raster->GetRasterKind(), source->GetBounds(),
                                    raster->GetInt(TGeoSoftShadowEffect::kSlotResolution),
                                    raster->GetFloat(TGeoSoftShadowEffect::kSlotSoftness), frame) &&
        int64_t{frame.Width} * frame.Height <= kMaxFuzzPixels) {
      const TRef<TEffectRaster> built = raster->GetRaster(effect->GetCommittedPlacement());
      ZN_FUZZ_CHECK(built && built->Bitmap.Width() == frame.Width && built->Bitmap.Height() == frame.Height);
    }
  }
  return 0;
}
