// ctest-label: platform
// The per-user settings text: any bytes either read or give a settings
// error, and whatever reads is formatted to a text that reads back to the
// same keys, and formats again to the same text.
#include "fuzz/fuzz_check.h"
#include "platform/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  std::vector<TSettingsKey> keys;
  try {
    keys = ParseSettingsText(fuzz::TextOf(data, size));
  } catch (const ESettingsError&) {
    return 0;
  }
  const std::string text = FormatSettingsText(keys);
  const std::vector<TSettingsKey> again = ParseSettingsText(text);
  ZN_FUZZ_CHECK(again == keys);
  ZN_FUZZ_CHECK(FormatSettingsText(again) == text);
  return 0;
}
