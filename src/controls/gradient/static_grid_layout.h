#pragma once
// The arithmetic of the painter grid: how many columns fit, how many rows
// an item count needs, where a list position sits, and the range and page
// of the vertical scroll bar (a fixed scale of 128 steps per visible
// screen of rows, so the thumb shows the visible share).
#include <cstdint>

namespace zn {

struct TGridScrollRange {
  int32_t Max = 127;
  int32_t Page = 0;
  friend bool operator==(const TGridScrollRange&, const TGridScrollRange&) = default;
};

// At least 1: (Width - ScrollBar - 2 Edge) / (ColumnWidth + GridLine).
int32_t FitGridColumns(int32_t width, int32_t scrollBarWidth, int32_t edge, int32_t columnWidth, int32_t gridLine);
// ceil(Count / Columns); 0 for no columns.
int32_t GridRowCount(int32_t count, int32_t columns);
// 0..127 with page 0 while every row is visible.
TGridScrollRange GridScrollRange(int32_t rowCount, int32_t visibleRows);

}  // namespace zn
