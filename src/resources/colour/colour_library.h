#pragma once
// TColorLib: the colour library, a list of colour palettes sorted by group,
// vendor and palette name, one of them the current one. A library file is
// nothing but the palettes' stored forms one after another: no header, no
// count, no trailer.
//
// Loading never throws and never reports: a missing file leaves the library
// empty with its current index kept; reading stops quietly at the first
// record that is short or does not match, and the palettes read before it
// are kept, sorted and numbered 0, 1, 2 ... in sorted order.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"
#include "resources/colour/colour_palette.h"

namespace zn {

// Extension of user colour libraries and of the backup a save leaves.
inline constexpr char kColorLibExtension[] = ".ColLib";
inline constexpr char kColorLibBackupExtension[] = ".~ColLib";

class TColorLib : public TRefObj {
 public:
  // Releases all palettes, then reads FileName (see above).
  void LoadFromFile(const std::string& fileName);
  // Releases all palettes, then reads the palettes of a library file's bytes.
  void LoadFromBytes(std::string_view bytes);
  // Writes the palettes in list order. An existing file is first kept as the
  // backup of the same name with the extension ".~ColLib" (an older backup is
  // replaced), and the file is replaced whole or not at all. "|" becomes "!"
  // and "\" becomes "," in every palette's name and vendor first. Throws
  // std::system_error / std::filesystem::filesystem_error naming the file
  // when the backup or the file cannot be written.
  void SaveToFile(const std::string& fileName);
  // The bytes SaveToFile writes.
  std::string SaveToBytes();

  // Null when out of range.
  TUniColorPalette* GetPalette(int32_t index) const;
  // Null when CurrentIndex is below 0 or out of range.
  TUniColorPalette* GetCurrentPalette() const { return GetPalette(CurrentIndex); }
  int32_t GetPaletteCount() const { return Palettes.Count(); }
  // Appends Palette (not sorted); the library takes a reference of its own.
  void AddPalette(TUniColorPalette* palette);
  // Sorts the palettes by their sort key (ComparePalettes).
  void SortPalettes();
  // Gives every palette its list index as ID.
  void NumberPalettes();

  TReleaseList<TUniColorPalette> Palettes;
  // The selected palette; -1 for none (0 in a library never loaded).
  int32_t CurrentIndex = 0;
};

// The sort key of a palette: the decimal Group number, the vendor and the
// palette name as one text.
std::u16string PaletteSortKey(const TUniColorPalette& palette);
// True when A's key sorts before B's: UTF-16 units compared by value, a
// text that begins another sorts first.
bool ComparePalettes(const TUniColorPalette& a, const TUniColorPalette& b);

}  // namespace zn
