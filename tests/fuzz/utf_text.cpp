// ctest-label: foundation
// Stored text in UTF-8 and its UTF-16 form. Any bytes widen without loss of
// the valid parts: narrowing the result again and widening once more changes
// nothing, and the 8-bit code page gives one unit per byte.
#include "foundation/text/utf_text.h"
#include "fuzz/fuzz_check.h"
#include "platform/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::string_view bytes = fuzz::TextOf(data, size);
  const std::u16string wide = Utf8ToUtf16(bytes);
  const std::string narrow = Utf16ToUtf8(wide);
  ZN_FUZZ_CHECK(Utf8ToUtf16(narrow) == wide);
  ZN_FUZZ_CHECK(Utf16ToUtf8(Utf8ToUtf16(narrow)) == narrow);
  // The input read as UTF-16 units (pairs of bytes) narrows to valid UTF-8.
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::string fromUnits = Utf16ToUtf8(units);
  ZN_FUZZ_CHECK(Utf16ToUtf8(Utf8ToUtf16(fromUnits)) == fromUnits);

  ZN_FUZZ_CHECK(Cp1252ToUtf16(bytes).size() == size);
  return 0;
}
