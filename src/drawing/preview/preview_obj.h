#pragma once
// TPreviewObj: the live preview of an object being dragged, scaled or
// edited. After every change of the object it decides how to show it
// without blocking the pointer: a cheap outline layer at once, a preview
// bitmap rendered on the preview worker when that arrives in time, a direct
// paint on the view when the pointer rests, and a better render later.
//
// Normal mode (renders finish within PreviewWait): each change submits a
// render at normal worker priority, whose result replaces the outline;
// PreviewDelay after a normal-quality result a high-quality render follows
// at lower priority. Fast mode (a render took longer): each change shows the
// outline and submits a render at lower priority; a pointer resting
// PreviewIdle triggers a direct paint while the worker idles; a high-quality
// result leaves fast mode no earlier than PreviewSwap after the change.
//
// The preview talks to the edit window only through its IViewLayer and to
// the edited object only through the edit mode's job factory and direct
// painter. Each edit mode owns one. GUI thread only.
#include <atomic>
#include <cstdint>
#include <memory>

#include "drawing/draw_result.h"
#include "drawing/draw_surface.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/paint_job.h"
#include "drawing/preview/preview_services.h"
#include "drawing/view/view_layer.h"
#include "foundation/delegate.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

class TCanvasEx;

// Timing, in milliseconds.
inline constexpr int32_t PreviewWait = 10;     // wait after submitting a render before choosing fast mode
inline constexpr int32_t PreviewDelay = 1150;  // before the next, better render
inline constexpr int32_t PreviewIdle = 400;    // pointer rest before a direct paint
inline constexpr int32_t PreviewSwap = 800;    // earliest time after a change at which fast mode shows a render
// Master alpha of the preview bitmap.
inline constexpr uint8_t PreviewAlpha = 128;
// Developer switch: writes the render time into each preview bitmap.
inline constexpr bool ShowRenderTime = false;

// Layers on the edit window.
inline constexpr int32_t kPreviewOutlineLayerID = 60;
inline constexpr int32_t kPreviewBitmapLayerID = 62;

// What the delay timer does when it fires (TPreviewObj::DelayTag).
inline constexpr uint8_t kDelayRender = 0;
inline constexpr uint8_t kDelaySubmitJob = 1;
inline constexpr uint8_t kDelayLeaveFastMode = 2;

// The result channel of one preview job. It also holds the cell into which
// the job's surface writes its status (kSurface...), so that a worker still
// finishing a cancelled job writes into the channel it holds a reference to,
// never into a preview object that may be gone.
class TPreviewJobNotify final : public TDrawResultNotify {
 public:
  using TDrawResultNotify::TDrawResultNotify;
  std::atomic<int32_t> JobState{kSurfaceNew};
};

class TPreviewObj {
 public:
  // A new job that renders the edited object at quality Level (with Surface
  // and painters), or null when it cannot.
  using TJobFactory = TDelegate<std::unique_ptr<TPaintJob>(int32_t level, TPreviewObj* sender)>;
  // True when a direct paint is to stop.
  using TAbortCheck = TDelegate<bool(TPreviewObj* preview)>;
  // Paints the edited object on Canvas at once, polling AbortCheck; true
  // when it finished.
  using TDirectPainter =
      TDelegate<bool(int32_t level, TCanvasEx& canvas, const TAbortCheck& abortCheck, TPreviewObj* sender)>;

  // State 0, nothing attached. Services must outlive the preview.
  explicit TPreviewObj(const TPreviewServices& services = DefaultPreviewServices());
  // A result still on its way reaches nobody. Owners call Detach or Stop
  // first to cancel the job and release the view.
  ~TPreviewObj();
  TPreviewObj(const TPreviewObj&) = delete;
  TPreviewObj& operator=(const TPreviewObj&) = delete;

  void Attach(int32_t mode, IViewLayer* view, const TDirectPainter& directPainter, const TJobFactory& jobFactory);
  // Frees the delay timer, cancels the job and forgets mode, view, painter
  // and factory.
  void Detach();
  // Cancels the job and frees both timers; the preview starts again from
  // state 0 when the preview area relative to the object (PreviewRect moved
  // by -ViewRect's top-left, rounded) changes. Both rectangles in pixels.
  void SetViewArea(const TRect2D& viewRect, const TRect2D& previewRect);
  // The edited object changed: shows Outline (taken over), renders or
  // repaints as the state asks. AbortDelay: how a direct paint is aborted,
  // 0 never, > 0 after that many ms of rest, < 0 as soon as the pointer
  // moves or a button changes. Fails with the assertion "No EditWindow in
  // PreviewObj" without a view, and then changes nothing.
  void PreviewChanged(std::unique_ptr<TVectorLayer> outline, int32_t abortDelay);
  // The edit ends: with ShowFinal the held bitmap is painted into the view
  // (or, without one, the preview area is repainted); then the preview's
  // layers go.
  void EndPreview(bool showFinal);
  // Frees the delay timer, cancels the job, drops the bitmap, State 0.
  void ResetPreview();
  // A fresh preview of Area (pixels) on View, rendered only where it lies
  // inside the view's client area: reset, view area, changed.
  void RestartOver(const TRect2D& area, IViewLayer& view);
  // Cancels the job and frees both timers.
  void Stop();
  // (Re)starts the delay timer with what it is to do when it fires.
  void StartDelayTimer(int32_t ms, uint8_t tag);

  // The status the running job's surface reports (kSurface...); kSurfaceNew
  // while no job runs.
  int32_t JobState() const { return Notify ? Notify->JobState.load() : kSurfaceNew; }
  // The abort check handed to the direct painter.
  bool PreviewAbortCheck(TPreviewObj* preview);

  TJobFactory JobFactory;
  TDirectPainter DirectPainter;
  TRef<IViewLayer> View;
  // The preview mode chosen by the edit mode (1, 3, 8 or 11); read back by
  // its factories.
  int32_t Mode = 0;
  std::unique_ptr<IPreviewTimer> IdleTimer;
  std::unique_ptr<IPreviewTimer> DelayTimer;
  uint8_t DelayTag = kDelayRender;
  // The edited object's rectangle on the screen, and the part of it inside
  // the visible area, which the bitmap and the direct paint cover (pixels).
  TRect2D ViewRect;
  TRect2D PreviewRect;
  bool JobPending = false;
  // The quality of the held bitmap: 0 none, else the TDrawQuality of the
  // last result.
  uint8_t State = 0;
  TRef<ISharedBM32> PreviewBitmap;
  TRef<TPreviewJobNotify> Notify;
  // The pointer when the idle phase began (kPointer... bits; screen pixels).
  uint8_t Buttons = 0;
  TPoint CursorPos;
  int32_t AbortDelay = 0;
  int32_t IdleStart = 0;
  int32_t IdlePaintTime = 0;
  int32_t ChangeTime = 0;
  // The last direct paint was aborted.
  bool Interrupted = false;
  std::unique_ptr<TVectorLayer> PendingOutline;
  // Renders did not finish in time.
  bool FastMode = false;
  // Kept for the edit modes; the preview layer always has its white backing.
  bool WhiteBacking = false;

 private:
  void CancelPaintJob();
  void SubmitPaintJob(int32_t level);
  void ShowOutlineLayer();
  void HideOutlineLayer();
  void HidePreviewLayer();
  bool ShowPreviewLayer();
  void StartIdleTimer(int32_t abortDelay);
  void StopIdleTimer();
  void RecordPointer();
  bool PaintDirect(int32_t level);
  void StartRender();
  void PaintJobDone(TDrawResult* result);
  void ShowPreviewResult();
  // StopIdleTimer, HideOutlineLayer and ShowPreviewLayer in one update.
  void SwapToPreviewLayer();
  void IdleTimerFired();
  void DelayTimerFired();
  // Milliseconds since Start, across a wrap of the counter.
  int32_t ElapsedSince(int32_t start) const;

  TPreviewServices services_;
};

}  // namespace zn
