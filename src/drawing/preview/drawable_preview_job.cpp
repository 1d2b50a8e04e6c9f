/*
 * Builds the paint job that draws one drawable into a bitmap of the preview area.
 * MakePreviewSurface turns the area into whole pixels and shifts the view so that the area starts
 * at the bitmap's origin; MakeDrawablePreviewJob adds one painter for one stage. Both can return
 * null, which callers must check.
 */
#include "drawing/preview/drawable_preview_job.h"

#include <optional>

#include "drawing/generic_painters.h"
#include "foundation/checked_int.h"

namespace zn {

std::unique_ptr<TznDrawSurface32> MakePreviewSurface(const TRect2D& area, const IMatrix& view, int32_t quality,
                                                     int32_t renderKind) {
  if (!RectIsValid(area)) return nullptr;
  // The whole pixels that cover the area; one that is not a number or
  // reaches past the integers draws nothing rather than a wild surface.
  const std::optional<int32_t> left = CheckedToInt(area.Left, TIntRounding::Floor);
  // Rounding outwards keeps partly covered pixels: left 10.2 and right 20.1 become 10 and 21, a
  // width of 11.
  const std::optional<int32_t> top = CheckedToInt(area.Top, TIntRounding::Floor);
  const std::optional<int32_t> right = CheckedToInt(area.Right, TIntRounding::Ceil);
  const std::optional<int32_t> bottom = CheckedToInt(area.Bottom, TIntRounding::Ceil);
  if (!left || !top || !right || !bottom) return nullptr;
  const int64_t width = int64_t{*right} - *left, height = int64_t{*bottom} - *top;
  if (width <= 0 || height <= 0 || width * height > kMaxPreviewJobPixels) return nullptr;
  // Works on a clone, as Translate changes the matrix and the caller's view must stay put. With
  // left 10, what the view puts at x 12 lands in bitmap column 2.
  TRef<IMatrix> matrix = view.Clone();
  matrix->Translate(static_cast<float>(-*left), static_cast<float>(-*top));
  auto surface = std::make_unique<TznDrawSurface32>(static_cast<int32_t>(width), static_cast<int32_t>(height), nullptr,
                                                    nullptr, matrix.get());
  surface->Quality = static_cast<TDrawQuality>(quality);
  surface->DrawFlags = kDrawFlagPreview;
  surface->RenderKind = renderKind;
  return surface;
}

std::unique_ptr<TPaintJob> MakeDrawablePreviewJob(IDrawable& drawable, const TRect2D& area, const IMatrix* view,
                                                  int32_t quality, int32_t renderKind) {
  if (!view) return nullptr;
  std::unique_ptr<TznDrawSurface32> surface = MakePreviewSurface(area, *view, quality, renderKind);
  if (!surface) return nullptr;
  TStagePainterList painters{MakeRef<TPainter_Generic_Drawable>(psNow, TRef<IDrawable>(&drawable))};
  // The stage must be the one given to the painter above. The notify stays null until the
  // submitter sets one.
  return std::make_unique<TPaintJob>(std::move(surface), std::move(painters), TPaintStageArray{psNow}, nullptr);
}

}  // namespace zn
