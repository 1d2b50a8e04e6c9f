// ctest-label: import
// DXF files read into outlines: a file that loads has entities with finite
// bounds of some extent; the logo holds one outline per entity with finite
// points, and the converter makes at most one curve object per outline.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "import/dxf/dxf_entities.h"
#include "import/dxf/dxf_loader.h"
#include "import/model/mfp_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto loader = zn::MakeRef<zn::TDxfLoader>();
  if (!loader->LoadFromText(text)) {
    ZN_FUZZ_CHECK(!loader->Builder());
    return 0;
  }
  const zn::TRect2D bounds = loader->Builder()->GetBounds();
  ZN_FUZZ_CHECK(zn::fuzz::IsFinite(bounds));
  ZN_FUZZ_CHECK(bounds.Right > bounds.Left || bounds.Bottom > bounds.Top);
  ZN_FUZZ_CHECK(loader->BuildLogo());
  const zn::TmfpLogo& logo = *loader->Logo();
  ZN_FUZZ_CHECK(logo.GetCount() == static_cast<int32_t>(loader->Builder()->Entities.size()));
  for (int32_t i = 0; i < logo.GetCount(); ++i) {
    auto& item = dynamic_cast<zn::TmfpGeoPath&>(*logo.GetItem(i));
    if (!item.GetPath()->Empty()) ZN_FUZZ_CHECK(zn::fuzz::IsFinite(item.GetBounds()));
  }
  auto bundle = zn::MakeRef<zn::TmfpLogoConverter>()->Convert(loader->Logo());
  ZN_FUZZ_CHECK(!bundle || bundle->GetObjectCount() <= logo.GetCount());
  return 0;
}
