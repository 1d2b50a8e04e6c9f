/*
 * Sets up the state a painter draws with and ends the painting again. The protected constructor
 * does the part without graphics; the public one runs it first, then derives the rectangles and
 * opens a painter if there is a device.
 */
#include "drawing/draw_surface.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"

namespace zn {

namespace {

TRef<IMatrix> CopyOf(const IMatrix* m) { return m ? m->Clone() : TRef<IMatrix>(); }

}  // namespace

TDrawSurface::TDrawSurface(const TRect& r, const IMatrix* m1, const IMatrix* m2, const IMatrix* m3,
                           TAbortFlag* abortFlag)
    : AbortFlag(abortFlag ? abortFlag : &ownAbortFlag_), DeviceRect(r), StatusPtr(&ownStatus_) {
  ZN_ASSERT_MSG(m3, "No matrix");
  // Cloned, so that later changes to the caller's matrices do not reach a surface that may be in
  // use on another thread.
  Matrix = m3->Clone();
  Matrix1 = CopyOf(m1);
  Matrix2 = CopyOf(m2 ? m2 : m3);
  UpdateOrigin();
  InitDrawObjects();
}

TDrawSurface::TDrawSurface(QPaintDevice* device, const TRect& r, const IMatrix* m1, const IMatrix* m2,
                           const IMatrix* m3, TAbortFlag* abortFlag)
    : TDrawSurface(r, m1, m2, m3, abortFlag) {
  DeviceRectF = RectToRect2D(r);
  ClipRectF = DeviceRectF;
  // Needs Matrix, which the delegated constructor has already set.
  DocRectF = Matrix->UntransformRect(DeviceRectF);
  if (device) {
    Graphics = std::make_unique<QPainter>(device);
    Graphics->setClipRect(ToQRectF(DeviceRectF), Qt::ReplaceClip);
  }
}

TDrawSurface::~TDrawSurface() { FreeGraphics(); }

void TDrawSurface::PaintTo(QPainter&, int32_t, int32_t) {}

void TDrawSurface::UpdateOrigin() {
  const TPoint p = Matrix->TransformXYRounded(0, 0);
  // Document (0, 0) at device (40, 25) gives the origin (-40, -25).
  OriginX = -p.X;
  OriginY = -p.Y;
}

void TDrawSurface::InitDrawObjects() {
  Quality = dqNormal;
  const QColor black = QColor::fromRgba(kSurfaceDefaultColor);
  Brush = std::make_unique<QBrush>(black, Qt::SolidPattern);
  Pen = std::make_unique<QPen>(black, 1.0);
  DrawFlags = kDrawFlagsInitial;
  Owner = nullptr;
  RenderKind = 0;
}

void TDrawSurface::FreeGraphics() {
  if (!Graphics) return;
  // The painter may have been ended already, and Qt warns when an inactive one is ended.
  if (Graphics->isActive()) Graphics->end();
  Graphics.reset();
}

}  // namespace zn
