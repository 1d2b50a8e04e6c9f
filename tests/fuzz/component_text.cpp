// ctest-label: foundation
// Component descriptions (GUI definitions, component stores): any bytes
// either parse or give a parser error naming the line.
#include "foundation/component_text.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  try {
    const TComponentText parsed = ParseComponentText(fuzz::TextOf(data, size));
    ZN_FUZZ_CHECK(!parsed.ClassName.empty());
  } catch (const EParserError& e) {
    ZN_FUZZ_CHECK(std::string_view(e.what()).starts_with("Line "));
  }
  return 0;
}
