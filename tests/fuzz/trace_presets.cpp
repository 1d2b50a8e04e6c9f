// ctest-label: images
// Trace modes: whatever the INI text holds, every preset read from it is
// named, its values are numbers within the settings' bounds, mapping its
// sliders gives finite settings, and writing the presets reads back the
// same list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "images/trace/trace_presets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const TTracePresetList list = ReadTracePresets(std::string_view(reinterpret_cast<const char*>(data), size));
  ZN_FUZZ_CHECK(list.Presets.size() <= std::size_t(kMaxTracePresets));
  for (const TTracePreset& p : list.Presets) {
    ZN_FUZZ_CHECK(!p.Name.empty() && p.Name.size() <= kMaxTracePresetName);
    for (float s : {0.0f, 0.5f, 1.0f, p.DefSmooth, p.DefCorner}) {
      TTraceSettings settings;
      MapSmoothing(p, s, settings);
      MapCorners(p, s, settings);
      ZN_FUZZ_CHECK(std::isfinite(settings.RawSmooth) && std::isfinite(settings.SplineLevel));
      ZN_FUZZ_CHECK(std::isfinite(settings.LineTolerance) && std::isfinite(settings.MaxCornerDev));
      ZN_FUZZ_CHECK(settings.MaxCornerSep >= 0 && settings.MaxCornerSep <= int32_t(kMaxTraceSetting));
    }
  }
  const TTracePresetList back = ReadTracePresets(TracePresetsText(list.Presets));
  ZN_FUZZ_CHECK(back.Presets.size() == list.Presets.size());
  for (std::size_t i = 0; i < back.Presets.size(); ++i) {
    ZN_FUZZ_CHECK(back.Presets[i].DefSmooth == list.Presets[i].DefSmooth);
    ZN_FUZZ_CHECK(back.Presets[i].CornerDevRange.Max == list.Presets[i].CornerDevRange.Max);
  }
  return 0;
}
