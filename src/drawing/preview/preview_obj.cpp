/*
 * Chooses, after each change of an edited object, between an outline, a rendered bitmap and a
 * direct paint. PreviewChanged cancels what is under way and starts again according to State;
 * SubmitPaintJob sends a job to the worker, whose result returns through Notify to PaintJobDone,
 * and timers trigger the later steps. State tells whether the held bitmap may be shown, FastMode
 * whether a new one has to wait. Attach must supply a view before PreviewChanged is called.
 */
#include "drawing/preview/preview_obj.h"

#include <QPainter>

#include <algorithm>

#include "drawing/draw_surface32.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"
#include "foundation/update_scope.h"

namespace zn {

namespace {

// The worker at Priority for the scope's duration, back to where it was
// afterwards.
class TWorkerPriorityScope {
 public:
  // The old priority is read in the initialiser list, before the body changes it.
  TWorkerPriorityScope(IPreviewWorker& worker, TThreadPriority priority)
      : worker_(worker), previous_(worker.Priority()) {
    worker_.SetPriority(priority);
  }
  ~TWorkerPriorityScope() { worker_.SetPriority(previous_); }
  TWorkerPriorityScope(const TWorkerPriorityScope&) = delete;
  TWorkerPriorityScope& operator=(const TWorkerPriorityScope&) = delete;

 private:
  IPreviewWorker& worker_;
  const TThreadPriority previous_;
};

// The painter's state (its clip) put back when the scope ends.
class TPainterStateScope {
 public:
  explicit TPainterStateScope(QPainter& painter) : painter_(painter) { painter_.save(); }
  ~TPainterStateScope() { painter_.restore(); }
  TPainterStateScope(const TPainterStateScope&) = delete;
  TPainterStateScope& operator=(const TPainterStateScope&) = delete;

 private:
  QPainter& painter_;
};

// The preview area relative to the object, in whole pixels: while it stays
// the same, the held bitmap still fits.
TRect RelativePreviewArea(const TRect2D& viewRect, const TRect2D& previewRect) {
  // A plain drag moves both rectangles alike and leaves this unchanged: view left 100 and preview
  // left 120 give 20, as do 130 and 150.
  return Rect2DToRect(RectOffset(previewRect, -viewRect.Left, -viewRect.Top));
}

void StampRenderTime(TBitmap32& bitmap, int32_t milliseconds) {
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  painter.setPen(QColor::fromRgba(0xFFC0C0C0));
  painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, QString::number(milliseconds) + " ms");
}

}  // namespace

TPreviewObj::TPreviewObj(const TPreviewServices& services) : services_(services) {}

TPreviewObj::~TPreviewObj() {
  // A job may still hold the channel, whose handler points to this object.
  if (Notify) Notify->ClearHandler({});
}

// ---- Operations of the edit modes --------------------------------------------

void TPreviewObj::Attach(int32_t mode, IViewLayer* view, const TDirectPainter& directPainter,
                         const TJobFactory& jobFactory) {
  Mode = mode;
  View = TRef<IViewLayer>(view);
  DirectPainter = directPainter;
  JobFactory = jobFactory;
  FastMode = false;
}

void TPreviewObj::Detach() {
  DelayTimer.reset();
  CancelPaintJob();
  Mode = 0;
  View = nullptr;
  DirectPainter = {};
  JobFactory = {};
}

void TPreviewObj::SetViewArea(const TRect2D& viewRect, const TRect2D& previewRect) {
  Stop();
  // Taken before the members change, for the comparison below. A pure move keeps the bitmap, while
  // a new size or crop drops it.
  const TRect before = RelativePreviewArea(ViewRect, PreviewRect);
  ViewRect = viewRect;
  PreviewRect = previewRect;
  if (RelativePreviewArea(ViewRect, PreviewRect) != before) ResetPreview();
}

void TPreviewObj::PreviewChanged(std::unique_ptr<TVectorLayer> outline, int32_t abortDelay) {
  ZN_ASSERT_MSG(View, "No EditWindow in PreviewObj");
  ChangeTime = services_.Clock->Now();
  DelayTimer.reset();
  CancelPaintJob();
  // Must come before the new outline is stored, since it also clears PendingOutline.
  HideOutlineLayer();
  StopIdleTimer();
  PendingOutline = std::move(outline);
  // In fast mode the held bitmap counts as outdated: State 0 keeps ShowPreviewLayer from showing
  // it and leads to a new render below.
  if (FastMode) State = 0;
  if (!JobFactory) {
    StartIdleTimer(abortDelay);
    ShowOutlineLayer();
    return;
  }
  switch (State) {
    case dqNone:
    case dqRealtime:
      StartIdleTimer(abortDelay);
      if (FastMode) {
        HidePreviewLayer();
        ShowOutlineLayer();
        SubmitPaintJob(dqHighQuality);
      } else {
        StartRender();
      }
      break;
    case dqNormal:
      ShowPreviewLayer();
      StartDelayTimer(PreviewDelay, kDelayRender);
      break;
    case dqHighQuality:
      ShowPreviewLayer();
      break;
    default:  // a draft result stays as it is
      break;
  }
}

void TPreviewObj::EndPreview(bool showFinal) {
  CancelPaintJob();
  // A render started after the edit would show its layer again.
  DelayTimer.reset();
  TUpdateScope<IViewLayer> update(View.get());
  if (showFinal && View) {
    // The layer has to be merged before HidePreviewLayer removes it below. Without a bitmap,
    // PreviewRect is mapped back to document coordinates and repainted there.
    if (ShowPreviewLayer()) {
      View->MergeLayer(kPreviewBitmapLayerID, false, false);
    } else if (TRef<IMatrix> matrix = View->GetMatrix()) {
      View->InvalidateDocRect(matrix->UntransformRect(PreviewRect), {dqRealtime, dqNormal});
    }
  }
  HideOutlineLayer();
  StopIdleTimer();
  HidePreviewLayer();
}

void TPreviewObj::ResetPreview() {
  DelayTimer.reset();
  CancelPaintJob();
  PreviewBitmap = nullptr;
  State = 0;
}

void TPreviewObj::RestartOver(const TRect2D& area, IViewLayer& view) {
  ResetPreview();
  const TRect client = view.GetClientRect();
  // Clips to the client rectangle: an area from -50 to 300 over a client from 0 to 200 gives 0 to
  // 200. ViewRect still gets the full area.
  const TRect2D visible{std::max(area.Left, static_cast<float>(client.Left)),
                        std::max(area.Top, static_cast<float>(client.Top)),
                        std::min(area.Right, static_cast<float>(client.Right)),
                        std::min(area.Bottom, static_cast<float>(client.Bottom))};
  SetViewArea(area, visible);
  PreviewChanged(nullptr, 0);
}

void TPreviewObj::Stop() {
  CancelPaintJob();
  IdleTimer.reset();
  DelayTimer.reset();
}

void TPreviewObj::StartDelayTimer(int32_t ms, uint8_t tag) {
  DelayTag = tag;
  DelayTimer = services_.Clock->StartTimer(ms, TTimerHandler::Bind<&TPreviewObj::DelayTimerFired>(this));
}

bool TPreviewObj::PreviewAbortCheck(TPreviewObj*) {
  // A positive delay counts from IdleStart, when the idle timer was started, not from the paint:
  // 1000 leaves about 600 ms after the 400 ms of PreviewIdle.
  if (AbortDelay == 0) return false;
  if (AbortDelay < 0)
    return services_.Pointer->CursorPos() != CursorPos || services_.Pointer->PointerButtons() != Buttons;
  return ElapsedSince(IdleStart) > AbortDelay;
}

// ---- Rendering ---------------------------------------------------------------

void TPreviewObj::CancelPaintJob() {
  services_.Worker->CancelAll();
  if (Notify) {
    // Keeps a result already on its way from reaching PaintJobDone. With Notify gone, JobState
    // reports kSurfaceNew.
    Notify->ClearHandler({});
    Notify = nullptr;
  }
  JobPending = false;
}

void TPreviewObj::SubmitPaintJob(int32_t level) {
  CancelPaintJob();
  if (!JobFactory) return;
  std::unique_ptr<TPaintJob> job = JobFactory(level, this);
  if (!job) return;
  Notify = MakeRef<TPreviewJobNotify>(TDrawResultNotify::THandler::Bind<&TPreviewObj::PaintJobDone>(this));
  // Both links are set before AddJob, because the worker may start at once. StatusPtr points into
  // the channel, which the job's own reference keeps alive after a cancel.
  job->Notify = Notify;
  if (job->Surface) job->Surface->StatusPtr = &Notify->JobState;
  JobPending = true;
  services_.Worker->AddJob(std::move(job));
}

void TPreviewObj::StartRender() {
  if (State < dqDraft && !FastMode) {
    services_.Worker->SetPriority(tpNormal);
    SubmitPaintJob(dqHighQuality);
    // Blocks the GUI thread briefly, so the job is judged by its atomic status and not by its
    // result. If no job was made, JobState is kSurfaceNew, which also leads to fast mode.
    services_.Clock->Sleep(PreviewWait);
    if (JobState() != kSurfaceCompleted) {
      FastMode = true;
      ShowOutlineLayer();
      CancelPaintJob();
      HidePreviewLayer();
      services_.Worker->SetPriority(tpLower);
    }
  } else if (State == dqNormal) {
    services_.Worker->SetPriority(tpLower);
    SubmitPaintJob(dqHighQuality);
  }
}

void TPreviewObj::PaintJobDone(TDrawResult* result) {
  // An aborted result leaves the previous bitmap and State as they were.
  if (!result || result->Aborted) return;
  PreviewBitmap = nullptr;
  if (IsIntRectEmpty(result->DeviceRect) || !result->Bitmap) return;
  std::unique_ptr<TBitmap32> bitmap = std::move(result->Bitmap);
  State = result->Quality;
  if (ShowRenderTime) StampRenderTime(*bitmap, ElapsedSince(ChangeTime));
  bitmap->SetDrawMode(dmBlend);
  bitmap->SetMasterAlpha(PreviewAlpha);
  PreviewBitmap = MakeRef<TSharedBM32>(std::move(bitmap));
  ShowPreviewResult();
}

void TPreviewObj::ShowPreviewResult() {
  // A high-quality result 300 ms after the change waits another 500 ms; one after 900 ms gets the
  // minimum timer of 1 ms.
  if (FastMode) {
    // The high-quality preview replaces the outline no earlier than
    // PreviewSwap after the change.
    if (State == dqHighQuality)
      StartDelayTimer(std::max(1, PreviewSwap - std::max(0, ElapsedSince(ChangeTime))), kDelayLeaveFastMode);
    return;
  }
  SwapToPreviewLayer();
  // Leads to StartRender, which does nothing once State is dqHighQuality, and so the chain of
  // renders ends.
  StartDelayTimer(PreviewDelay, kDelayRender);
}

void TPreviewObj::DelayTimerFired() {
  // Frees the timer from inside its own handler, which TQtTimer allows by deleting its QTimer
  // later.
  DelayTimer.reset();
  switch (DelayTag) {
    case kDelayRender:
      StartRender();
      break;
    case kDelaySubmitJob:
      SubmitPaintJob(dqHighQuality);
      break;
    case kDelayLeaveFastMode:
      // With this off, the next change keeps State and shows the held bitmap instead of rendering
      // anew.
      FastMode = false;
      SwapToPreviewLayer();
      break;
    default:
      break;
  }
}

// ---- Layers ------------------------------------------------------------------

void TPreviewObj::ShowOutlineLayer() {
  if (PendingOutline && View) View->SetLayer(kPreviewOutlineLayerID, std::move(PendingOutline));
}

void TPreviewObj::HideOutlineLayer() {
  if (View) View->SetLayer(kPreviewOutlineLayerID, nullptr);
  PendingOutline.reset();
}

void TPreviewObj::HidePreviewLayer() {
  if (View) View->SetLayer(kPreviewBitmapLayerID, nullptr);
}

bool TPreviewObj::ShowPreviewLayer() {
  // State is tested as well as the bitmap, because fast mode resets State but keeps the old
  // bitmap.
  if (State < dqDraft || !PreviewBitmap || RectIsZero(PreviewRect) || !PreviewBitmap->GetBitmap() || !View)
    return false;
  auto layer = std::make_unique<TAlphaLayer>(kPreviewBitmapLayerID, kLayerComposed);
  layer->Backdrop = true;
  layer->SetBitmap(PreviewBitmap, Rect2DToRect(PreviewRect));
  View->SetLayer(kPreviewBitmapLayerID, std::move(layer));
  return true;
}

void TPreviewObj::SwapToPreviewLayer() {
  TUpdateScope<IViewLayer> update(View.get());
  StopIdleTimer();
  HideOutlineLayer();
  ShowPreviewLayer();
}

// ---- Idle direct paint -------------------------------------------------------

void TPreviewObj::StartIdleTimer(int32_t abortDelay) {
  IdleTimer.reset();
  Interrupted = false;
  AbortDelay = abortDelay;
  IdleStart = services_.Clock->Now();
  RecordPointer();
  IdleTimer = services_.Clock->StartTimer(PreviewIdle, TTimerHandler::Bind<&TPreviewObj::IdleTimerFired>(this));
}

void TPreviewObj::StopIdleTimer() {
  IdleTimer.reset();
  if (View) View->EndDirectPaint(true);
}

void TPreviewObj::RecordPointer() {
  Buttons = services_.Pointer->PointerButtons();
  CursorPos = services_.Pointer->CursorPos();
}

void TPreviewObj::IdleTimerFired() {
  IdleTimer.reset();
  // The finished render only waits for its swap time, so no direct paint is needed.
  if (FastMode && State == dqHighQuality) return;
  HidePreviewLayer();
  IdlePaintTime = services_.Clock->Now();
  // Taken anew, so the abort check compares with the pointer at the start of the paint.
  RecordPointer();
  // The direct paint runs on the GUI thread; the worker yields to it.
  TWorkerPriorityScope idle(*services_.Worker, tpIdle);
  Interrupted = !PaintDirect(dqNormal);
}

bool TPreviewObj::PaintDirect(int32_t level) {
  if (!View) return false;
  TCanvas* canvas = View->BeginDirectPaint();
  if (!canvas) return false;
  // Declared before canvasEx, so it is destroyed after it and the clip holds until then.
  TPainterStateScope clipScope(canvas->Painter());
  canvas->Painter().setClipRect(ToQRect(Rect2DToRect(PreviewRect)), Qt::IntersectClip);
  TCanvasEx canvasEx(*canvas);
  canvasEx.SetPenMode(pmNotXor, true, clBlue);
  bool finished = false;
  try {
    if (DirectPainter)
      finished = DirectPainter(level, canvasEx, TAbortCheck::Bind<&TPreviewObj::PreviewAbortCheck>(this), this);
  } catch (...) {
    // The area is reported on an error too, since part of the object may already be on the screen.
    View->SetDirectPaintRect(canvasEx.DrawnArea());
    throw;
  }
  View->SetDirectPaintRect(canvasEx.DrawnArea());
  return finished;
}

int32_t TPreviewObj::ElapsedSince(int32_t start) const {
  // Unsigned subtraction survives the wrap: from 2147483647 to -2147483647 is 2 ms, where a signed
  // one would overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(services_.Clock->Now()) - static_cast<uint32_t>(start));
}

}  // namespace zn
