// ctest-label: framework
// Availability expressions as action engines and GUI definitions write them:
// compiled by the context engine, every item made must read back equal from
// its one-line form, and evaluation must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "framework/contexts/context_engine.h"

namespace {

// Gives the oracle one integer, one boolean and one float under fixed ids, so an expression that
// names 161, 172 or 100291 has a published value to compare with.
void PublishSomeValues(zn::TPropertyOrical& oracle) {
  auto list = std::make_unique<zn::TPublishedDatalist>();
  list->Add(std::make_unique<zn::TDataInt>(161, 1));
  list->Add(std::make_unique<zn::TDataBool>(172, true));
  list->Add(std::make_unique<zn::TDataFloat>(100291, 2.5f));
  oracle.PropDispatcher.Publish(std::move(list), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  zn::TPropertyOrical oracle;
  PublishSomeValues(oracle);
  zn::TContextEngine engine(oracle);

  const int32_t id = engine.CompileContext(text);
  ZN_FUZZ_CHECK(id >= -1);
  // Ids of -1 and 0 pass without an item; only a positive id must be found in the engine.
  ZN_FUZZ_CHECK(id <= 0 || engine.FindItem(id) != nullptr);
  // Ids are handed out without gaps: three items made must move NextID exactly three past
  // kFirstContextItemID.
  ZN_FUZZ_CHECK(engine.ItemCount() == engine.NextID() - zn::kFirstContextItemID);

  for (const std::string& line : engine.DumpContexts()) {
    // The id is read as hexadecimal after skipping the line's first character, and parsing stops
    // at the first non-hex character.
    const auto itemID = std::strtoul(line.c_str() + 1, nullptr, 16);
    const zn::TContextScript* item = engine.FindItem(static_cast<int32_t>(itemID));
    ZN_FUZZ_CHECK(item != nullptr);
    const zn::TRef<zn::TContextScript> read = zn::ReadContextLine(item->GetAsCommaText());
    ZN_FUZZ_CHECK(read && read->ID == item->ID && read->Equals(*item));
    // An item with empty text reads back as "?", so the two texts may differ in that case alone.
    ZN_FUZZ_CHECK(read->Text == (item->Text.empty() ? "?" : item->Text));
  }
  engine.EvaluateAll();
  engine.GetContextValue(id);
  return 0;
}
