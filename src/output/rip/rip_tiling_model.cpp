#include "output/rip/rip_tiling_model.h"

#include <cmath>

#include "foundation/general_utils.h"

namespace zn {
namespace {

// Tiles of Tile needed to cover Extent: at least 1. A failed division
// (a tile too small to divide by) gives one tile. A share a rounding step
// off a whole number is that number: a tile size made by dividing the
// extent by N must give N tiles, not N plus a sliver a millionth wide.
int32_t TileCount(float extent, float tile) {
  float share = SafeDivide(extent, tile);
  if (share == kSafeDivideFailure) return 1;
  const float nearest = std::round(share);
  if (AlmostEqual(share, nearest)) share = nearest;
  return IntMax(CeilToInt(share), 1);
}

bool AllFinite(std::initializer_list<float> values) {
  for (const float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

void TRipTilingModel::Changed() {
  if (View == nullptr) return;
  View->UpdateControls();
  View->PaintPreview();
}

void TRipTilingModel::InitArtworkGeometry(const TRect2D& bounds) {
  TileNumberFontSize = kDefaultTileNumberFontSize;
  ArtworkRect = bounds;
  ArtworkWidth = RectWidth(bounds);
  ArtworkHeight = RectHeight(bounds);
  ScaleX = ScaleY = 1;
  ScaledRect = ArtworkRect;
  ScaledWidth = ArtworkWidth;
  ScaledHeight = ArtworkHeight;
  CropLeft = CropTop = 0;
  CropWidth = CropHeight = 1;
  CropRect = ScaledRect;
  TileToMedia = NumberTiles = false;
  TileOverlap = 0;
  TileWidth = RectWidth(CropRect);
  TileHeight = RectHeight(CropRect);
  TilesAcross = TilesDown = 1;
}

void TRipTilingModel::RecomputeGeometry() {
  ScaledRect = {ArtworkRect.Left * ScaleX, ArtworkRect.Top * ScaleY, ArtworkRect.Right * ScaleX,
                ArtworkRect.Bottom * ScaleY};
  ScaledWidth = RectWidth(ScaledRect);
  ScaledHeight = RectHeight(ScaledRect);
  CropRect.Left = CropLeft * ScaledWidth + ScaledRect.Left;
  CropRect.Top = CropTop * ScaledHeight + ScaledRect.Top;
  CropRect.Right = CropWidth * ScaledWidth + CropRect.Left;
  CropRect.Bottom = CropHeight * ScaledHeight + CropRect.Top;
  CropRect = RectIntersect(CropRect, ScaledRect);
  RecomputeTiles();
}

void TRipTilingModel::RecomputeTiles() {
  const float cw = RectWidth(CropRect);
  const float ch = RectHeight(CropRect);
  // Written as "not at least" so that a tile size that is not a number
  // falls back to one tile as well.
  if (!(TileWidth >= kMinTileShare * cw)) TileWidth = cw;
  if (!(TileHeight >= kMinTileShare * ch)) TileHeight = ch;
  if (TileWidth > cw) TileWidth = cw;
  if (TileHeight > ch) TileHeight = ch;
  if (!TileToMedia || !RectIsValid(CropRect)) {
    TilesAcross = TilesDown = 1;
    TileWidth = cw;
    TileHeight = ch;
    return;
  }
  TilesAcross = TileCount(cw, TileWidth);
  TilesDown = TileCount(ch, TileHeight);
}

void TRipTilingModel::SetScale(float s) {
  if (!(s >= kMinOutputScale && s <= kMaxOutputScale) || s == ScaleX) return;
  ScaleX = ScaleY = s;
  RecomputeGeometry();
  Changed();
}

void TRipTilingModel::SetCrop(float left, float top, float right, float bottom) {
  const float w = ScaledWidth;
  const float h = ScaledHeight;
  if (right < left) SwapSingle(left, right);
  if (bottom < top) SwapSingle(top, bottom);
  // The crop must overlap the artwork by more than one unit on each axis.
  const bool valid = w >= 1 && h >= 1 && AllFinite({left, top, right, bottom}) && left + 1 < ScaledRect.Right &&
                     right - 1 > ScaledRect.Left && top + 1 < ScaledRect.Bottom && bottom - 1 > ScaledRect.Top;
  float newLeft = 0;
  float newTop = 0;
  float newWidth = 1;
  float newHeight = 1;
  if (valid) {
    // An edge beyond the artwork is taken at the artwork's edge, keeping
    // the far edge where it was typed.
    left = SingleMax(left, ScaledRect.Left);
    top = SingleMax(top, ScaledRect.Top);
    newLeft = SafeDivide(left - ScaledRect.Left, w);
    newTop = SafeDivide(top - ScaledRect.Top, h);
    newWidth = SafeDivide(right - left, w);
    newHeight = SafeDivide(bottom - top, h);
    if (newLeft + newWidth > 1) newWidth = 1 - newLeft;
    if (newTop + newHeight > 1) newHeight = 1 - newTop;
  }
  if (newLeft == CropLeft && newTop == CropTop && newWidth == CropWidth && newHeight == CropHeight) return;
  CropLeft = newLeft;
  CropTop = newTop;
  CropWidth = newWidth;
  CropHeight = newHeight;
  RecomputeGeometry();
  Changed();
}

bool TRipTilingModel::HasCrop() const {
  return !(AlmostZero(CropLeft) && AlmostZero(CropTop) && AlmostEqual(CropWidth, 1) && AlmostEqual(CropHeight, 1));
}

void TRipTilingModel::SetTileSize(float width, float height, float overlap) {
  TileWidth = width;
  TileHeight = height;
  // The overlap is not limited, but one that is not a number would spread
  // into every tile rectangle.
  TileOverlap = std::isfinite(overlap) ? overlap : 0;
  RecomputeTiles();
  Changed();
}

void TRipTilingModel::SetTileCounts(int32_t across, int32_t down, bool byAcross, bool byDown) {
  if (!RectIsValid(CropRect)) return;
  across = ClampInt(across, 1, kMaxTileCount);
  down = ClampInt(down, 1, kMaxTileCount);
  if (byAcross) TileWidth = SafeDivide(RectWidth(CropRect), static_cast<float>(across));
  if (byDown) TileHeight = SafeDivide(RectHeight(CropRect), static_cast<float>(down));
  SetTileSize(TileWidth, TileHeight, TileOverlap);
}

void TRipTilingModel::SetTileToMedia(bool on) {
  TileToMedia = on;
  RecomputeGeometry();
  Changed();
}

void TRipTilingModel::SetNumberTiles(bool on) {
  NumberTiles = on;
  if (View != nullptr) View->PaintPreview();
}

TRect2D TRipTilingModel::GetCroppedArtworkRect() const {
  if (!HasCrop()) return ArtworkRect;
  TRect2D r;
  r.Left = ArtworkRect.Left + CropLeft * ArtworkWidth;
  r.Top = ArtworkRect.Top + CropTop * ArtworkHeight;
  r.Right = r.Left + CropWidth * ArtworkWidth;
  r.Bottom = r.Top + CropHeight * ArtworkHeight;
  return RectIntersect(r, ArtworkRect);
}

TRect2D TRipTilingModel::GetTileRect(int32_t column, int32_t row) const {
  const TRect2D c = GetCroppedArtworkRect();
  const float tw = SafeDivide(TileWidth, ScaleX);
  const float th = SafeDivide(TileHeight, ScaleY);
  // The overlap is typed once for both axes, so the horizontal scale serves
  // both; the scale is uniform anyway.
  const float ov = SafeDivide(TileOverlap, ScaleX);
  TRect2D r;
  r.Left = c.Left + static_cast<float>(column) * tw;
  r.Top = c.Top + static_cast<float>(row) * th;
  r.Right = SingleMin(r.Left + tw, c.Right);
  r.Bottom = SingleMin(r.Top + th, c.Bottom);
  return RectInflate(r, ov);
}

TPoint2D TRipTilingModel::EffectiveTileSize() const {
  return {TileWidth + 2 * TileOverlap, TileHeight + 2 * TileOverlap};
}

float TRipTilingModel::GetMediaWidth() const { return MediaWidthEntry >= 1 ? MediaWidthEntry : kDefaultRipMediaWidth; }

void TRipTilingModel::FitToPrinter() {
  if (AlmostZero(ArtworkWidth)) return;
  SetScale(SafeDivide(GetMediaWidth(), ArtworkWidth - 2 * TileOverlap));
}

float TRipTilingModel::SetArtworkWidth(float width) {
  if (ArtworkWidth >= 1) SetScale(SafeDivide(width >= 1 ? width : ArtworkWidth, ArtworkWidth));
  return ScaledWidth;
}

float TRipTilingModel::SetArtworkHeight(float height) {
  if (ArtworkHeight >= 1) SetScale(SafeDivide(height >= 1 ? height : ArtworkHeight, ArtworkHeight));
  return ScaledHeight;
}

void TRipTilingModel::ResetHorizontalTiles(float tileHeight, float overlap) {
  SetTileSize(RectWidth(CropRect), tileHeight, overlap);
}

void TRipTilingModel::ResetVerticalTiles(float tileWidth, float overlap) {
  SetTileSize(tileWidth, RectHeight(CropRect), overlap);
}

void TRipTilingModel::SetHorizontalTilesToPrinter(float tileHeight, float overlap) {
  SetTileSize(GetMediaWidth(), tileHeight, overlap);
}

void TRipTilingModel::SetVerticalTilesToPrinter(float tileWidth, float overlap) {
  SetTileSize(tileWidth, GetMediaWidth(), overlap);
}

}  // namespace zn
