/*
 * Lets the mouse change four crop margins and shows and applies the result. HitHandle turns a view
 * point into a handle code, Drag feeds that code and later points back into the margins, and
 * DrawCropOverlay draws the state they leave. The margins are in source pixels while hits and
 * drawing are in view pixels, with TImageEditView converting between them. Dragging may leave
 * margins that do not fit the picture; Crop clamps them before it cuts.
 */
#include "images/edit/crop_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zn {

namespace {

constexpr TColor32 kWashOr = 0xFFC0C0C0;
constexpr TColor32 kGuideColor = 0xFF808080;
constexpr int32_t kCrossReach = 8;

void WashOut(TBitmap32& target, const TRect& r) {
  const TRect area = IntersectIntRect(r, target.BoundsRect());
  if (IsIntRectEmpty(area)) return;
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    TColor32* row = target.ScanLine(y);
    // Bits shifted in from the neighbouring channel land in the two top bits, which the or sets
    // anyway. Each colour channel thus becomes 192 + c / 4 (0 gives 192, 128 gives 224) and alpha
    // becomes 255.
    for (int32_t x = area.Left; x < area.Right; ++x) row[x] = (row[x] >> 2) | kWashOr;
  }
}

// Every other pixel of the rectangle's outline inverted: visible on any picture.
void DottedFrame(TBitmap32& target, const TRect& r) {
  auto invert = [&target](int32_t x, int32_t y, int32_t step) {
    // The frame can reach beyond the target when the view is zoomed in, so each pixel is checked.
    if (step % 2 == 0 && x >= 0 && y >= 0 && x < target.Width() && y < target.Height())
      target.SetPixel(x, y, target.Pixel(x, y) ^ 0x00FFFFFF);
  };
  for (int32_t x = r.Left; x < r.Right; ++x) {
    invert(x, r.Top, x - r.Left);
    invert(x, r.Bottom - 1, x - r.Left);
  }
  // The corner rows belong to the loop above; inverting a corner twice would restore it.
  for (int32_t y = r.Top + 1; y < r.Bottom - 1; ++y) {
    invert(r.Left, y, y - r.Top);
    invert(r.Right - 1, y, y - r.Top);
  }
}

}  // namespace

// Each edge is compared in one coordinate only, so it can be grabbed anywhere along its line,
// guide lines included. Near the top left corner the code is 1 + 8 = 9.
int32_t TCropBox::HitHandle(const TImageEditView& view, const TPoint2D& p) const {
  const TRect c = view.RectToView(float(Left), float(Top), float(Width - Right), float(Height - Bottom));
  auto near = [](float a, int32_t b) { return std::fabs(a - float(b)) < float(kCropHandleReach); };
  int32_t code = 0;
  if (near(p.Y, c.Top)) code += kCropTop;
  if (near(p.X, c.Right)) code += kCropRight;
  if (near(p.Y, c.Bottom)) code += kCropBottom;
  if (near(p.X, c.Left)) code += kCropLeft;
  if (code == 0 && near(p.X, (c.Left + c.Right) / 2) && near(p.Y, (c.Top + c.Bottom) / 2)) code = kCropMove;
  return code;
}

void TCropBox::Drag(int32_t handle, const TImageEditView& view, const TPoint2D& p) {
  // An empty picture would give std::clamp an upper bound below the lower one, which is undefined.
  if (Width <= 0 || Height <= 0) return;
  const TPoint2D q = view.ViewToImage(p);
  const int32_t x = std::clamp(int32_t(std::lround(q.X)), 0, Width - 1);
  const int32_t y = std::clamp(int32_t(std::lround(q.Y)), 0, Height - 1);
  if (handle == kCropMove) {
    // Opposite margins change by opposite amounts, so the size is kept. With Width 100, Left 10
    // and Right 30 the centre is 40; dragging to 50 makes both margins 20.
    const int32_t cx = (Left + Width - Right) / 2, cy = (Top + Height - Bottom) / 2;
    Left += x - cx;
    Top += y - cy;
    Right += cx - x;
    Bottom += cy - y;
    return;
  }
  if (handle & kCropTop) Top = y;
  if (handle & kCropRight) Right = Width - x;
  if (handle & kCropBottom) Bottom = Height - y;
  if (handle & kCropLeft) Left = x;
}

std::unique_ptr<TBitmap32> TCropBox::Crop(const TBitmap32& source) {
  Left = std::clamp(Left, 0, Width);
  Top = std::clamp(Top, 0, Height);
  // Right may only use what Left leaves: at Width 100, margins of 70 and 50 become 70 and 30, and
  // the empty result returns null. The box keeps the clamped margins even then.
  Right = std::clamp(Right, 0, Width - Left);
  Bottom = std::clamp(Bottom, 0, Height - Top);
  const int32_t w = CropWidth(), h = CropHeight();
  if (w <= 0 || h <= 0 || (w == Width && h == Height)) return nullptr;
  auto result = std::make_unique<TBitmap32>(w, h);
  // The negative offset brings source pixel (Left, Top) to (0, 0).
  source.DrawTo(*result, -Left, -Top);
  return result;
}

void DrawCropOverlay(TBitmap32& target, const TCropBox& crop, const TImageEditView& view) {
  const TRect v = view.RectToView(0, 0, float(crop.Width), float(crop.Height));
  const TRect c = view.RectToView(float(crop.Left), float(crop.Top), float(crop.Width - crop.Right),
                                  float(crop.Height - crop.Bottom));
  // Top and bottom strips take the full width, the side strips only the height between them, so
  // that corners are not washed twice. The picture must already be in target, as the washing and
  // the frame work on its pixels.
  WashOut(target, {v.Left, v.Top, v.Right, c.Top});
  WashOut(target, {v.Left, c.Bottom, v.Right, v.Bottom});
  WashOut(target, {v.Left, c.Top, c.Left, c.Bottom});
  WashOut(target, {c.Right, c.Top, v.Right, c.Bottom});
  DottedFrame(target, c);
  target.FillRect({v.Left, c.Top, c.Left, c.Top + 1}, kGuideColor);
  target.FillRect({c.Right, c.Top, v.Right, c.Top + 1}, kGuideColor);
  // Bottom and Right are exclusive, so these guides sit one pixel before them, in line with the
  // frame.
  target.FillRect({v.Left, c.Bottom - 1, c.Left, c.Bottom}, kGuideColor);
  target.FillRect({c.Right, c.Bottom - 1, v.Right, c.Bottom}, kGuideColor);
  target.FillRect({c.Left, v.Top, c.Left + 1, c.Top}, kGuideColor);
  target.FillRect({c.Left, c.Bottom, c.Left + 1, v.Bottom}, kGuideColor);
  target.FillRect({c.Right - 1, v.Top, c.Right, c.Top}, kGuideColor);
  target.FillRect({c.Right - 1, c.Bottom, c.Right, v.Bottom}, kGuideColor);
  const int32_t cx = (c.Left + c.Right) / 2, cy = (c.Top + c.Bottom) / 2;
  target.FillRect({cx - kCrossReach, cy, cx + kCrossReach + 1, cy + 1}, kGuideColor);
  target.FillRect({cx, cy - kCrossReach, cx + 1, cy + kCrossReach + 1}, kGuideColor);
}

}  // namespace zn
