/*
 * Fits a page into a bitmap, centres it, and runs a complete paint job before returning. The
 * matrix worked out here serves both the drawing surface and the caller, who gets it back with the
 * picture.
 */
#include "app/view_paint/page_view_render.h"

#include <algorithm>

#include "document/pages/page_obj.h"
#include "drawing/draw_surface32.h"
#include "foundation/general_utils.h"

namespace zn {

TPageViewPicture RenderPageView(TznPageObj& page, TViewPaintState state, int32_t width, int32_t height,
                                TDrawQuality quality) {
  TPageViewPicture picture;
  const float pageWidth = page.GetPageWidth(), pageHeight = page.GetPageHeight();
  if (!(pageWidth > 0) || !(pageHeight > 0) || std::min(width, height) <= 2 * kPageViewMargin) {
    picture.Error = "Nothing to draw: the page or the picture has no size";
    return picture;
  }
  // The tighter direction decides: a 200 x 100 page in 432 x 432 pixels gives min(2, 4) = 2, then
  // dx = 16 and dy = 116.
  const float scale = std::min((static_cast<float>(width) - 2 * kPageViewMargin) / pageWidth,
                               (static_cast<float>(height) - 2 * kPageViewMargin) / pageHeight);
  const float dx = (static_cast<float>(width) - pageWidth * scale) / 2;
  const float dy = (static_cast<float>(height) - pageHeight * scale) / 2;
  picture.Matrix = {dx, dy, scale, 0, 0, scale};
  const TRef<IMatrix> matrix = AffineToIMatrix(picture.Matrix);

  // Must be set before ViewPainterList reads the state; the state is a by-value copy, so the
  // caller's stays unchanged.
  state.PageLink = &page;
  state.PageRect = {0, 0, pageWidth, pageHeight};
  auto surface = std::make_unique<TDrawSurface32>(width, height, nullptr, nullptr, matrix.get());
  surface->Quality = quality;
  TPaintJob job(std::move(surface), ViewPainterList(state, quality), ViewPaintStages(state), nullptr);
  job.Run();
  // A failed painter does not end the routine: the caller gets the error text together with the
  // bitmap.
  if (job.PaintFailed) picture.Error = job.FailureText;
  picture.Bitmap = std::make_unique<TBitmap32>(width, height);
  job.Surface->CopyDrawingArea(*picture.Bitmap);
  return picture;
}

}  // namespace zn
