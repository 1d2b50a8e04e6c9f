// ctest-label: text
// The hyphenation pattern file: whatever the lines hold, hyphenating gives
// ascending points strictly inside the word, after letter 2 at the earliest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "resources/list_file_lines.h"
#include "text/spelling/hyphen_dic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const THyphenDic dic(SplitListLines(std::string_view(reinterpret_cast<const char*>(data), size)));
  for (const std::string_view word : {"hyphenation", "abcdefghijkl", "aaaa", "cat", "informational"}) {
    const std::string points = dic.Hyphenate(word);
    for (size_t i = 0; i < points.size(); ++i) {
      const auto point = static_cast<uint8_t>(points[i]);
      if (point < 2 || point >= word.size() || (i > 0 && point <= static_cast<uint8_t>(points[i - 1]))) std::abort();
    }
  }
  return 0;
}
