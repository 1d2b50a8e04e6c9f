// ctest-label: output
// A cutter definition as the settings store holds it: 8-bit text of
// "BeginPlotter:", "BeginSettings:" and "BeginEmulation:" blocks. Whatever
// the bytes, parsing ends; a definition that parses writes text that parses
// back to the same description, settings and emulation.
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "output/cutting/plotter_text.h"
#include "output/cutting/user_plotter.h"

namespace zn {
namespace {

void CheckPlotterDefinition(const uint8_t* data, size_t size) {
  const std::string text = StoredBytesToText(std::string_view(reinterpret_cast<const char*>(data), size));
  TUserPlotter plotter;
  if (!plotter.Parse(SplitTextLines(text))) {
    ZN_FUZZ_CHECK(!plotter.Info && !plotter.Settings && !plotter.Emulation);
    return;
  }
  ZN_FUZZ_CHECK(plotter.Info->PlotterID() >= 0 && plotter.Emulation->IsValid());
  TUserPlotter back;
  ZN_FUZZ_CHECK(back.Parse(SplitTextLines(JoinCrLfLines(plotter.FormatLines()))));
  ZN_FUZZ_CHECK(*back.Info == *plotter.Info);
  ZN_FUZZ_CHECK(*back.Settings == *plotter.Settings);
  ZN_FUZZ_CHECK(*back.Emulation == *plotter.Emulation);
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::CheckPlotterDefinition(data, size);
  return 0;
}
