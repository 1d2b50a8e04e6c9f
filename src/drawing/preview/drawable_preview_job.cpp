#include "drawing/preview/drawable_preview_job.h"

#include "drawing/draw_surface32.h"
#include "drawing/generic_painters.h"

namespace zn {

std::unique_ptr<TPaintJob> MakeDrawablePreviewJob(IDrawable& drawable, const TRect2D& area, const IMatrix* view,
                                                  int32_t quality, int32_t renderKind) {
  if (!view || !RectIsValid(area)) return nullptr;
  const auto left = static_cast<int32_t>(area.Left), top = static_cast<int32_t>(area.Top);
  const int32_t width = static_cast<int32_t>(area.Right) - left, height = static_cast<int32_t>(area.Bottom) - top;
  if (width <= 0 || height <= 0) return nullptr;
  TRef<IMatrix> matrix = view->Clone();
  matrix->Translate(static_cast<float>(-left), static_cast<float>(-top));
  auto surface = std::make_unique<TznDrawSurface32>(width, height, nullptr, nullptr, matrix.get());
  surface->Quality = static_cast<TDrawQuality>(quality);
  surface->DrawFlags = kDrawFlagPreview;
  surface->RenderKind = renderKind;
  TStagePainterList painters{MakeRef<TPainter_Generic_Drawable>(psNow, TRef<IDrawable>(&drawable))};
  return std::make_unique<TPaintJob>(std::move(surface), std::move(painters), TPaintStageArray{psNow}, nullptr);
}

}  // namespace zn
