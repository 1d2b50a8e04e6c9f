#pragma once
// The frame of a soft shadow, glow, fire or reflection raster: how many
// pixels the source bounds get (by the resolution code), the blur radius,
// the free margin around the content, and the maps between the effect's
// local coordinates and the raster's pixels.
#include <cstdint>

#include "geometry/affine_matrix.h"
#include "platform/point_rect.h"

namespace zn {

// The four shapes one raster effect class builds.
enum class TRasterKind : int32_t { SoftShadow = 0, Glow = 1, Fire = 2, Reflection = 3 };

// The longer side of the content in pixels for a resolution code: 1 250,
// 2 500, 3 1000, anything else 400.
int32_t RasterResolution(int32_t code);

struct TRasterFrame {
  int32_t Width = 0;   // the bitmap
  int32_t Height = 0;
  float BlurRadius = 0;
  TRect2D RasterRect;  // where the source bounds lie, in pixels
  TAffineMatrix LocalToRaster;
  TAffineMatrix RasterToLocal;
  TRect2D RasterBounds;  // the whole bitmap in local coordinates
};

// No raster larger than this on a side is built.
inline constexpr int32_t kMaxRasterSide = 8000;

// The frame of Kind for Source bounds (local) with the resolution code and
// the softness (glow size, flame softness). False when the bounds are not
// a valid rectangle, for a glow of size 0 or less, and when the bitmap
// would exceed kMaxRasterSide on a side.
bool LayoutRasterFrame(TRasterKind kind, const TRect2D& source, int32_t resolutionCode, float softness,
                       TRasterFrame& frame);

}  // namespace zn
