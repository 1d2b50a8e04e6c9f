#pragma once
// TByteMap: Width x Height unsigned bytes (masks, coverage, grey levels),
// read and written by (X, Y).
#include <cstdint>

#include "foundation/bitmap/pixel_grid.h"

namespace zn {

class TByteMap : public TPixelGrid<uint8_t> {
 public:
  TByteMap() = default;
  TByteMap(int32_t width, int32_t height) { SetSize(width, height); }

  // Negative sizes count as 0. A new size gives all values 0; the same size
  // keeps them.
  void SetSize(int32_t width, int32_t height) { Resize(width, height); }

  // Unchecked: (X, Y) must lie inside the map.
  uint8_t Value(int32_t x, int32_t y) const { return ScanLine(y)[x]; }
  void SetValue(int32_t x, int32_t y, uint8_t value) { ScanLine(y)[x] = value; }
};

}  // namespace zn
