// ctest-label: framework
// UI text dictionary files: any bytes decode and load without harm, every
// loaded entry lists back as key=text, and listing and reloading the entries
// gives the same dictionary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_check.h"
#include "framework/translation/translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = zn::DecodeDictionaryText(bytes);
  zn::TTranslator wide;
  wide.LoadFromWideStrings(lines);
  zn::TTranslator plain;
  plain.LoadFromStrings(lines);
  // The first line of a key may carry an empty text, which adds nothing.
  ZN_FUZZ_CHECK(plain.GetCount() <= wide.GetCount());
  wide.BuildIndex();

  const auto listed = wide.ListWords();
  ZN_FUZZ_CHECK(static_cast<int32_t>(listed.size()) == wide.GetCount());
  zn::TTranslator reloaded;
  reloaded.LoadFromWideStrings(listed);
  ZN_FUZZ_CHECK(reloaded.ListWords() == listed);
  wide.RemoveRange(10000000, 19999999);
  for (const auto& line : wide.ListWords()) {
    const int64_t key = std::stoll(line.substr(0, line.find('=')));
    ZN_FUZZ_CHECK(key < 10000000 || key > 19999999);
  }
  return 0;
}
