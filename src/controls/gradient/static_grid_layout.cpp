/*
 * Plain arithmetic for a scrolling grid of equal cells, with no state kept between calls.
 */
#include "controls/gradient/static_grid_layout.h"

#include <algorithm>
#include <cmath>

namespace zn {

int32_t FitGridColumns(int32_t width, int32_t scrollBarWidth, int32_t edge, int32_t columnWidth, int32_t gridLine) {
  const int32_t cell = columnWidth + gridLine;
  if (cell <= 0) return 1;
  return std::max(1, (width - scrollBarWidth - 2 * edge) / cell);
}

int32_t GridRowCount(int32_t count, int32_t columns) {
  if (columns <= 0 || count <= 0) return 0;
  return (count + columns - 1) / columns;
}

TGridScrollRange GridScrollRange(int32_t rowCount, int32_t visibleRows) {
  // R counts the screens of rows out of view: 10 rows with 4 visible give r = 1.5, Max = 212 and
  // Page = 86.
  const double r = visibleRows == 0 ? 0.0 : static_cast<double>(rowCount) / visibleRows - 1;
  if (r <= 0.00001) return {127, 0};
  const auto m = static_cast<int32_t>(std::lround(127 / r + 127));
  return {m, m - 126};
}

}  // namespace zn
