// ctest-label: text
// Font files from font folders and documents: the name reader must give
// names or nothing, never read outside the bytes, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/font_file_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zn::TFontNames names;
  const bool read = zn::ReadFontNamesFromBytes(bytes, names);
  if (!read && (!names.Family.empty() || !names.Subfamily.empty() || !names.FullName.empty())) std::abort();
  // UTF-16 names take at most 3 UTF-8 bytes per 2 file bytes.
  if (names.Family.size() > size * 2 || names.FullName.size() > size * 2) std::abort();
  zn::ListedFamilyName(names);
  return 0;
}
