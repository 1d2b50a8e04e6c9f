// ctest-label: import
// Enhanced metafiles decoded into the intermediate model: loading
// never throws, a decoded logo has items with finite frames, and the
// converter makes at most one object per item.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "import/emf/emf_loader.h"
#include "import/model/mfp_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto loader = zn::MakeRef<zn::TEMFLoader>();
  if (!loader->LoadFromBytes(std::vector<uint8_t>(data, data + size))) return 0;
  if (!loader->Decode()) {
    ZN_FUZZ_CHECK(!loader->Logo());
    return 0;
  }
  const zn::TmfpLogo& logo = *loader->Logo();
  ZN_FUZZ_CHECK(logo.GetCount() > 0);
  ZN_FUZZ_CHECK(std::isfinite(logo.Matrix.M11) && std::isfinite(logo.Matrix.M22));
  auto bundle = zn::MakeRef<zn::TmfpLogoConverter>()->Convert(loader->Logo());
  ZN_FUZZ_CHECK(!bundle || bundle->GetObjectCount() <= logo.GetCount());
  return 0;
}
