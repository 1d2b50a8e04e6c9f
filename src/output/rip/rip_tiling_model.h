#pragma once
// TRipTilingModel: the geometry behind sending artwork to a RIP printer -
// the output scale, a crop, and tiles of a chosen size with an overlap, so
// that a wide print can be made on a roll of limited width. Headless: the
// dialog owns one model per artwork, writes what the user types into it and
// is told through IRipTilingView when to refresh its controls and preview.
//
// Three frames: artwork units (millimetres of the page, the output tree's
// coordinates), output units (artwork units times the scale: everything the
// user types) and preview pixels (the dialog's view matrix).
//
// Invariants after every operation: CropLeft, CropTop >= 0; CropLeft +
// CropWidth and CropTop + CropHeight <= 1; CropRect inside ScaledRect;
// TileWidth, TileHeight at most the crop's width and height; at least one
// tile across and down. No operation fails: out-of-range scales are
// ignored, invalid crops fall back to the whole artwork and impossible tile
// sizes to one tile.
#include <cstdint>

#include "geometry/vector2d.h"

namespace zn {

// What the model asks of its dialog after a change.
class IRipTilingView {
 public:
  virtual ~IRipTilingView() = default;
  virtual void UpdateControls() = 0;
  virtual void PaintPreview() = 0;
};

inline constexpr float kMinOutputScale = 0.001f;
inline constexpr float kMaxOutputScale = 10000.0f;
inline constexpr int32_t kMaxTileCount = 99;
// A tile narrower than this share of the crop falls back to one tile.
inline constexpr float kMinTileShare = 0.01f;
inline constexpr float kDefaultRipMediaWidth = 1200.0f;
inline constexpr int32_t kDefaultTileNumberFontSize = 8;

class TRipTilingModel {
 public:
  // The starting state for an artwork with Bounds: scale 1, no crop, tiling
  // and numbering off, one tile the size of the artwork.
  void InitArtworkGeometry(const TRect2D& bounds);

  // Ignored unless kMinOutputScale <= S <= kMaxOutputScale and S differs
  // from the scale in force; the scale is always uniform.
  void SetScale(float s);
  // The crop from four edges in output units (in the frame of ScaledRect);
  // swapped edges are put in order. A crop that does not overlap the
  // artwork by more than one unit on each axis gives the whole artwork.
  void SetCrop(float left, float top, float right, float bottom);
  bool HasCrop() const;
  // Stores the three values unchecked; RecomputeTiles clamps them.
  void SetTileSize(float width, float height, float overlap);
  // Tile width (ByAcross) and / or height (ByDown) that divide the crop
  // into that many equal tiles, counts limited to 1..kMaxTileCount; nothing
  // while the crop is not valid.
  void SetTileCounts(int32_t across, int32_t down, bool byAcross, bool byDown);
  void SetTileToMedia(bool on);
  void SetNumberTiles(bool on);

  // Derived rectangles from the scale and crop, then RecomputeTiles.
  void RecomputeGeometry();
  // Clamps the tile size to the crop and counts the tiles; the last column
  // and row take what is left over.
  void RecomputeTiles();

  // The crop in artwork units (ArtworkRect without a crop).
  TRect2D GetCroppedArtworkRect() const;
  // Tile (Column, Row), counted from 0 from the top left, in artwork units,
  // grown by the overlap on all four sides (the outer ones too).
  TRect2D GetTileRect(int32_t column, int32_t row) const;
  // The tile number shown in the grid: row by row from 1 at the top left.
  int32_t TileNumber(int32_t column, int32_t row) const { return column + row * TilesAcross + 1; }
  // The printed size of a full tile: the tile grown by the overlap on both
  // sides ("Effective Tile Size").
  TPoint2D EffectiveTileSize() const;
  // MediaWidthEntry, or kDefaultRipMediaWidth when it is below 1.
  float GetMediaWidth() const;

  // The fitting commands of the dialog.
  // Scale so that the artwork less twice the overlap fills the media width.
  void FitToPrinter();
  // Uniform scale for an artwork width (height) typed in output units; an
  // entry below 1 means scale 1. Returns the width (height) in force
  // afterwards, which the entry shows when it differs.
  float SetArtworkWidth(float width);
  float SetArtworkHeight(float height);
  void SetScalePercent(float percent) { SetScale(percent / 100); }
  void ResetScale() { SetScale(1); }
  void ResetCrop() { SetCrop(0, 0, 0, 0); }
  // One tile across (down) the whole crop; the other values from the edits.
  void ResetHorizontalTiles(float tileHeight, float overlap);
  void ResetVerticalTiles(float tileWidth, float overlap);
  // Tiles as wide (high) as the media width; printers give no height.
  void SetHorizontalTilesToPrinter(float tileHeight, float overlap);
  void SetVerticalTilesToPrinter(float tileWidth, float overlap);

  // Tiling state; geometry in single precision, rectangles in corner form.
  float ScaleX = 1;
  float ScaleY = 1;
  float CropLeft = 0;  // fractions of ScaledWidth / ScaledHeight
  float CropTop = 0;
  float CropWidth = 1;
  float CropHeight = 1;
  float TileOverlap = 0;  // output units, on every side of every tile
  float TileWidth = 0;    // output units
  float TileHeight = 0;
  bool TileToMedia = false;
  bool NumberTiles = false;
  TRect2D ArtworkRect;  // artwork units
  TRect2D ScaledRect;   // ArtworkRect times the scale
  TRect2D CropRect;     // output units
  float ArtworkWidth = 0;
  float ArtworkHeight = 0;
  float ScaledWidth = 0;
  float ScaledHeight = 0;
  int32_t TilesAcross = 1;
  int32_t TilesDown = 1;
  int32_t TileNumberFontSize = kDefaultTileNumberFontSize;

  // The value of the dialog's media width edit.
  float MediaWidthEntry = kDefaultRipMediaWidth;
  // Told after every change; may be null.
  IRipTilingView* View = nullptr;

 private:
  void Changed();
};

}  // namespace zn
