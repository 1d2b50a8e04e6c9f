#pragma once
// The pictures of the RIP tiling state over the dialog's preview: the crop
// overlay, the tile grid with its numbers, one region of the artwork as a
// bitmap, and the tile map (artwork, crop and tiles at three times the
// preview's size). All draw into plain bitmaps; putting the tile map on the
// clipboard is the GUI layer's (rip_tile_map_clipboard.h).
#include <cstdint>
#include <memory>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "geometry/matrix_obj.h"
#include "output/rip/rip_tiling_model.h"
#include "platform/point_rect.h"

namespace zn {

class TcmfFile;

// The preview's margin for its rulers and the least size a view is fitted
// into.
inline constexpr int32_t kRipRulerBand = 24;
inline constexpr int32_t kRipMinViewSize = 80;
// How much larger than the preview the tile map is drawn.
inline constexpr int32_t kTileMapFactor = 3;

// Every pixel c of R (edges inclusive, cut to the bitmap) becomes
// (c >> 3) | $FFE0E0E0: each channel 224 + channel / 8, opaque.
void LightenRect(TBitmap32& bitmap, const TRect& r);

// Over Bitmap (preview pixels through View), only while Model has a crop:
// the artwork outside the crop lightened, the crop framed (inverted, dotted),
// its edges carried on to the artwork's edges, a cross at its centre and
// the artwork framed in black.
void DrawCropOverlay(const TRipTilingModel& model, TBitmap32& bitmap, const IMatrix& view);
// Over Bitmap, only while tiling is on and the crop and tiles are at least
// one unit: the overlap lines (when wider than a pixel), the crop and the
// tile borders, and the tile numbers when NumberTiles is on.
void DrawTileGrid(const TRipTilingModel& model, TBitmap32& bitmap, const IMatrix& view);

// The part R (artwork units) of Artwork rendered for output, its longer side
// MaxPixels pixels, on opaque white; null when R has no width or height, or
// for no artwork or a pixel budget below 1.
std::unique_ptr<TBitmap32> RenderRegionBitmap(const TcmfFile* artwork, const TRect2D& r, int32_t maxPixels);

// The view that shows Artwork centred in a preview of Width x Height
// pixels below and right of the ruler bands; the identity when the bounds
// have no area or the preview is smaller than kRipMinViewSize.
TRef<IMatrix> FitViewMatrix(const TRect2D& artwork, int32_t width, int32_t height);

// The tile map of a preview of Width x Height pixels: a bitmap
// kTileMapFactor times as large, the artwork fitted anew and drawn as the
// preview shows it, the crop overlay, the tile grid with numbers
// kTileMapFactor times as large, and a black frame around the artwork.
// Null for a preview without area or larger than any screen.
std::unique_ptr<TBitmap32> RenderTileMap(const TRipTilingModel& model, const TcmfFile* artwork, int32_t width,
                                         int32_t height);

}  // namespace zn
