// ctest-label: resources
// The gradient palette file: whatever the lines hold, the palettes that
// read have names and gradients with 1 .. 9999 stops, and a gradient
// written back as a palette line reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/gradient/grad_palette_file.h"
#include "resources/list_file_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const auto lines = SplitListLines(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const TRef<TGradPal>& palette : ReadGradPalLines(lines)) {
    if (palette->Name.empty()) std::abort();
    for (const TRef<TGradRange>& g : palette->Gradients) {
      if (g->GetStopCount() < 1 || g->GetStopCount() > kGradMaxStops) std::abort();
      const TRef<TGradRange> back = ReadGradientLine(GradientLine(*g));
      if (!back || !back->Equals(*g)) std::abort();
    }
  }
  return 0;
}
