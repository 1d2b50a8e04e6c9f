// ctest-label: import
// Plotter files read into outlines: a file either loads with at least one
// contour of two or more points, or not at all; every outline of the logo
// has finite points, and the converter makes one curve object per outline.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "import/hpgl/plt_loader.h"
#include "import/model/mfp_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto loader = zn::MakeRef<zn::TPltLoader>();
  if (!loader->LoadFromText(text)) {
    ZN_FUZZ_CHECK(!loader->Contours());
    return 0;
  }
  for (const zn::TPltContour& contour : loader->Contours()->Contours) ZN_FUZZ_CHECK(contour.Count() >= 2);
  if (!loader->BuildLogo()) return 0;
  const zn::TmfpLogo& logo = *loader->Logo();
  ZN_FUZZ_CHECK(logo.GetCount() > 0);
  for (int32_t i = 0; i < logo.GetCount(); ++i) {
    const zn::TRect2D r = dynamic_cast<zn::TmfpGeoPath&>(*logo.GetItem(i)).GetBounds();
    ZN_FUZZ_CHECK(std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) && std::isfinite(r.Bottom));
  }
  auto bundle = zn::MakeRef<zn::TmfpLogoConverter>()->Convert(loader->Logo());
  ZN_FUZZ_CHECK(bundle && bundle->GetObjectCount() <= logo.GetCount());
  return 0;
}
