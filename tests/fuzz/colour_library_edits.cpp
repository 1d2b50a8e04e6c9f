// ctest-label: controls_colour
// The colour library dialog's reading, searching and editing over any
// bytes: a library file is taken whole or refused, the search finds only
// colours within the tolerance, nearest first, and edits keep a library
// that is taken whole again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/colour/colour_library_editor.h"
#include "controls/colour/colour_search.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto lib = MakeRef<TColorLib>();
  std::string message;
  if (!ReadLibraryBytes(bytes, "fuzz", *lib, message)) {
    if (message.empty() || lib->GetPaletteCount() != 0) std::abort();
    return 0;
  }
  auto converter = MakeRef<TStandardColorConverter>();
  const uint32_t target = size >= 3 ? uint32_t{data[0]} << 16 | uint32_t{data[1]} << 8 | data[2] : 0;
  const auto matches = FindMatchingColours(*lib, *converter, target, 60);
  for (size_t i = 0; i < matches.size(); ++i)
    if (matches[i].Distance2 > 3600 || (i && matches[i].Distance2 < matches[i - 1].Distance2)) std::abort();
  const TuniColorObj* first = nullptr;
  for (int32_t p = 0; p < lib->GetPaletteCount() && !first; ++p) first = lib->GetPalette(p)->GetColor(0);
  if (first && !first->Name.empty() && FindColoursByName(*lib, *converter, first->Name.substr(0, 2)).empty() &&
      first->Name.find(u'|') > 2)
    std::abort();

  TColourLibraryEditor editor(*lib);
  const int32_t added = editor.NewColour(0, first ? first->Color : TUniColorRec{});
  editor.MoveColour(0, added, 0);
  editor.CopyColour(0, 0, lib->GetPaletteCount() - 1);
  editor.NewPalette(u"Fuzz");
  editor.DeleteColour(0, 1);
  TColorLib& edited = *lib;
  auto again = MakeRef<TColorLib>();
  if (!ReadLibraryBytes(edited.SaveToBytes(), "again", *again, message)) std::abort();
  if (again->GetPaletteCount() != edited.GetPaletteCount()) std::abort();
  return 0;
}
