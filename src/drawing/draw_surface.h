#pragma once
// TDrawSurface: the target every painter draws on (views, previews,
// thumbnails, printouts, exports). It carries the painter (a QPainter, the
// "graphics"), the matrix from document coordinates to device pixels, the
// quality to draw at, the rectangle being painted and the abort flag that
// painters poll between steps.
//
// A surface is used by one thread at a time. Only the abort request crosses
// threads: the GUI thread sets it to cancel, the painting thread reads it.
#include <atomic>
#include <cstdint>
#include <memory>

#include "drawing/draw_types.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

class QBrush;
class QPainter;
class QPaintDevice;
class QPen;

namespace zn {

// The pair a painter polls: the abort request, and the mark that a paint job
// is running on the surface.
struct TAbortFlag {
  std::atomic<uint8_t> Abort{0};
  std::atomic<uint8_t> Running{0};
};

// What a paint job writes through StatusPtr.
inline constexpr int32_t kSurfaceNew = 0;
inline constexpr int32_t kSurfacePainting = 1;
inline constexpr int32_t kSurfaceAborted = 2;
inline constexpr int32_t kSurfaceCompleted = 3;

// DrawFlags: bits 1 and 8 are set on every new surface; previews of text,
// dimensions and edits add bit 3; the print dialog builds the flags from its
// options, bit 9 marking printer output (bits 2 and 4 are print options too).
inline constexpr uint16_t kDrawFlagsInitial = 0x0102;
inline constexpr uint16_t kDrawFlagPreview = 1 << 3;
inline constexpr uint16_t kDrawFlagPrinterOutput = 1 << 9;

// The ARGB colour of the default brush and pen.
inline constexpr uint32_t kSurfaceDefaultColor = 0xFF000000;

class TDrawSurface {
 public:
  // A surface painting rectangle R (device pixels) of Device, which may be
  // null for a surface without graphics. Matrix is a copy of M3, Matrix2 a
  // copy of M2 (of M3 when M2 is null), Matrix1 a copy of M1 when given.
  // Without AbortFlag the surface polls a pair of its own. Fails with the
  // assertion "No matrix" without M3.
  TDrawSurface(QPaintDevice* device, const TRect& r, const IMatrix* m1, const IMatrix* m2, const IMatrix* m3,
               TAbortFlag* abortFlag = nullptr);
  virtual ~TDrawSurface();
  TDrawSurface(const TDrawSurface&) = delete;
  TDrawSurface& operator=(const TDrawSurface&) = delete;

  // Lock / Unlock bracket painting; InitGraphics prepares the graphics and
  // returns the surface; PaintTo copies the painted pixels to Dc. The base
  // does nothing in all four.
  virtual void Lock() {}
  virtual void Unlock() {}
  virtual TDrawSurface* InitGraphics() { return this; }
  virtual void PaintTo(QPainter& dc, int32_t x, int32_t y);

  // OriginX, OriginY := the negated device position of document (0, 0).
  void UpdateOrigin();
  // Quality, brush, pen, DrawFlags, Owner and RenderKind to their defaults.
  void InitDrawObjects();
  bool IsAborted() const { return AbortFlag->Abort.load(std::memory_order_relaxed) != 0; }
  void SetAborted(bool value) { AbortFlag->Abort.store(value ? 1 : 0, std::memory_order_relaxed); }
  // Ends the painting (all drawing done) and frees Graphics.
  void FreeGraphics();

  TRef<IMatrix> Matrix;
  TAbortFlag* AbortFlag;
  // The painted rectangle in device pixels of the surface, and its bounds in
  // document coordinates.
  TRect2D DeviceRectF;
  TRect2D DocRectF;
  // Where the surface's pixel (0, 0) lies in the view's device space.
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  TDrawQuality Quality = dqNormal;
  std::unique_ptr<QPainter> Graphics;
  std::unique_ptr<QBrush> Brush;
  std::unique_ptr<QPen> Pen;
  uint16_t DrawFlags = kDrawFlagsInitial;
  int32_t OriginY = 0;
  int32_t OriginX = 0;
  // The view that asked for the surface; jobs are cancelled by owner.
  const void* Owner = nullptr;
  // The rectangle given at creation, in the view's device pixels.
  TRect DeviceRect;
  // Where a paint job writes its state (kSurfaceNew ...): the surface's own
  // status unless a client points it elsewhere to watch the job.
  std::atomic<int32_t>* StatusPtr;
  // The device scale reference of decorations drawn at a fixed size.
  TRef<IMatrix> Matrix2;
  // A further scale reference of print decorations (may be null); never
  // translated with the other two.
  TRef<IMatrix> Matrix1;
  // The drawing variant its creator chose: 0 print and export, 1 text and
  // edit previews, 2 dimension previews.
  uint8_t RenderKind = 0;
  // The rectangle painters clip their work to.
  TRect2D ClipRectF;

 protected:
  // The common part of every surface: matrices, abort flag, DeviceRect,
  // origin, draw objects and status; no graphics.
  TDrawSurface(const TRect& r, const IMatrix* m1, const IMatrix* m2, const IMatrix* m3, TAbortFlag* abortFlag);

 private:
  TAbortFlag ownAbortFlag_;
  std::atomic<int32_t> ownStatus_{kSurfaceNew};
};

}  // namespace zn
