/*
 * Paints the view's background and its grid straight into the surface's pixels. The grid first
 * measures one step on screen, thins the marks until they are far enough apart, then finds which
 * multiples fall inside the visible document rectangle. Marks are computed in document units and
 * mapped to pixels one by one, so the grid follows the view's matrix, rotation included.
 */
#include "app/view_paint/view_painters.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "drawing/draw_surface32.h"
#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

// Screen length of a document vector; taking the difference of two mapped points removes the
// matrix's translation.
float PixelLength(const IMatrix& m, float dx, float dy) {
  const TPoint2D a = m.TransformXY(0, 0);
  const TPoint2D b = m.TransformXY(dx, dy);
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// A one-pixel line between two pixel positions, clipped to the bitmap.
void DrawPixelLine(TBitmap32& bitmap, const TPoint& a, const TPoint& b, TColor32 colour) {
  const int32_t dx = b.X - a.X, dy = b.Y - a.Y;
  const int32_t steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) {
    bitmap.SetPixelS(a.X, a.Y, colour);
    return;
  }
  // Axis-parallel lines (every unrotated view) are clipped before the loop.
  if (dx == 0) {
    // A line wholly above or below the bitmap leaves top greater than bottom, so the loop does not
    // run. A column outside the bitmap is left to SetPixelS to clip.
    const int32_t top = std::max(std::min(a.Y, b.Y), 0), bottom = std::min(std::max(a.Y, b.Y), bitmap.Height() - 1);
    for (int32_t y = top; y <= bottom; ++y) bitmap.SetPixelS(a.X, y, colour);
    return;
  }
  if (dy == 0) {
    const int32_t left = std::max(std::min(a.X, b.X), 0), right = std::min(std::max(a.X, b.X), bitmap.Width() - 1);
    for (int32_t x = left; x <= right; ++x) bitmap.SetPixelS(x, a.Y, colour);
    return;
  }
  for (int32_t s = 0; s <= steps; ++s) {
    // Steps is not zero here, as the single-point case has returned. With dx = 10 and dy = 4 there
    // are 10 steps, and s = 5 lands at (+5, +2). The product is formed in double so that it cannot
    // overflow an int32_t.
    const int32_t x = a.X + static_cast<int32_t>(std::lround(static_cast<double>(dx) * s / steps));
    const int32_t y = a.Y + static_cast<int32_t>(std::lround(static_cast<double>(dy) * s / steps));
    bitmap.SetPixelS(x, y, colour);
  }
}

// The first and last multiple of Step inside [Lo, Hi].
struct TGridStepRange {
  int32_t First = 0;
  int32_t Last = -1;
};

// For lo = -25, hi = 47 and step 10 this gives -2 to 4, the marks from -20 to 40. A zero or NaN
// step returns the default range, whose Last lies below First, so loops over it do nothing.
TGridStepRange StepsWithin(float lo, float hi, float step) {
  if (!(std::fabs(step) > 0)) return {};
  return {CeilToInt(lo / step), FloorToInt(hi / step)};
}

}  // namespace

void TPainter_Background32::PaintStage(TDrawSurface& surface, TPaintStage stage) {
  if (stage != Stage) return;
  if (auto* surface32 = dynamic_cast<TDrawSurface32*>(&surface); surface32 && surface32->Bitmap) {
    surface32->Bitmap->Clear(Colour);
    return;
  }
  // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor ignores.
  if (surface.Graphics) surface.Graphics->fillRect(ToQRectF(surface.DeviceRectF), QColor::fromRgba(Colour));
}

int32_t GridStepMultiplier(float spacing, float pixels) {
  if (AlmostZero(spacing) || !(pixels > 0) || !std::isfinite(pixels)) return 0;
  // At 3 pixels a step the result is ceil(8 / 3) = 3, so marks stand 9 pixels apart; from 8 pixels
  // upwards it is 1.
  return CeilToInt(kGridMinMarkPixels / pixels);
}

void TPainter_Grid32::PaintStage(TDrawSurface& surface, TPaintStage stage) {
  if (stage != Stage) return;
  auto* surface32 = dynamic_cast<TDrawSurface32*>(&surface);
  if (!surface32 || !surface32->Bitmap || surface.IsAborted()) return;
  TBitmap32& bitmap = *surface32->Bitmap;
  const IMatrix& m = *surface.Matrix;
  const int32_t kx = GridStepMultiplier(Spacing.X, PixelLength(m, Spacing.X, 0));
  const int32_t ky = GridStepMultiplier(Spacing.Y, PixelLength(m, 0, Spacing.Y));
  const float stepX = static_cast<float>(kx) * Spacing.X;
  const float stepY = static_cast<float>(ky) * Spacing.Y;
  const TRect2D world = surface.DocRectF;
  const TGridStepRange cols = kx > 0 ? StepsWithin(world.Left, world.Right, stepX) : TGridStepRange{};
  const TGridStepRange rows = ky > 0 ? StepsWithin(world.Top, world.Bottom, stepY) : TGridStepRange{};

  if (Dots) {
    if (kx == 0 || ky == 0) return;
    for (int32_t j = rows.First; j <= rows.Last; ++j) {
      if (surface.IsAborted()) return;
      for (int32_t i = cols.First; i <= cols.Last; ++i) {
        const TPoint p = m.TransformXYRounded(static_cast<float>(i) * stepX, static_cast<float>(j) * stepY);
        bitmap.SetPixelS(p.X, p.Y, kGridDotColor);
      }
    }
    return;
  }
  const auto colour = [](int32_t k, int32_t index) {
    // The product is the line's number in undivided grid steps, so major lines keep their document
    // positions when zooming changes k. With k = 4, index 5 is step 20 and major, while index 3 is
    // step 12 and minor.
    return (k * index) % kViewGridMajorEvery == 0 ? kGridMajorLineColor : kGridLineColor;
  };
  for (int32_t i = cols.First; kx > 0 && i <= cols.Last; ++i) {
    if (surface.IsAborted()) return;
    const float x = static_cast<float>(i) * stepX;
    DrawPixelLine(bitmap, m.TransformXYRounded(x, world.Top), m.TransformXYRounded(x, world.Bottom), colour(kx, i));
  }
  for (int32_t j = rows.First; ky > 0 && j <= rows.Last; ++j) {
    if (surface.IsAborted()) return;
    const float y = static_cast<float>(j) * stepY;
    DrawPixelLine(bitmap, m.TransformXYRounded(world.Left, y), m.TransformXYRounded(world.Right, y), colour(ky, j));
  }
}

}  // namespace zn
