#pragma once
// TDrawResult: a finished surface's pixels on their way back to whoever asked
// for them, and TPaintJobInfo, what a paint job painted.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/draw_types.h"
#include "foundation/proxy_notify.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

class TBitmap32;
class TDrawSurface;

struct TPaintJobInfo {
  TRect Rect;  // the rectangle of the view the job paints
  int32_t Quality = dqNone;
};

class TDrawResult;
using IDrawResultNotify = IProxyNotify<TDrawResult>;
using TDrawResultNotify = TProxyNotify<TDrawResult>;

class TDrawResult {
 public:
  // A result without a surface: no pixels, Aborted.
  TDrawResult();
  // Copies the surface's rectangles, quality, owner and abort request; the
  // drawing area's pixels too when the surface is a 32-bit one with a
  // non-empty rectangle that was not aborted.
  explicit TDrawResult(const TDrawSurface* surface);
  // The same, with the job's tag and info (the result owns the info).
  TDrawResult(int32_t tag, const TDrawSurface* surface, std::unique_ptr<TPaintJobInfo> jobInfo);
  ~TDrawResult();
  TDrawResult(const TDrawResult&) = delete;
  TDrawResult& operator=(const TDrawResult&) = delete;

  // Draws the pixels, when there are any, at (X, Y) plus the rectangle's
  // top-left corner.
  void PaintTo(QPainter& dc, int32_t x, int32_t y) const;
  // Hands the result to Notify once, when set.
  void Deliver();

  std::unique_ptr<TBitmap32> Bitmap;
  TRect2D DocRectF{};
  TRect DeviceRect;
  uint8_t Quality = dqNone;
  const void* Owner = nullptr;
  bool Aborted = true;
  int32_t Tag = 0;
  std::unique_ptr<TPaintJobInfo> JobInfo;
  TRef<IDrawResultNotify> Notify;
  // The job ended because painting raised an error (rather than being
  // cancelled); the text says what went wrong. Such a result has no pixels
  // unless its receiver gives it a placeholder.
  bool PaintFailed = false;
  std::string FailureText;
};

}  // namespace zn
