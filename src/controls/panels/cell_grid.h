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
  // The cell a point of the grid's box falls in (column + Columns x row);
  // -1 outside the grid, also for a release dragged out of the box.
  int32_t IndexAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Columns * CellSize || y >= Rows * CellSize) return -1;
    return x / CellSize + Columns * (y / CellSize);
  }
  QRect CellRect(int32_t index) const {
    return QRect((index % Columns) * CellSize, (index / Columns) * CellSize, CellSize, CellSize);
  }
};

}  // namespace zn
