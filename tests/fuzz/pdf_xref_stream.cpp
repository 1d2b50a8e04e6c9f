// ctest-label: import
// Cross-reference streams: the first byte picks the field widths of a
// layout (each 0..8), the rest is the decoded row data. Every entry read
// lies within the named subsection and its numbers are in range; object
// stream headers of the same bytes name offsets inside the data.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "import/pdf/pdf_xref_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  zn::TPdfXRefStreamLayout layout;
  layout.W[0] = data[0] % 3;
  layout.W[1] = data[1] % 9;
  layout.W[2] = data[2] % 4;
  if (layout.W[0] + layout.W[1] + layout.W[2] == 0) return 0;
  layout.Index = {{0, 100}, {1000, 50}};
  const std::string_view rows(reinterpret_cast<const char*>(data) + 3, size - 3);
  std::vector<zn::TPDFXRef> entries;
  zn::ReadXRefStreamEntries(rows, layout, -1, entries);
  ZN_FUZZ_CHECK(entries.size() <= 150);
  for (const zn::TPDFXRef& e : entries) {
    ZN_FUZZ_CHECK((e.ObjNum >= 0 && e.ObjNum < 100) || (e.ObjNum >= 1000 && e.ObjNum < 1050));
    ZN_FUZZ_CHECK(e.Offset >= 0 && e.GenNum >= 0 && e.StreamNum >= 0 && e.Level == -1);
  }
  for (const auto& [num, offset] : zn::ReadObjectStreamHeader(rows, data[0], static_cast<int32_t>(rows.size() / 2)))
    ZN_FUZZ_CHECK(num > 0 && offset < rows.size());
  return 0;
}
