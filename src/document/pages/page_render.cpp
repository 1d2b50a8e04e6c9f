// Pages and links drawn into bitmaps: thumbnails of pages and the full-view
// preview of a page over its master page.
#include <algorithm>

#include "document/pages/page_obj.h"
#include "drawing/draw_surface32.h"
#include "drawing/drawable.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr int32_t kGuideObjKind = 112;

// Visits the direct children in list order, so a later child paints over an earlier one. The abort
// flag is tested before each child, so an aborted surface leaves the remaining children undrawn.
void DrawChildren(TZnLink& link, TDrawSurface& surface, bool withGuides) {
  for (int32_t i = 0; i < link.GetChildCount() && !surface.IsAborted(); ++i) {
    TZnLink* child = link.GetChildObj(i);
    if (!withGuides && child->GetObjKind() == kGuideObjKind) continue;
    if (const TRef<IDrawable> drawable = Supports<IDrawable>(child)) drawable->Draw(surface);
  }
}

void FrameBitmap(TBitmap32& bitmap, TColor32 color) {
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  for (int32_t x = 0; x < w; ++x) {
    bitmap.SetPixel(x, 0, color);
    bitmap.SetPixel(x, h - 1, color);
  }
  for (int32_t y = 0; y < h; ++y) {
    bitmap.SetPixel(0, y, color);
    bitmap.SetPixel(w - 1, y, color);
  }
}

}  // namespace

std::unique_ptr<TBitmap32> TznPageObj::RenderThumbnail(int32_t maxWidth, int32_t maxHeight, TColor32 background) {
  const float width = GetPageWidth(), height = GetPageHeight();
  // Zero sizes and limits are turned away here because the scale below divides by width and
  // height.
  if (AlmostZero(width) || AlmostZero(height) || maxWidth <= 0 || maxHeight <= 0) return nullptr;
  // The smaller ratio keeps the proportions: a 210 x 297 page in a 100 x 100 limit gets min(0.476,
  // 0.337), which gives 71 x 100 pixels. The clamp below keeps a very narrow page at least one
  // pixel wide and stops rounding up from passing the limit.
  const float scale = std::min(static_cast<float>(maxWidth) / width, static_cast<float>(maxHeight) / height);
  const int32_t w = std::clamp(CeilToInt(width * scale), 1, maxWidth);
  const int32_t h = std::clamp(CeilToInt(height * scale), 1, maxHeight);
  const TRef<IMatrix> matrix = AffineToIMatrix({0, 0, scale, 0, 0, scale});
  TznDrawSurface32 surface(w, h, nullptr, nullptr, matrix.get());
  surface.Bitmap->Clear(background);
  surface.InitGraphics();
  // The page draws itself before its children, otherwise its fill would cover them.
  Draw(surface);
  DrawChildren(*this, surface, true);
  surface.FreeGraphics();
  auto thumbnail = std::make_unique<TBitmap32>(w, h);
  surface.CopyDrawingArea(*thumbnail);
  // Framed last, on the copy, so the frame replaces the outermost pixels and no page content
  // covers it.
  FrameBitmap(*thumbnail, kThumbnailFrameColor);
  return thumbnail;
}

void RenderLinkToBitmap(IznLinkObj* link, TBitmap32& bitmap, const IMatrix* matrix, bool drawSelf, bool withGuides) {
  auto* node = dynamic_cast<TZnLink*>(link);
  if (!node || !matrix || bitmap.Empty()) return;
  TznDrawSurface32 surface(bitmap.Width(), bitmap.Height(), nullptr, nullptr, matrix);
  // The present pixels go into the surface first, so that copying the surface back at the end
  // keeps them beneath the new drawing.
  bitmap.DrawTo(*surface.Bitmap, 0, surface.BandHeight);
  surface.InitGraphics();
  if (drawSelf)
    if (const TRef<IDrawable> drawable = Supports<IDrawable>(node)) drawable->Draw(surface);
  DrawChildren(*node, surface, withGuides);
  surface.FreeGraphics();
  surface.CopyDrawingArea(bitmap);
}

}  // namespace zn
