/*
 * Turns one page into a desktop-sized bitmap. FullScreenLayout finds the scale and origin as
 * fractional pixels; RenderFullScreenPage rounds them for the paper rectangle but hands them
 * unrounded to the matrix that places the page's objects.
 */
#include "app/page_commands/full_screen_preview.h"

#include <algorithm>
#include <cmath>

#include "document/pages/page_obj.h"
#include "foundation/bitmap/bitmap_frame.h"
#include "geometry/matrix_obj.h"
#include "foundation/general_utils.h"

namespace zn {

std::optional<TFullScreenLayout> FullScreenLayout(TPoint desktop, float width, float height) {
  // A page size read from a file may be negative or not a number.
  const auto drawable = [](float side) { return std::isfinite(side) && side > 0 && !AlmostZero(side); };
  if (!drawable(width) || !drawable(height)) return std::nullopt;
  // The shorter desktop side decides whether there is room, so both numerators below are positive.
  const float room = static_cast<float>(std::min(desktop.X, desktop.Y) - kFullScreenMargin);
  if (room <= 0) return std::nullopt;
  TFullScreenLayout layout;
  // The tighter side sets the scale: a 210 x 297 page on 1920 x 1080 gives min(1860 / 210, 1020 /
  // 297) = 3.43, hence Left 599.4 and Top 30.
  layout.Scale = std::min(static_cast<float>(desktop.X - kFullScreenMargin) / width,
                          static_cast<float>(desktop.Y - kFullScreenMargin) / height);
  layout.Left = (static_cast<float>(desktop.X) - layout.Scale * width) / 2;
  layout.Top = (static_cast<float>(desktop.Y) - layout.Scale * height) / 2;
  return layout;
}

std::unique_ptr<TBitmap32> RenderFullScreenPage(TznPageObj& page, TPoint desktop) {
  const float width = page.GetPageWidth(), height = page.GetPageHeight();
  const std::optional<TFullScreenLayout> layout = FullScreenLayout(desktop, width, height);
  if (!layout) return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(desktop.X, desktop.Y);
  bitmap->Clear(kFullScreenGround);
  // Each edge is rounded from its own position, which keeps it within half a pixel of where the
  // matrix puts it.
  const TRect paper{static_cast<int32_t>(std::lround(layout->Left)), static_cast<int32_t>(std::lround(layout->Top)),
                    static_cast<int32_t>(std::lround(layout->Left + layout->Scale * width)),
                    static_cast<int32_t>(std::lround(layout->Top + layout->Scale * height))};
  bitmap->FillRect(paper, kFullScreenPaper);
  FrameRect(*bitmap, paper, kFullScreenFrame);
  const TRef<IMatrix> matrix =
      AffineToIMatrix({layout->Left, layout->Top, layout->Scale, 0, 0, layout->Scale});
  // The master goes first so that the page's own objects cover it.
  if (TznPageObj* master = page.GetMasterPage())
    RenderLinkToBitmap(static_cast<IznLinkObj*>(master), *bitmap, matrix.get(), true, false);
  RenderLinkToBitmap(static_cast<IznLinkObj*>(&page), *bitmap, matrix.get(), true, false);
  return bitmap;
}

}  // namespace zn
