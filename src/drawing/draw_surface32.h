#pragma once
// TDrawSurface32: a surface that owns a 32-bit bitmap, the surface of every
// background paint job, of previews and thumbnails.
//
// The bitmap covers rectangle R of the view plus a band of 10 free rows above
// it and one spare row below; the drawing area is rows 10 .. 10 + height. The
// matrices are shifted to match, so painters keep drawing in document
// coordinates, and pixel (0, 0) of the bitmap lies at (OffsetX, OffsetY) of
// the view.
#include <cstdint>
#include <memory>
#include <mutex>

#include "drawing/draw_surface.h"
#include "foundation/bitmap/bitmap32.h"

class QImage;

namespace zn {

// Rows kept free above the drawing area, and rows the bitmap has beyond R.
inline constexpr int32_t kSurfaceBandHeight = 10;
inline constexpr int32_t kSurfaceExtraRows = kSurfaceBandHeight + 1;
// How far ClipRectF reaches beyond the drawing area on every side.
inline constexpr float kSurfaceClipMargin = 2.0f;

class TDrawSurface32 : public TDrawSurface {
 public:
  // A surface for rectangle R of the view (a negative width or height counts
  // as 0). No graphics until InitGraphics.
  TDrawSurface32(const TRect& r, const IMatrix* m1, const IMatrix* m2, const IMatrix* m3,
                 TAbortFlag* abortFlag = nullptr);
  // The same for (0, 0, Width, Height).
  TDrawSurface32(int32_t width, int32_t height, const IMatrix* m1, const IMatrix* m2, const IMatrix* m3,
                 TAbortFlag* abortFlag = nullptr);
  ~TDrawSurface32() override;

  // Guard the bitmap while a job paints it.
  void Lock() override;
  void Unlock() override;
  // Creates the bitmap when missing; from dqDraft up also the graphics on it,
  // clipped to the drawing area, with the brush origin at the view's (0, 0)
  // so that patterns line up across neighbouring surfaces. Below dqDraft
  // painters work on the bitmap's pixels. An empty bitmap gets no graphics.
  TDrawSurface* InitGraphics() override;
  // Copies the drawing area to Dc at (X, Y) plus R's top-left corner,
  // replacing what is there.
  void PaintTo(QPainter& dc, int32_t x, int32_t y) override;
  // Copies the bitmap to Target with the drawing area at Target's (0, 0).
  void CopyDrawingArea(TBitmap32& target) const;

  int32_t BandHeight = kSurfaceBandHeight;
  std::unique_ptr<TBitmap32> Bitmap;
  int32_t BitmapWidth = 0;
  int32_t BitmapHeight = 0;

 private:
  std::mutex canvasLock_;
  // The bitmap as the graphics paint it; lives as long as the graphics.
  std::unique_ptr<QImage> image_;
};

// The surface class of preview and thumbnail producers.
class TznDrawSurface32 : public TDrawSurface32 {
 public:
  using TDrawSurface32::TDrawSurface32;
};

}  // namespace zn
