// ctest-label: import
// Illustrator, EPS and PostScript text read line by line: loading never
// fails, the primitives stay inside their lines, every path of the logo is
// finite and within the import coordinate limit, the frame is finite and
// starts at the origin, and the converter makes at most one object per
// path. Every line is also tokenized on its own, so the tokenizer and the
// operand checks see the whole input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "import/ai/ai_loader.h"
#include "import/model/mfp_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto loader = zn::MakeRef<zn::TAILoader>();
  ZN_FUZZ_CHECK(loader->LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size)));
  const zn::TAIStream& stream = loader->FileLoader()->Stream();
  for (int32_t line = 0; line < stream.LineCount(); ++line) {
    ZN_FUZZ_CHECK(stream.LineStart(line) >= 0 && size_t(stream.LineStart(line)) < size);
    ZN_FUZZ_CHECK(stream.GetLineOperator(line).size() <= 3);
  }
  if (!loader->BuildLogo()) {
    ZN_FUZZ_CHECK(!loader->Logo());
    return 0;
  }
  const zn::TmfpLogo& logo = *loader->Logo();
  ZN_FUZZ_CHECK(logo.GetCount() > 0);
  for (int32_t i = 0; i < logo.GetCount(); ++i) {
    auto& item = dynamic_cast<zn::TmfpGeoPath&>(*logo.GetItem(i));
    ZN_FUZZ_CHECK(item.GetPath()->IsSane());
  }
  ZN_FUZZ_CHECK(zn::fuzz::IsFinite(logo.SourceBounds) && zn::fuzz::IsFinite(logo.Bounds));
  ZN_FUZZ_CHECK(logo.Bounds.Left == 0 && logo.Bounds.Top == 0);
  auto bundle = zn::MakeRef<zn::TmfpLogoConverter>()->Convert(loader->Logo());
  ZN_FUZZ_CHECK(!bundle || bundle->GetObjectCount() <= logo.GetCount());
  return 0;
}
