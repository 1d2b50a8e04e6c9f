/*
 * Paints the state of a tiling model into bitmaps in memory. DrawCropOverlay and DrawTileGrid work
 * over pixels already present, so the artwork has to be rendered before them, and the crop overlay
 * comes before the grid because it would lighten grid lines already drawn. RenderTileMap runs that
 * sequence on its own bitmap, with a view from FitViewMatrix, while RenderRegionBitmap renders one
 * part of the artwork without overlays. The crop overlay maps artwork units straight through the
 * view; the grid stays in output units and lets OutputToPixels undo the scale first.
 */
#include "output/rip/rip_tile_drawing.h"

#include <string>

#include "document/output_tree/cmf_file.h"
#include "drawing/overlay/canvas.h"
#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"
#include "geometry/affine_matrix.h"
#include "output/render/cmf_render.h"

namespace zn {
namespace {

constexpr TColor32 kOverlapLineColor = 0xFF808080;
constexpr TColor32 kCropEdgeColor = 0xFFC0C0C0;
// A region bitmap's longer side is held to this many pixels.
constexpr int32_t kMaxRegionPixels = 16384;
// No preview is larger; it bounds the tile map's size.
constexpr int32_t kMaxTileMapPreview = 8192;

// A canvas on the bitmap's own pixels for one drawing.
class TBitmapCanvas {
 public:
  explicit TBitmapCanvas(TBitmap32& bitmap)
      : image_(WrapBitmap(bitmap)), painter_(&image_), canvas_(painter_, bitmap.BoundsRect()) {}
  TCanvas& operator*() { return canvas_; }
  TCanvas* operator->() { return &canvas_; }

 private:
  // The order of these fields matters: the painter opens on the image and the canvas draws through
  // the painter, so they are built in this order and destroyed in reverse. The bitmap must outlive
  // all three.
  QImage image_;
  QPainter painter_;
  TCanvas canvas_;
};

void Line(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void FrameSolid(TCanvas& canvas, const TRect& r, TColor32 color) {
  canvas.Pen = {color, pmCopy, psSolid};
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(r);
}

// The crop in artwork units, whether or not it is the whole artwork.
TRect2D CropInArtworkUnits(const TRipTilingModel& m) {
  // The fractions apply to the unscaled size, so the output scale has no effect here. Artwork from
  // 10 to 210 with CropLeft 0.25 and CropWidth 0.5 gives a crop from 60 to 160.
  const float left = m.ArtworkRect.Left + m.CropLeft * m.ArtworkWidth;
  const float top = m.ArtworkRect.Top + m.CropTop * m.ArtworkHeight;
  return {left, top, left + m.CropWidth * m.ArtworkWidth, top + m.CropHeight * m.ArtworkHeight};
}

// Output units to preview pixels: back to artwork units, then the view.
TRef<IMatrix> OutputToPixels(const TRipTilingModel& m, const IMatrix& view) {
  TAffineMatrix toArtwork;
  AffineRectToRect(m.ScaledRect, m.ArtworkRect, toArtwork);
  // The order matters: the scale is undone first, as the view expects artwork units.
  return AffineToIMatrix(AffineConcat(toArtwork, IMatrixToAffine(view)));
}

}  // namespace

void LightenRect(TBitmap32& bitmap, const TRect& r) {
  // Clamping lets callers pass rectangles that reach beyond the bitmap; one that lies wholly
  // outside, or has its edges swapped, leaves the loops with nothing to do.
  const int32_t left = IntMax(r.Left, 0);
  const int32_t top = IntMax(r.Top, 0);
  const int32_t right = IntMin(r.Right, bitmap.Width() - 1);
  const int32_t bottom = IntMin(r.Bottom, bitmap.Height() - 1);
  for (int32_t y = top; y <= bottom; ++y) {
    TColor32* row = bitmap.ScanLine(y);
    // The shift moves low bits of one channel into the top three bits of the next, but the mask
    // sets those bits anyway, so the channels need no separating. A channel of $80 becomes $10 |
    // $E0 = $F0.
    for (int32_t x = left; x <= right; ++x) row[x] = (row[x] >> 3) | 0xFFE0E0E0u;
  }
}

void DrawCropOverlay(const TRipTilingModel& m, TBitmap32& bitmap, const IMatrix& view) {
  if (!m.HasCrop() || bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
  const TRect k = view.TransformRectRounded(CropInArtworkUnits(m));
  TRect a = view.TransformRectRounded(m.ArtworkRect);
  // LightenRect includes its far edges, so they step back one pixel; the closing frame adds the
  // pixel again.
  a.Right -= 1;
  a.Bottom -= 1;
  // The upper and lower bands span the full artwork width, the side bands just the height of the
  // crop.
  LightenRect(bitmap, {a.Left, a.Top, a.Right, k.Top});
  LightenRect(bitmap, {a.Left, k.Bottom, a.Right, a.Bottom});
  LightenRect(bitmap, {a.Left, k.Top, k.Left, k.Bottom});
  LightenRect(bitmap, {k.Right, k.Top, a.Right, k.Bottom});

  TBitmapCanvas canvas(bitmap);
  canvas->Brush.Style = bsClear;
  // pmNot inverts the pixels beneath, so the pen's colour plays no part.
  canvas->Pen = {clBlack, pmNot, psDot};
  canvas->Rectangle(k);
  // The crop's edges carried on to the artwork's edges.
  canvas->Pen.Mode = pmNotXor;
  canvas->Pen.Color = kCropEdgeColor;
  // Each edge is drawn as two pieces, one on either side of the crop, which leaves the crop's
  // inside clear.
  for (const int32_t y : {k.Top, k.Bottom}) {
    Line(*canvas, a.Left, y, k.Left, y);
    Line(*canvas, k.Right, y, a.Right, y);
  }
  for (const int32_t x : {k.Left, k.Right}) {
    Line(*canvas, x, a.Top, x, k.Top);
    Line(*canvas, x, k.Bottom, x, a.Bottom);
  }
  // For a centre at (100, 50) the cross runs from 42 to 59 down and from 92 to 109 across, still
  // with the grey pen.
  const int32_t cx = (k.Left + k.Right) / 2;
  const int32_t cy = (k.Top + k.Bottom) / 2;
  Line(*canvas, cx, cy - 8, cx, cy + 9);
  Line(*canvas, cx - 8, cy, cx + 9, cy);
  FrameSolid(*canvas, {a.Left, a.Top, a.Right + 1, a.Bottom + 1}, clBlack);
}

void DrawTileGrid(const TRipTilingModel& m, TBitmap32& bitmap, const IMatrix& view) {
  if (!m.TileToMedia || !RectIsValid(m.CropRect) || RectWidth(m.CropRect) < 1 || RectHeight(m.CropRect) < 1 ||
      m.TileWidth < 1 || m.TileHeight < 1 || bitmap.Width() <= 0 || bitmap.Height() <= 0)
    return;
  const TRef<IMatrix> toPixels = OutputToPixels(m, view);
  const IMatrix& px = *toPixels;
  const TRect k = px.TransformRectRounded(m.CropRect);
  const TRect2D& crop = m.CropRect;
  // Each helper maps one coordinate and pins the other to the crop's corner, which is enough as
  // long as the view just scales and shifts.
  auto columnX = [&](float x) { return px.TransformXYRounded(x, crop.Top).X; };
  auto rowY = [&](float y) { return px.TransformXYRounded(crop.Left, y).Y; };

  TBitmapCanvas canvas(bitmap);
  canvas->Brush = {clWhite, bsClear};
  // The inverse scale is the number of output units per pixel: at half a pixel per unit it is 2,
  // so an overlap of 5 is drawn and one of 1 is not.
  if (px.GetInvScale() < m.TileOverlap) {
    canvas->Pen = {kOverlapLineColor, pmCopy, psDot};
    // i counts borders, not tiles. Border i is the left edge of tile i, widened to x - overlap,
    // and the right edge of tile i - 1, widened to x + overlap; the outermost borders have one of
    // the two. Two tiles of 100 with overlap 5 from 0 give lines at -5, 95, 105 and 205.
    for (int32_t i = 0; i <= m.TilesAcross; ++i) {
      const float x = crop.Left + static_cast<float>(i) * m.TileWidth;
      if (i < m.TilesAcross) Line(*canvas, columnX(x - m.TileOverlap), k.Top, columnX(x - m.TileOverlap), k.Bottom);
      if (i > 0) Line(*canvas, columnX(x + m.TileOverlap), k.Top, columnX(x + m.TileOverlap), k.Bottom);
    }
    for (int32_t j = 0; j <= m.TilesDown; ++j) {
      const float y = crop.Top + static_cast<float>(j) * m.TileHeight;
      if (j < m.TilesDown) Line(*canvas, k.Left, rowY(y - m.TileOverlap), k.Right, rowY(y - m.TileOverlap));
      if (j > 0) Line(*canvas, k.Left, rowY(y + m.TileOverlap), k.Right, rowY(y + m.TileOverlap));
    }
  }
  canvas->Pen = {clBlue, pmCopy, psDot};
  canvas->Rectangle(k);
  // Starts at 1 because the crop frame already marks the outer borders.
  for (int32_t i = 1; i < m.TilesAcross; ++i) {
    const int32_t x = columnX(crop.Left + static_cast<float>(i) * m.TileWidth);
    Line(*canvas, x, k.Top, x, k.Bottom);
  }
  for (int32_t j = 1; j < m.TilesDown; ++j) {
    const int32_t y = rowY(crop.Top + static_cast<float>(j) * m.TileHeight);
    Line(*canvas, k.Left, y, k.Right, y);
  }
  if (!m.NumberTiles) return;
  canvas->Pen = {clBlack, pmCopy, psSolid};
  canvas->Font() = UiFont("Arial", m.TileNumberFontSize);
  canvas->FontColor = clBlack;
  canvas->Brush = {clWhite, bsSolid};
  for (int32_t row = 0; row < m.TilesDown; ++row)
    for (int32_t column = 0; column < m.TilesAcross; ++column) {
      // The number is placed from the tile's corner without the overlap. The inset of 4 is in
      // bitmap pixels and does not grow with the font in the tile map.
      const TPoint corner = px.TransformXYRounded(crop.Left + static_cast<float>(column) * m.TileWidth,
                                                  crop.Top + static_cast<float>(row) * m.TileHeight);
      canvas->TextOut(corner.X + 4, corner.Y + 4, std::to_string(m.TileNumber(column, row)));
    }
}

std::unique_ptr<TBitmap32> RenderRegionBitmap(const TcmfFile* artwork, const TRect2D& r, int32_t maxPixels) {
  const float w = RectWidth(r);
  const float h = RectHeight(r);
  // The negated comparison also turns away sizes that are negative or not a number.
  if (artwork == nullptr || maxPixels < 1 || AlmostZero(w) || AlmostZero(h) || !(w > 0 && h > 0)) return nullptr;
  const float budget = static_cast<float>(IntMin(maxPixels, kMaxRegionPixels));
  // Pixels per artwork unit, set by the tighter side: 200 x 100 units with a budget of 1000 gives
  // min(5, 10) = 5 and a bitmap of 1000 x 500. Rounding up keeps a very thin side at one pixel or
  // more, and IntMin holds back a rounding step past the limit.
  const float s = SingleMin(budget / w, budget / h);
  auto bitmap = std::make_unique<TBitmap32>(IntMin(CeilToInt(w * s), kMaxRegionPixels),
                                            IntMin(CeilToInt(h * s), kMaxRegionPixels));
  bitmap->Clear(clWhite);
  TAffineMatrix m;
  AffineRectToRect(r, {0, 0, w * s, h * s}, m);
  const TRef<TcmfRender> render = MakeRef<TcmfRender>();
  render->Smooth = true;
  render->PrintMode = true;
  render->RenderInto(artwork, bitmap.get(), AffineToIMatrix(m));
  return bitmap;
}

TRef<IMatrix> FitViewMatrix(const TRect2D& artwork, int32_t width, int32_t height) {
  const float w = RectWidth(artwork);
  const float h = RectHeight(artwork);
  TAffineMatrix m;  // the identity
  if (!RectIsValid(artwork) || AlmostZero(w) || AlmostZero(h) || width < kRipMinViewSize || height < kRipMinViewSize)
    return AffineToIMatrix(m);
  const float pw = static_cast<float>(width - kRipRulerBand);
  const float ph = static_cast<float>(height - kRipRulerBand);
  // The 40 leaves 20 pixels free on both sides of the tighter axis. At the least size of 80, 80 -
  // 24 - 40 = 16 remains, so the zoom stays positive. Artwork of 200 x 100 in 424 x 324 gets
  // min(1.8, 2.6) = 1.8, with left 44 and top 84.
  const float zoom = SingleMin((pw - 40) / w, (ph - 40) / h);
  const float left = (pw - zoom * w) / 2 + kRipRulerBand;
  const float top = (ph - zoom * h) / 2 + kRipRulerBand;
  AffineRectToRect(artwork, {left, top, left + zoom * w, top + zoom * h}, m);
  return AffineToIMatrix(m);
}

std::unique_ptr<TBitmap32> RenderTileMap(const TRipTilingModel& model, const TcmfFile* artwork, int32_t width,
                                         int32_t height) {
  if (width <= 0 || height <= 0 || width > kMaxTileMapPreview || height > kMaxTileMapPreview) return nullptr;
  // A copy, so the numbers grow with the map and the dialog's model stays.
  TRipTilingModel mapModel = model;
  // The copied pointer still leads to the dialog; clearing it keeps the copy from refreshing the
  // dialog's controls.
  mapModel.View = nullptr;
  mapModel.TileNumberFontSize *= kTileMapFactor;
  const TRef<IMatrix> view = FitViewMatrix(model.ArtworkRect, width, height);
  // Fitting is done at preview size and enlarged afterwards, so the margins and ruler bands grow
  // along with the artwork.
  view->Scale(kTileMapFactor, kTileMapFactor);
  auto bitmap = std::make_unique<TBitmap32>(width * kTileMapFactor, height * kTileMapFactor);
  bitmap->Clear(clWhite);
  if (artwork != nullptr) {
    const TRef<TcmfRender> render = MakeRef<TcmfRender>();
    render->RenderInto(artwork, bitmap.get(), view);
  }
  DrawCropOverlay(mapModel, *bitmap, *view);
  DrawTileGrid(mapModel, *bitmap, *view);
  TBitmapCanvas canvas(*bitmap);
  // Drawn here as well because DrawCropOverlay returns early without a crop and would leave the
  // artwork unframed.
  FrameSolid(*canvas, view->TransformRectRounded(model.ArtworkRect), clBlack);
  return bitmap;
}

}  // namespace zn
