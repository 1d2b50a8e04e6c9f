// ctest-label: framework
// Components in the binary streaming form, and tool stores in the binary
// and packed forms: any bytes read or fail with a read error. A component
// that reads writes as text that parses to the same component, and writes
// as binary that reads to it again; a store made from it writes text that
// reads back to the same store.
#include "foundation/read_error.h"
#include "framework/gui_def/component_binary.h"
#include "framework/gui_def/component_text_writer.h"
#include "framework/gui_def/tool_store_io.h"
#include "fuzz/fuzz_check.h"

namespace {

bool SameComponent(const zn::TComponentText& a, const zn::TComponentText& b) {
  if (a.Name != b.Name || a.ClassName != b.ClassName || a.Inherited != b.Inherited || a.Properties != b.Properties ||
      a.Children.size() != b.Children.size())
    return false;
  for (size_t i = 0; i < a.Children.size(); ++i)
    if (!SameComponent(a.Children[i], b.Children[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::string_view bytes = fuzz::TextOf(data, size);
  try {
    ToolStoreFromPacked(bytes);
  } catch (const EReadError&) {
  }
  TComponentText component;
  try {
    component = ParseComponentBinary(bytes);
  } catch (const EReadError&) {
    return 0;
  }
  ZN_FUZZ_CHECK(SameComponent(ParseComponentText(FormatComponentText(component)), component));
  ZN_FUZZ_CHECK(SameComponent(ParseComponentBinary(FormatComponentBinary(component)), component));

  std::unique_ptr<TToolComponentStore> store;
  try {
    store = ToolStoreFromDescription(component);
  } catch (const EReadError&) {
    return 0;
  }
  if (!store) return 0;
  const std::string text = ToolStoreToText(*store);
  const auto again = ToolStoreFromText(text);
  ZN_FUZZ_CHECK(again && ToolStoreToText(*again) == text);
  return 0;
}
