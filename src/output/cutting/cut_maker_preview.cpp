// The preview of the printed page that print-and-cut spool files carry:
// drawn at 10 pixels per millimetre (at most 512 pixels a side), then
// halved, without the objects whose outlines are cut.
#include <cmath>

#include "drawing/draw_surface32.h"
#include "foundation/bitmap/bitmap_shrink.h"
#include "output/cutting/cut_maker.h"

namespace zn {

std::unique_ptr<TBitmap32> TCutMaker::MakePreviewBitmap() {
  if (!Page) return nullptr;
  const TPoint2D page = Page->GetPageSize();
  const double w = std::nearbyint(double(page.X) * kPreviewPixelsPerMM);
  const double h = std::nearbyint(double(page.Y) * kPreviewPixelsPerMM);
  // Also rejects NaN; FitSize below brings larger pages down to 512.
  if (!(w >= 2 && h >= 2 && w <= 1e9 && h <= 1e9)) return nullptr;
  int32_t width = 0, height = 0;
  FitSize(static_cast<int32_t>(w), static_cast<int32_t>(h), kPreviewMaxSide, kPreviewMaxSide, width, height);
  if (width < 2 || height < 2) return nullptr;
  const TRef<TMatrixObj> matrix =
      TMatrixObj::CreateScaleOffset(float(width) / page.X, float(height) / page.Y, 0, 0);
  TBitmap32 full(width, height);
  full.Clear(0xFFFFFFFFu);
  RenderPreview(full, matrix.get());
  return std::make_unique<TBitmap32>(ShrinkBy2(full));
}

void TCutMaker::RenderPreview(TBitmap32& bitmap, const IMatrix* matrix) {
  if (!Page || bitmap.Empty()) return;
  TDrawSurface32 surface(bitmap.Width(), bitmap.Height(), matrix, matrix, matrix);
  surface.Bitmap->Clear(0);
  bitmap.DrawTo(*surface.Bitmap, 0, kSurfaceBandHeight);
  surface.Quality = dqHighQuality;
  surface.InitGraphics();
  Page->DrawPage(surface);
  for (int32_t i = 0; i < Page->GetChildCount(); ++i)
    if (Page->GetChildTag(i) != 1) Page->DrawChild(i, surface);
  surface.FreeGraphics();
  surface.CopyDrawingArea(bitmap);
}

}  // namespace zn
