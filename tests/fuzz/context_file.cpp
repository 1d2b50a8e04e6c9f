// ctest-label: framework
// Context and context-help files of the GUI definition: any lines load
// without harm, loaded ids never collide with ids compiled afterwards, and
// evaluation of whatever the items refer to ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "framework/contexts/context_engine.h"

namespace {

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::vector<std::string> lines = Lines(data, size);
  zn::TPropertyOrical oracle;
  auto list = std::make_unique<zn::TPublishedDatalist>();
  list->Add(std::make_unique<zn::TDataInt>(161, 1));
  list->Add(std::make_unique<zn::TDataFloat>(162, -3.5f));
  oracle.PropDispatcher.Publish(std::move(list), nullptr);

  zn::TContextEngine engine(oracle);
  engine.OnExplicit = {};
  engine.LoadContexts(lines);
  engine.BuildIndex();
  engine.LoadContextHelp(lines);

  const int32_t itemsBefore = engine.ItemCount();
  const int32_t compiled = engine.CompileContext("(161=1 AND !162<0)");
  if (compiled > 0) {
    // Three new items, none of them in place of a loaded one.
    ZN_FUZZ_CHECK(engine.ItemCount() == itemsBefore + 3);
    ZN_FUZZ_CHECK(engine.FindItem(compiled)->Text == "(161=1 AND !162<0)");
  } else {
    // Only when the file used up the ids.
    ZN_FUZZ_CHECK(engine.NextID() == std::numeric_limits<int32_t>::max());
  }
  engine.EvaluateAll();
  engine.DumpContexts();
  engine.ListContextHelp();
  return 0;
}
