// ctest-label: output
// The plotter emulations file: "BeginEmulation:" ... "EndEmulation:"
// blocks of key=value lines. Whatever the bytes, loading ends with valid
// emulations of distinct names that write and read back unchanged, and their
// command templates expand exactly when they ask for no more numbers than
// given.
#include <set>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "output/cutting/command_template.h"
#include "output/cutting/plotter_database.h"
#include "output/cutting/plotter_text.h"

namespace zn {
namespace {

void CheckTemplate(const std::string& tmpl) {
  static constexpr double kValues[] = {1.5, -2.25};
  const std::optional<int32_t> count = CountTemplateValues(tmpl);
  const std::optional<std::string> expanded = ExpandCommandTemplate(tmpl, kValues);
  ZN_FUZZ_CHECK(expanded.has_value() == (count && *count <= 2));
}

void CheckPlotterEmulations(const uint8_t* data, size_t size) {
  TPlotterDatabase db;
  db.AddDefaultHPGL();
  db.LoadEmulations(SplitTextLines(StoredBytesToText(std::string_view(reinterpret_cast<const char*>(data), size))));
  db.SortByName();
  std::set<std::string> names;
  for (const TPlotterEmulation& e : db.Emulations) {
    ZN_FUZZ_CHECK(e.IsValid());
    ZN_FUZZ_CHECK(names.insert(e.EN).second);
    TPlotterEmulation back;
    ZN_FUZZ_CHECK(back.ParsePlotterEmulation(e.FormatLines()));
    back.BuiltIn = e.BuiltIn;
    ZN_FUZZ_CHECK(back == e);
    for (const std::string* tmpl : {&e.SC, &e.LC, &e.PC, &e.MC, &e.FD, &e.HE}) CheckTemplate(*tmpl);
  }
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::CheckPlotterEmulations(data, size);
  return 0;
}
