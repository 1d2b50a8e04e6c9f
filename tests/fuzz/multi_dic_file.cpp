// ctest-label: text
// The word dictionary file: whatever the bytes hold, reading never throws,
// every stored word is found again under its own id, and suggestions come
// out as well-formed lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/stream/stream.h"
#include "text/spelling/multi_dic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  TMemoryStream stream;
  stream.WriteBuffer(data, static_cast<int64_t>(size));
  stream.SetPosition(0);
  const TMultiDic dic(stream);
  int32_t checked = 0;
  for (int32_t length = 1; length <= kMultiDicMaxLength && checked < 200; ++length) {
    const TDicHash* table = dic.GetTable(length);
    for (int32_t i = 0; i < table->GetCount() && checked < 200; ++i, ++checked) {
      const int32_t id = dic.FindWord(table->GetKeyText(i));
      // Equal records may repeat; the one found must hold the same word.
      if (id == -1 || dic.GetLowerText(id) != table->GetKeyText(i)) std::abort();
    }
  }
  for (const char* word : {"hous", "thecat", "a"}) {
    for (const std::string& line : dic.Suggest(word, 7)) {
      if (line.empty()) std::abort();
    }
  }
  return 0;
}
