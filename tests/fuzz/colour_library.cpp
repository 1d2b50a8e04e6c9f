// ctest-label: resources
// The colour library reader over any bytes: it keeps what loads, sorted and
// numbered, and what it keeps saves and loads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "resources/colour/colour_library.h"
#include "resources/colour/colour_palette_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  auto lib = MakeRef<TColorLib>();
  lib->LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
  const int32_t count = lib->GetPaletteCount();
  if (lib->CurrentIndex != (count ? 0 : -1)) std::abort();
  for (int32_t i = 0; i < count; ++i) {
    if (lib->GetPalette(i)->GetID() != i) std::abort();
    if (i && ComparePalettes(*lib->GetPalette(i), *lib->GetPalette(i - 1))) std::abort();
  }
  const auto tree = BuildPaletteTree(*lib);
  if (tree->GetCount() != 4) std::abort();

  const std::string saved = lib->SaveToBytes();
  auto again = MakeRef<TColorLib>();
  again->LoadFromBytes(saved);
  if (again->GetPaletteCount() != count || again->SaveToBytes() != saved) std::abort();
  return 0;
}
