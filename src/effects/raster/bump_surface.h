#pragma once
// TBumpSurface: a height field that gives a shaded surface a relief. A
// tiled grey texture is added to it, it may be blurred, and the shader
// tilts each normal by the slope of the heights there.
#include <cstdint>
#include <vector>

#include "effects/raster/vec3.h"
#include "foundation/bitmap/byte_map.h"
#include "foundation/bitmap/pixel_grid.h"
#include "platform/point_rect.h"

namespace zn {

class TBumpSurface : public TPixelGrid<float> {
 public:
  // All heights 0.
  TBumpSurface(int32_t width, int32_t height) { Resize(width, height); }

  float HeightAt(int32_t x, int32_t y) const { return ScanLine(y)[x]; }
  // Adds Scale / 255 times a bilinear sample of Map, tiled so that one copy
  // covers Tile, to every height; every other tile is mirrored with
  // Mirror. Nothing happens for a tile less than a pixel wide or high or an
  // empty map.
  void AddTexture(const TByteMap& map, const TRect& tile, float scale, bool mirror);
  // The recursive Gaussian filter of Young and van Vliet, in place, with
  // Border as the value before each row; nothing for Sigma 0 or a surface
  // lower than 4 rows.
  void GaussianBlur(float sigma, float border);
  // The slope at (X, Y), which must lie at least one pixel inside the right
  // and bottom edges.
  void GetSlope(int32_t x, int32_t y, float& sx, float& sy) const {
    sx = HeightAt(x + 1, y) - HeightAt(x, y);
    sy = HeightAt(x, y) - HeightAt(x, y + 1);
  }
  // N tilted by the slope and normalised: (0, 0, 1) becomes (SX, -SY, 1)
  // normalised.
  static TVec3 PerturbNormal(const TVec3& n, float sx, float sy);
};

}  // namespace zn
