// ctest-label: foundation
// The numeric expressions of entry fields, as users type them. Any text
// either evaluates to a finite value within the asked magnitudes or is
// refused; the evaluation round limit is the one documented failure.
#include <cmath>

#include "foundation/assertion.h"
#include "foundation/text/num_parser.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TNumParser parser;
  try {
    if (!parser.Evaluate(fuzz::TextOf(data, size), 25.4)) return 0;
  } catch (const EAssertionFailed&) {
    return 0;
  }
  ZN_FUZZ_CHECK(std::isfinite(parser.Result));
  ZN_FUZZ_CHECK(std::fabs(parser.Result) <= parser.MaxMagnitude);
  return 0;
}
