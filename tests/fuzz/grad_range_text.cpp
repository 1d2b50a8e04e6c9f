// ctest-label: resources
// The text form of a gradient: any lines read without failing; a gradient
// that reads writes a text that reads back with the same stops and kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/gradient/grad_range.h"
#include "resources/list_file_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::vector<std::string> lines = SplitListLines(std::string_view(reinterpret_cast<const char*>(data), size));
  auto g = MakeRef<TGradRange>();
  if (!g->FromStrings(lines)) return 0;
  auto back = MakeRef<TGradRange>();
  if (!back->FromStrings(g->ToStrings()) || back->GetStopCount() != g->GetStopCount() || back->Kind != g->Kind)
    std::abort();
  for (int32_t i = 0; i < g->GetStopCount(); ++i)
    if (back->GetStop(i)->Color != g->GetStop(i)->Color) std::abort();
  return 0;
}
