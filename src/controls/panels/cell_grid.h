#pragma once
// A grid of square cells numbered row by row from the top left, as the clip
// buffer's thumbnails and the font symbol panel's characters are laid out.
#include <QRect>
#include <cstdint>

namespace zn {

struct TCellGrid {
  int32_t Columns;
  int32_t Rows;
  int32_t CellSize;

  int32_t Count() const { return Columns * Rows; }
  // The cell a point of the grid's box falls in: column + Columns x row,
  // -1 for points left of or above the grid. Points right of the last
  // column or below the last row give indices that are not cells (column
  // at or beyond Columns runs into the next row, as the mouse handlers
  // have always counted), so callers check against Count().
  int32_t IndexAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0) return -1;
    return x / CellSize + Columns * (y / CellSize);
  }
  QRect CellRect(int32_t index) const {
    return QRect((index % Columns) * CellSize, (index / Columns) * CellSize, CellSize, CellSize);
  }
};

}  // namespace zn
