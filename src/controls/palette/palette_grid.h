#pragma once
// The arithmetic of the palette bar, free of widgets: the grid of colour
// cells (16 pixels square on a 15-pixel pitch, four to a row, neighbours
// sharing their outline), hit tests, scrolling by whole rows, the values the
// built-in cells send, and the four colours next to the current fill.
#include <array>
#include <cstdint>
#include <string>

#include "platform/point_rect.h"

namespace zn {

inline constexpr int32_t kPalColumns = 4;
inline constexpr int32_t kPalPitch = 15;
inline constexpr int32_t kPalCell = 16;
inline constexpr int32_t kSystemColorCount = 40;
// The last row of the built-in cells: colours relative to the current fill.
inline constexpr int32_t kFirstRelativeColor = 36;

// Index of the cell under (X, Y) of a box listing Count colours from
// FirstIndex; -1 outside the four columns or past the last colour.
int32_t PalCellIndexAt(int32_t x, int32_t y, int32_t firstIndex, int32_t count);
// The cell rectangle of the Pos-th cell of a box (Pos counted from its
// first shown cell).
TRect PalCellRect(int32_t pos);

// Scroll state of the palette box.
struct TPalScroll {
  int32_t FirstIndex = 0;
  bool UpEnabled = false;
  bool DownEnabled = false;
};
// Pulls FirstIndex back so that the last page is full and says which
// scroll buttons work, for Count colours in a box BoxHeight pixels high.
TPalScroll FitPalScroll(int32_t firstIndex, int32_t count, int32_t boxHeight);
// One scroll step (half a box) up or down, in whole rows.
int32_t PalScrollUp(int32_t firstIndex, int32_t boxHeight);
int32_t PalScrollDown(int32_t firstIndex, int32_t boxHeight);

// The 24-bit codes of the built-in colour table, the cells' starting codes.
std::array<int32_t, kSystemColorCount> BuiltInColorCodes();

// The fill reference a built-in cell sends: clear, the registration,
// contour cut and under base colours, then plain RGB colours. Codes holds
// the cells' 24-bit RGB codes.
int32_t SystemCellValue(int32_t index, const std::array<int32_t, kSystemColorCount>& codes);

// Hue one step left and right, lighter and darker than Base ($RRGGBB, alpha
// ignored), as $RRGGBB codes.
std::array<int32_t, 4> RelativeColors(uint32_t base);

// Hover texts.
std::string PaletteCellHint(const std::string& name, const std::string& paletteTitle);
std::string SystemCellHint(int32_t index, const std::string& name);

}  // namespace zn
