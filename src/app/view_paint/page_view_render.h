#pragma once
// A page drawn as its document window shows it, into a bitmap: the view
// painters of one paint job (background, page frame, grid, master page,
// objects) run on the calling thread over a view that fits the page with a
// margin. Used where a whole view is wanted at once (the smoke run, saved
// view pictures); windows paint through the background painter instead.
#include <cstdint>
#include <memory>
#include <string>

#include "app/view_paint/view_painter_list.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TznPageObj;

// Pixels left free around the page on every side.
inline constexpr int32_t kPageViewMargin = 16;

struct TPageViewPicture {
  std::unique_ptr<TBitmap32> Bitmap;
  // Document units to the bitmap's pixels.
  TAffineMatrix Matrix{};
  // Why there is no bitmap, or the first painter's error.
  std::string Error;
};

// Page in a Width x Height bitmap at the largest scale that keeps the page
// and its margin inside, painted by ViewPainterList (State with PageLink and
// PageRect set to the page) at Quality. No bitmap for a page without width
// or height or a bitmap of no pixels.
TPageViewPicture RenderPageView(TznPageObj& page, TViewPaintState state, int32_t width, int32_t height,
                                TDrawQuality quality = dqNormal);

}  // namespace zn
