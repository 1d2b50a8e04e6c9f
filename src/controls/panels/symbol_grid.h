#pragma once
// The character map of the font symbol panel: 14 x 8 cells of 40 pixels,
// cell i showing the 8-bit character code i + 32 (codes 32 to 143), or
// i + 144 (codes 144 to 255) in the extended set.
#include <cstdint>
#include <string>

#include "controls/panels/cell_grid.h"

namespace zn {

inline constexpr TCellGrid kSymbolGrid{14, 8, 40};
inline constexpr int32_t kFirstSymbolCode = 32;

// The code cell Index shows; -1 for an index that is no cell.
int32_t SymbolCodeAt(int32_t index, bool extended);
// The cell that shows Code in the given set; -1 when the set lacks it.
int32_t SymbolIndexOf(int32_t code, bool extended);
// The info line of a character: "\"A\",  Char: 65, Unicode: $0041". The
// "Unicode" value is the 8-bit code itself, as the panel has always shown.
std::string SymbolInfoText(int32_t code);
// The character of an 8-bit code (Windows-1252) as UTF-16.
std::u16string SymbolCharacter(int32_t code);

}  // namespace zn
