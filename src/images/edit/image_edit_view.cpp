/*
 * Maps picture pixels to view pixels by one scale and a whole-pixel offset, and paints a picture
 * through that mapping. The zoom methods set the scale first and then derive the offset from it,
 * since the offset depends on the new scale. RenderEditView reads the same scale and offset, going
 * forwards for the picture's rectangle and backwards for each pixel's source.
 */
#include "images/edit/image_edit_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/bitmap/bitmap_frame.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "foundation/general_utils.h"

namespace zn {

namespace {

constexpr int32_t kShadowSize = 8;
constexpr TColor32 kShadowColor = 0xFF808080;

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundInt(float x) { return static_cast<int32_t>(std::lround(x)); }

}  // namespace

// Zoom and InvZoom must change together, as ViewToImage and the renderer multiply by InvZoom
// instead of dividing.
void TImageEditView::SetZoom(float zoom) {
  Zoom = zoom;
  InvZoom = SafeDivide(1.0f, zoom);
}

// The margin is the total for both sides. A 1200 x 400 picture in a 640 x 480 view with margin 40
// gets min(600 / 1200, 440 / 400) = 0.5, then offsets (640 - 600) / 2 = 20 and (480 - 200) / 2 =
// 140.
void TImageEditView::ZoomAll(int32_t viewW, int32_t viewH, int32_t picW, int32_t picH, int32_t margin) {
  SetZoom(1);
  OffsetX = OffsetY = 0;
  if (viewW <= 0 || viewH <= 0 || picW <= 0 || picH <= 0) return;
  if (viewW - margin <= 0 || viewH - margin <= 0) return;
  SetZoom(std::min(float(viewW - margin) / float(picW), float(viewH - margin) / float(picH)));
  OffsetX = RoundInt((float(viewW) - float(picW) * Zoom) / 2);
  OffsetY = RoundInt((float(viewH) - float(picH) * Zoom) / 2);
}

void TImageEditView::ActualSize(int32_t viewW, int32_t viewH, int32_t picW, int32_t picH) {
  SetZoom(1);
  // A picture larger than the view gets a negative offset: 1000 pixels in a view of 400 start at
  // -300.
  OffsetX = RoundInt(float(viewW - picW) / 2);
  OffsetY = RoundInt(float(viewH - picH) / 2);
}

void TImageEditView::ZoomBy(float factor, int32_t viewW, int32_t viewH) {
  // The centre has to be read before SetZoom, while the old scale still holds. At scale 1 and
  // offset 0 a view 400 wide has picture point 200 in its centre; at 1.1 the offset becomes 200 -
  // 220 = -20.
  const TPoint2D centre = ViewToImage({float(viewW) / 2, float(viewH) / 2});
  SetZoom(Zoom * factor);
  OffsetX = RoundInt(float(viewW) / 2 - centre.X * Zoom);
  OffsetY = RoundInt(float(viewH) / 2 - centre.Y * Zoom);
}

void TImageEditView::ZoomToRect(const TRect2D& r, int32_t viewW, int32_t viewH, int32_t margin) {
  const float left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
  const float top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
  const float zoom = std::min(SafeDivide(float(viewW - margin), right - left), SafeDivide(float(viewH - margin), bottom - top));
  // The clamp also catches a zero or negative scale from a view smaller than the margin.
  SetZoom(std::clamp(zoom, 1e-6f, 100000.0f));
  OffsetX = RoundInt(float(viewW) / 2 - (left + right) / 2 * Zoom);
  OffsetY = RoundInt(float(viewH) / 2 - (top + bottom) / 2 * Zoom);
}

TRect TImageEditView::RectToView(float left, float top, float right, float bottom) const {
  const TPoint2D a = ImageToView({left, top}), b = ImageToView({right, bottom});
  // Each edge is rounded by itself, so rectangles that share a picture edge also share it in the
  // view.
  return {RoundInt(a.X), RoundInt(a.Y), RoundInt(b.X), RoundInt(b.Y)};
}

TRect RenderEditView(TBitmap32& target, const TBitmap32* picture, const TImageEditView& view) {
  target.Clear(kEditViewBackground);
  if (!picture || picture->Empty() || target.Empty()) return {};
  const TRect r = view.RectToView(0, 0, float(picture->Width()), float(picture->Height()));
  if (IsIntRectEmpty(r)) return {};
  const TRect bounds = target.BoundsRect();
  // The checkerboard covers the whole target first; the four grey strips then hide it outside the
  // picture.
  DrawCheckeredBackground(target, 0, 0);
  // Grey everywhere but the picture's rectangle, then its shadow and frame.
  target.FillRect({0, 0, bounds.Right, r.Top}, kEditViewBackground);
  target.FillRect({0, r.Bottom, bounds.Right, bounds.Bottom}, kEditViewBackground);
  target.FillRect({0, r.Top, r.Left, r.Bottom}, kEditViewBackground);
  target.FillRect({r.Right, r.Top, bounds.Right, r.Bottom}, kEditViewBackground);
  // The shadow is shifted by 8 pixels and painted after the grey, as two bars along the right and
  // bottom edges.
  target.FillRect({r.Right, r.Top + kShadowSize, r.Right + kShadowSize, r.Bottom + kShadowSize}, kShadowColor);
  target.FillRect({r.Left + kShadowSize, r.Bottom, r.Right + kShadowSize, r.Bottom + kShadowSize}, kShadowColor);
  // Nearest-neighbour: each view pixel takes the picture pixel under its centre.
  const TRect inside = IntersectIntRect(r, bounds);
  // Only the visible part is walked, so a high zoom costs no more than the view's own pixels.
  for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
    // At zoom 2 and offset 10, row 13 samples (13.5 - 10) * 0.5 = 1.75, so picture row 1. The
    // clamp is needed because the rounded rectangle can reach slightly past the picture.
    const auto sy = std::clamp(int32_t((float(y) + 0.5f - float(view.OffsetY)) * view.InvZoom), 0, picture->Height() - 1);
    const TColor32* src = picture->ScanLine(sy);
    TColor32* dst = target.ScanLine(y);
    for (int32_t x = inside.Left; x < inside.Right; ++x) {
      const auto sx = std::clamp(int32_t((float(x) + 0.5f - float(view.OffsetX)) * view.InvZoom), 0, picture->Width() - 1);
      dst[x] = Blend(src[sx], dst[x]);
    }
  }
  // The frame's rectangle is one pixel larger on each side than the picture's, and it comes last
  // so that the shadow does not cover it.
  FrameRect(target, {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, 0xFF000000);
  return r;
}

}  // namespace zn
