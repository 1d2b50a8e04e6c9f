/*
 * Copies what a surface painted into an object of its own, so that the pixels no longer depend on
 * the surface when they are drawn or handed to their receiver.
 */
#include "drawing/draw_result.h"

#include "drawing/draw_surface32.h"
#include "drawing/qt_bridge.h"

namespace zn {

TDrawResult::TDrawResult() = default;

TDrawResult::TDrawResult(const TDrawSurface* surface) : TDrawResult(0, surface, nullptr) {}

TDrawResult::TDrawResult(int32_t tag, const TDrawSurface* surface, std::unique_ptr<TPaintJobInfo> jobInfo)
    : Tag(tag), JobInfo(std::move(jobInfo)) {
  if (!surface) return;
  DocRectF = surface->DocRectF;
  DeviceRect = surface->DeviceRect;
  Quality = surface->Quality;
  Owner = surface->Owner;
  Aborted = surface->IsAborted();
  const auto* surface32 = dynamic_cast<const TDrawSurface32*>(surface);
  // Tests the stored Aborted rather than asking the surface again: another thread may set the
  // request meanwhile, and a result marked aborted must carry no pixels.
  if (!surface32 || Aborted || IsIntRectEmpty(DeviceRect)) return;
  Bitmap = std::make_unique<TBitmap32>(DeviceRect.Right - DeviceRect.Left, DeviceRect.Bottom - DeviceRect.Top);
  surface32->CopyDrawingArea(*Bitmap);
}

TDrawResult::~TDrawResult() = default;

void TDrawResult::PaintTo(QPainter& dc, int32_t x, int32_t y) const {
  if (Bitmap) CopyBitmapTo(dc, x + DeviceRect.Left, y + DeviceRect.Top, *Bitmap, Bitmap->BoundsRect());
}

void TDrawResult::Deliver() {
  if (!Notify) return;
  // Cleared first, so that a receiver that throws is still called only once.
  const TRef<IDrawResultNotify> notify = std::move(Notify);
  // The local reference keeps the receiver alive until the call returns.
  notify->Notify(this);
}

}  // namespace zn
