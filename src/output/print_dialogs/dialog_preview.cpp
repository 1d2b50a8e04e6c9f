/*
 * Gives the page dialogs their size texts and page previews. A preview takes two steps:
 * FitPageInPreview computes the matrix from page and box sizes, then DrawPagePreview renders
 * through it on a temporary surface as large as the bitmap and copies the result back.
 */
#include "output/print_dialogs/dialog_preview.h"

#include <algorithm>

#include "document/pages/page_obj.h"
#include "drawing/draw_surface32.h"
#include "drawing/drawable.h"
#include "foundation/text/work_space.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement is never scanned again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void DrawObjects(TZnLink& link, TDrawSurface& surface) {
  // Children are drawn in index order, and an abort takes effect between two of them. Children
  // that offer no IDrawable are skipped.
  for (int32_t i = 0; i < link.GetChildCount() && !surface.IsAborted(); ++i)
    if (const TRef<IDrawable> drawable = Supports<IDrawable>(link.GetChildObj(i))) drawable->Draw(surface);
}

}  // namespace

std::string CompactSizeText(std::string text) {
  // Only zeros that run from the point up to a blank go: "210.000 x 297.50 mm" becomes "210  x
  // 297.50 mm".
  ReplaceAll(text, ".000 ", "  ");
  ReplaceAll(text, ".00 ", " ");
  ReplaceAll(text, ".0 ", " ");
  return text;
}

std::string PageSizeText(float width, float height, const TWorkSpace& units) {
  return CompactSizeText(units.FormatSize(width, height, kFormatAddSuffix));
}

std::optional<TAffineMatrix> FitPageInPreview(float width, float height, int32_t previewWidth,
                                              int32_t previewHeight, int32_t roomX, int32_t roomY, int32_t margin) {
  const float boxWidth = static_cast<float>(previewWidth - roomX);
  const float boxHeight = static_cast<float>(previewHeight - roomY);
  // Written as a negated comparison so that a NaN size is rejected as well.
  if (!(width > 0) || !(height > 0) || boxWidth <= 0 || boxHeight <= 0) return std::nullopt;
  // The smaller ratio makes both sides fit. A 100 x 200 page in a 440 x 440 preview with room 40
  // and margin 20 has a 400 x 400 box: the scale is min(4, 2) = 2, the offsets are (400 - 200) / 2
  // + 20 = 120 and 0 + 20 = 20.
  const float s = std::min(boxWidth / width, boxHeight / height);
  return TAffineMatrix{(boxWidth - s * width) / 2 + static_cast<float>(margin),
                       (boxHeight - s * height) / 2 + static_cast<float>(margin), s, 0, 0, s};
}

void DrawPagePreview(TBitmap32& bitmap, const TAffineMatrix& matrix, TznPageObj& page, TznPageObj* master,
                     bool ownBackground) {
  if (bitmap.Empty()) return;
  const TRef<IMatrix> m = AffineToIMatrix(matrix);
  TznDrawSurface32 surface(bitmap.Width(), bitmap.Height(), nullptr, nullptr, m.get());
  // The surface starts from the bitmap's present content, which is why the page appears over it
  // once the surface is copied back at the end.
  bitmap.DrawTo(*surface.Bitmap, 0, surface.BandHeight);
  surface.InitGraphics();
  if (ownBackground) page.Draw(surface);
  if (master) {
    master->Draw(surface);
    DrawObjects(*master, surface);
  }
  DrawObjects(page, surface);
  surface.FreeGraphics();
  surface.CopyDrawingArea(bitmap);
}

}  // namespace zn
