/*
 * Turns a run of stored palettes into a sorted, numbered list and back. LoadFromFile fetches the
 * bytes and LoadFromBytes cuts them into palettes until one fails to load, then sorts before
 * numbering, so that IDs equal list positions. SaveToBytes goes the other way and SaveToFile adds
 * the backup and the replacement of the file. CurrentIndex is a position, not tied to a palette,
 * so sorting can change which palette it selects.
 */
#include "resources/colour/colour_library.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "resources/colour/colour_name_paths.h"

namespace zn {

void TColorLib::LoadFromFile(const std::string& fileName) {
  Palettes.ReleaseAll();
  std::error_code error;
  // The error_code form does not throw; a path that cannot be examined counts as missing. Only
  // this exit leaves CurrentIndex as it was, while an existing file that cannot be read sets it to
  // -1.
  if (!std::filesystem::exists(fileName, error)) return;
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) {
    CurrentIndex = -1;
    return;
  }
  LoadFromBytes(bytes);
}

void TColorLib::LoadFromBytes(std::string_view bytes) {
  Palettes.ReleaseAll();
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  for (;;) {
    TRef<TUniColorPalette> palette;
    try {
      palette = TUniColorPalette::LoadFromStream(stream);
    } catch (const EAssertionFailed&) {
      // A record cut short inside its names or colours: drop it and keep the
      // palettes before it, as for any other record that does not load.
    }
    // The palette is null both at the normal end of the bytes and after the catch above, because
    // the assignment never took place.
    if (!palette) break;
    Palettes.Add(palette.Detach());
  }
  CurrentIndex = 0;
  if (Palettes.Empty()) {
    CurrentIndex = -1;
    return;
  }
  SortPalettes();
  NumberPalettes();
}

std::string TColorLib::SaveToBytes() {
  auto memory = std::make_unique<TMemoryStream>();
  // The stream takes ownership of the memory below; this plain pointer stays usable only while
  // that stream lives.
  TMemoryStream* bytes = memory.get();
  TDataStream stream(std::move(memory));
  // The replacements are made in the palettes themselves, so saving also changes the names held in
  // memory, and with them possibly the sort order.
  for (TUniColorPalette* palette : Palettes) {
    ReplaceChar(palette->PaletteName, u'|', u'!');
    ReplaceChar(palette->PaletteName, u'\\', u',');
    ReplaceChar(palette->Vendor, u'|', u'!');
    ReplaceChar(palette->Vendor, u'\\', u',');
    palette->SaveToStream(stream);
  }
  return std::string(bytes->Bytes().begin(), bytes->Bytes().end());
}

void TColorLib::SaveToFile(const std::string& fileName) {
  namespace fs = std::filesystem;
  const fs::path path(fileName);
  if (fs::exists(path)) {
    fs::path backup = path;
    // "Mine.ColLib" is kept as "Mine.~ColLib".
    backup.replace_extension(kColorLibBackupExtension);
    // Copied rather than renamed, so that the library file is never missing
    // even when writing the new one fails.
    fs::copy_file(path, backup, fs::copy_options::overwrite_existing);
  }
  WriteFileAtomic(fileName, SaveToBytes());
}

TUniColorPalette* TColorLib::GetPalette(int32_t index) const {
  return index >= 0 && index < Palettes.Count() ? Palettes[index] : nullptr;
}

// The list releases what it holds, so it needs a reference besides the caller's; a freshly loaded
// palette is detached into it instead.
void TColorLib::AddPalette(TUniColorPalette* palette) { Palettes.Add(zn::AddRef(palette)); }

void TColorLib::SortPalettes() {
  // The stable sort leaves palettes with equal keys in their present order.
  auto& items = Palettes.Items();
  std::stable_sort(items.begin(), items.end(),
                   [](const TUniColorPalette* a, const TUniColorPalette* b) { return ComparePalettes(*a, *b); });
}

void TColorLib::NumberPalettes() {
  for (int32_t i = 0; i < Palettes.Count(); ++i) Palettes[i]->SetID(i);
}

std::u16string PaletteSortKey(const TUniColorPalette& palette) {
  // The group is compared as text, so 10 sorts before 2. No separator follows it: group 1 with
  // vendor "2x" and group 12 with vendor "x" both begin "12x".
  const std::string group = std::to_string(palette.Header.Group);
  return std::u16string(group.begin(), group.end()) + palette.Vendor + palette.PaletteName;
}

bool ComparePalettes(const TUniColorPalette& a, const TUniColorPalette& b) {
  return PaletteSortKey(a) < PaletteSortKey(b);
}

}  // namespace zn
