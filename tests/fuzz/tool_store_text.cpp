// ctest-label: framework
// Tool stores in the text form: any bytes read as a store, as nothing (a top
// component of another class) or fail with a parser or read error. A store
// that reads writes a text that reads back to a store writing the same
// text, and its binary and packed forms read back to that text too.
#include "foundation/read_error.h"
#include "framework/gui_def/tool_store_io.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  std::unique_ptr<TToolComponentStore> store;
  try {
    store = ToolStoreFromText(fuzz::TextOf(data, size));
  } catch (const EParserError&) {
    return 0;
  } catch (const EReadError&) {
    return 0;
  }
  if (!store) return 0;
  const std::string text = ToolStoreToText(*store);
  const auto again = ToolStoreFromText(text);
  ZN_FUZZ_CHECK(again && ToolStoreToText(*again) == text);
  const auto fromBinary = ToolStoreFromBinary(ToolStoreToBinary(*store));
  ZN_FUZZ_CHECK(fromBinary && ToolStoreToText(*fromBinary) == text);
  const auto fromPacked = ToolStoreFromPacked(ToolStoreToPacked(*store));
  ZN_FUZZ_CHECK(fromPacked && ToolStoreToText(*fromPacked) == text);
  return 0;
}
