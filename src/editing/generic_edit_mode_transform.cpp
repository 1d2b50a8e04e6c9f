// The generic edit mode's transform drags: moving the selection, resizing,
// rotating and skewing it by the handles of its transform frame, and moving
// the frame's rotation origin. While a drag runs the selected objects are in
// their preview state: a move repaints their drawings through the frame's
// matrix, a handle drag transforms their preview copies. The release turns
// the frame's matrix into one undo step; Escape drops it.
#include <algorithm>
#include <cmath>

#include "document/undo/undo_builders.h"
#include "drawing/draw_surface32.h"
#include "drawing/drawable.h"
#include "drawing/generic_painters.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/preview/drawable_preview_job.h"
#include "drawing/shapes/drag_cancel.h"
#include "drawing/shapes/shape_interfaces.h"
#include "editing/generic_edit_mode.h"
#include "editing/overlay_layers.h"
#include "foundation/assertion.h"
#include "foundation/document_lock.h"
#include "foundation/undo/debug_log.h"
#include "platform/rect_ops.h"

namespace zn {
namespace {

// The operation sets handed to the frame.
constexpr uint8_t kAllowMove = (1u << kRepoNone) | (1u << kRepoMove);
constexpr uint8_t kAllowHandles = (1u << kRepoRotate) | (1u << kRepoSkew) | (1u << kRepoResize);
constexpr uint8_t kAllowOrigin = 1u << kRepoMoveOrigin;
// Preview modes of the live preview.
constexpr int32_t kPreviewHandles = 1;
constexpr int32_t kPreviewMove = 3;
// Handle transforms scale line widths with the objects (AffineMode 2).
constexpr int32_t kAffineScalesLines = 2;
// Handles whose press shows the frame's guides at once: the centre and the
// two move handles beside the top-left corner.
constexpr uint16_t kImmediateFeedbackHandles = kHandleHCentre | kHandleVCentre;
constexpr uint16_t kMoveHandles = kHandleMoveH | kHandleMoveV;
// The live preview's area grows by this many pixels; moved drawings larger
// than this are previewed only where they are visible.
constexpr int32_t kPreviewMargin = 10;
constexpr float kMaxWholePreviewWidth = 1280;
constexpr float kMaxWholePreviewHeight = 1024;
constexpr TColor32 kDragOutlineColour = 0xFF0000FF;
constexpr TColor32 kDirectPaintColour = 0xFF808080;
// The transform layer appears this long after a drag began.
constexpr int32_t kTransformLayerDelay = 200;
constexpr float kSameBoundsTolerance = 1e-6f;

void Unite(TRect2D& into, const TRect2D& r) { into = RectUnion(into, r); }

// Each side is compared with an absolute tolerance, so differences up to about 0.000001 count as
// equal. A NaN on a side makes the result false.
bool SameRect(const TRect2D& a, const TRect2D& b) {
  return std::fabs(a.Left - b.Left) <= kSameBoundsTolerance && std::fabs(a.Top - b.Top) <= kSameBoundsTolerance &&
         std::fabs(a.Right - b.Right) <= kSameBoundsTolerance &&
         std::fabs(a.Bottom - b.Bottom) <= kSameBoundsTolerance;
}

// The selected objects' preview state changes only while the painters,
// which read the objects on their threads, are kept out.
class TPreviewWriteScope {
 public:
  // A null lock is accepted and turns the scope into a no-op. The destructor makes the same test,
  // so BeginWrite and EndWrite stay paired, also when the block is left by an early return or an
  // exception.
  explicit TPreviewWriteScope(TDocumentLock* lock) : lock_(lock) {
    if (lock_) lock_->BeginWrite();
  }
  ~TPreviewWriteScope() {
    if (lock_) lock_->EndWrite();
  }
  // A copy would call EndWrite a second time for one BeginWrite.
  TPreviewWriteScope(const TPreviewWriteScope&) = delete;
  TPreviewWriteScope& operator=(const TPreviewWriteScope&) = delete;

 private:
  TDocumentLock* lock_;
};

// No change means the value that CancelDrag resets repo_.Matrix to. The releases use this to tell
// a drag that came back to its start from a real one.
bool IsIdentity(const TMatrixElements& m) { return m == TMatrixElements{}; }

// Rectangles that do not meet give an inverted result, not an empty one at zero: 1400 to 1500
// against a client of 0 to 1280 becomes Left 1400, Right 1280.
TRect2D Clipped(const TRect2D& r, const TRect& client) {
  return {std::max(r.Left, static_cast<float>(client.Left)), std::max(r.Top, static_cast<float>(client.Top)),
          std::min(r.Right, static_cast<float>(client.Right)), std::min(r.Bottom, static_cast<float>(client.Bottom))};
}

}  // namespace

// ---- Presses ----

bool TGenericEditMode::HandlePress(const TMouseData& mouse) {
  // What the last press left behind is cleared before the hit test, because the releases read
  // dragStarted_ and clickOnSelected_. The result is false when the frame has no operation at this
  // point, and the press is then still free for other uses.
  pressMouse_ = lastMouse_ = mouse;
  dragState_ = edsNone;
  dragStarted_ = false;
  clickOnSelected_ = false;
  if (!HandlesAllowed()) return false;
  switch (repo_.HitTestOperation({mouse.X, mouse.Y}, mouse.Scale)) {
    case kRepoMoveOrigin:
      return StartOriginDrag(mouse);
    case kRepoMove:
      return StartMove(mouse);
    case kRepoRotate:
    case kRepoSkew:
    case kRepoResize:
      return StartHandleTransform(mouse);
    default:
      return false;
  }
}

bool TGenericEditMode::StartMove(const TMouseData& mouse) {
  StopOverlayTimer();
  const TPoint2D p{mouse.X, mouse.Y};
  pressHandle_ = repo_.HitTestHandle(p, mouse.Scale);
  // A start that the frame refuses still counts as a handled press: the result is true, but no
  // drag state is set, no preview state is entered and nothing is attached.
  if (!repo_.BeginTransform(kAllowMove, p, mouse.Scale)) return true;
  // The state has to be set before the painters are attached, because PreviewMatrix reads it to
  // decide whether the frame's matrix is multiplied in.
  SetDragState(edsMove, 1);
  Log("BeginEditState");
  // This also captures startDrawBounds_, from which TrackTransform works out the preview area of
  // each move step.
  EnterPreviewState();
  preview_->Attach(kPreviewMove, view_.get(), TPreviewObj::TDirectPainter::Bind<&TGenericEditMode::PaintPreviewDirect>(this),
                   TPreviewObj::TJobFactory::Bind<&TGenericEditMode::MakePreviewJob>(this));
  if (pressHandle_ & (kImmediateFeedbackHandles | kMoveHandles)) ShowTransformLayer();
  return true;
}

bool TGenericEditMode::StartHandleTransform(const TMouseData& mouse) {
  StopOverlayTimer();
  // Read once at the press and kept for the whole drag, so that the preview in ApplyPreviewMatrix
  // and the undo step of the release treat line widths alike. Without the service the mode is 0.
  affineMode_ = services_.TransformOption && services_.TransformOption() ? kAffineScalesLines : 0;
  const TPoint2D p{mouse.X, mouse.Y};
  pressHandle_ = repo_.HitTestHandle(p, mouse.Scale);
  if (!repo_.BeginTransform(kAllowHandles, p, mouse.Scale)) return true;
  SetDragState(edsHandle, 1);
  Log("BeginEditState");
  EnterPreviewState();
  // The overlays go at the press here, while a move takes them down at its first tracking step.
  ShowHandles(false);
  ShowDecoration(false);
  if (focusEditable_) ShowEditOverlays(focusEditable_.get(), false);
  preview_->Attach(kPreviewHandles, view_.get(),
                   TPreviewObj::TDirectPainter::Bind<&TGenericEditMode::PaintPreviewDirect>(this),
                   TPreviewObj::TJobFactory::Bind<&TGenericEditMode::MakePreviewJob>(this));
  ShowTransformLayer();
  return true;
}

// The objects do not change while the origin is dragged, so no preview state is entered and no
// preview attached. CancelDrag and ReleaseOriginDrag rely on that and leave both alone.
bool TGenericEditMode::StartOriginDrag(const TMouseData& mouse) {
  const TPoint2D p{mouse.X, mouse.Y};
  pressHandle_ = repo_.HitTestHandle(p, mouse.Scale);
  if (!repo_.BeginTransform(kAllowOrigin, p, mouse.Scale)) return true;
  SetDragState(edsOrigin, 1);
  ShowTransformLayer();
  return true;
}

// ---- Tracking ----

uint8_t TGenericEditMode::TrackRepo(const TMouseData& mouse) {
  return repo_.TrackTransform({mouse.X, mouse.Y}, TRepoLayer::ModifierOptions(mouse.Shift), mouse.Scale);
}

void TGenericEditMode::TrackTransform(const TMouseData& mouse) {
  TRef<IMatrix> view = view_->GetMatrix();
  if (!view) return;
  if (dragState_ == edsOrigin) {
    if (TrackRepo(mouse) & kRepoOriginMoved) repo_.ShowOriginLayer(*view, *view_);
    ShowTransformLayer();
    view_->SetStatusText(repo_.GetStatusText(*services_.WorkSpace), 1);
    return;
  }
  // A move hides the handles here and not at the press, so a click without tracking leaves them
  // showing for ReleaseMove to switch.
  if (dragState_ == edsMove && repo_.LayersShown) {
    ShowHandles(false);
    ShowDecoration(false);
    if (focusEditable_) ShowEditOverlays(focusEditable_.get(), false);
  }
  // TrackRepo must stay on the left of the "or": behind a true Interrupted it would be skipped and
  // the frame would miss this mouse position. An interrupted preview is shown again even if the
  // matrix is the same.
  const bool changed = (TrackRepo(mouse) & kRepoMatrixChanged) || preview_->Interrupted;
  if (changed) {
    view_->BeginUpdate();
    try {
      const TRef<IMatrix> repo = TMatrixObj::CreateFromElements(repo_.Matrix);
      if (dragState_ == edsMove) {
        // The matrix holds the whole move since the press, so it is applied to the bounds from the
        // start of the drag, first the move and then the view. With a move of 30 and a view that
        // scales by 2, a left edge at 100 lands at (100 + 30) * 2 = 260.
        const TRect2D area = TMatrixObj::CreateProduct(repo.get(), view.get())->TransformRect(startDrawBounds_);
        ShowDragPreview(area, false);
      } else {
        preview_->ResetPreview();
        // This must run before the next line, as it captures previewDrawBounds_ anew. Those bounds
        // already contain the transform, so they go through the view's matrix alone; multiplying
        // the frame's matrix in as well would apply it twice.
        ApplyPreviewMatrix(repo_.Matrix);
        ShowDragPreview(view->TransformRect(previewDrawBounds_), true);
      }
    } catch (...) {
      // Keeps BeginUpdate and EndUpdate paired when a step throws.
      view_->EndUpdate();
      throw;
    }
    view_->EndUpdate();
  }
  ShowTransformLayer();
  view_->SetStatusText(repo_.GetStatusText(*services_.WorkSpace), 1);
}

// Takes the area in screen pixels, as both callers pass it through the view's matrix first. A
// handle drag asks for clipping in any case, a move leaves it to the size test below.
void TGenericEditMode::ShowDragPreview(const TRect2D& previewArea, bool alwaysClip) {
  TRef<IMatrix> view = view_->GetMatrix();
  const TRef<IMatrix> toScreen =
      TMatrixObj::CreateProduct(TMatrixObj::CreateFromElements(repo_.Matrix).get(), view.get());
  const TRect client = view_->GetClientRect();
  auto outline = std::make_unique<TVectorLayer>(kLayerDragOutline, kLayerOnScreen);
  TCanvas& canvas = outline->BeginPaint(client);
  SetNotXorPenStyle(canvas, kDragOutlineColour, false);
  FrameTransformedRectF(canvas, selBounds_, *toScreen);
  outline->EndPaint();

  const TRect2D grown = RectInflate(previewArea, kPreviewMargin);
  // The size is tested after the margin is added: a moved area 1275 pixels wide grows past 1280
  // and is clipped to the client, while one of 1200 by 800 is previewed whole even where it
  // reaches outside.
  const bool large = grown.Right - grown.Left > kMaxWholePreviewWidth || grown.Bottom - grown.Top > kMaxWholePreviewHeight;
  preview_->SetViewArea(grown, alwaysClip || large ? Clipped(grown, client) : grown);
  const TPoint2D pointer{lastMouse_.X, lastMouse_.Y};
  if (mouseWindow_ && mouseWindow_->InAutoScrollBand(pointer)) {
    // While the view scrolls only the outline follows the pointer.
    preview_->EndPreview(false);
    // The outline is handed over once, here to the view or below to the preview. With the preview
    // ended it has to be set as a layer directly.
    view_->SetLayer(kLayerDragOutline, std::move(outline));
  } else {
    // PaintPreviewDirect takes the outline layer down again when it starts to paint the objects.
    preview_->PreviewChanged(std::move(outline), 0);
  }
}

void TGenericEditMode::ShowTransformLayer() {
  TRef<IMatrix> view = view_ ? view_->GetMatrix() : nullptr;
  if (!view) return;
  const TRect client = view_->GetClientRect();
  auto layer = std::make_unique<TVectorLayer>(kLayerTransformFeedback, kLayerOnScreen);
  TCanvasEx& canvas = layer->BeginPaintEx(client);
  // The snap lines are painted first, so the frame's own feedback lies over them.
  PaintSnapLines(canvas);
  // Paste mode shows the frame's feedback even when the handles are not allowed.
  if (HandlesAllowed() || modeID_ == kModePaste) repo_.Paint(canvas, *view, client, *services_.WorkSpace);
  layer->EndPaintEx();
  layer->Bounds = client;
  // The guides fade in unless the press took one of the move handles,
  // where they show the constrained axis at once.
  if (!(dragState_ == edsMove && (pressHandle_ & kMoveHandles))) layer->StartFade(kTransformLayerDelay, 0, 255, 255, false);
  view_->SetLayer(kLayerTransformFeedback, std::move(layer));
}

// ---- Releases ----

void TGenericEditMode::ReleaseMove(const TMouseData& mouse) {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  view_->BeginUpdate();
  // A last tracking step brings the matrix to the release point, so the test for changes has to
  // come after it.
  TrackRepo(mouse);
  // Both conditions are needed: a small shift during a click has no started drag, and a drag back
  // to the start has an identity matrix. Neither leaves an undo step.
  const bool changes = !IsIdentity(repo_.Matrix) && dragStarted_;
  preview_->EndPreview(changes);
  preview_->Detach();
  if (changes) {
    // The translation is where the frame's matrix takes the point (0, 0).
    const TRef<IMatrix> matrix = TMatrixObj::CreateFromElements(repo_.Matrix);
    // Two offsets are enough for the undo step, because StartMove allowed the frame no operation
    // but moving. A move by (12, -5) takes (0, 0) to (12, -5).
    const TPoint2D offset = matrix->TransformXY(0, 0);
    // The preview state ends before the undo step is built and added, so that the step works on
    // the objects' own state.
    LeavePreviewState();
    TRef<TZnUndo> undo = MakeMoveUndo(selection_->GetList(), offset.X, offset.Y);
    if (undo) undo->UndoID = modeID_;
    AddUndo(std::move(undo), true);
    RefreshOverlays(true);
  } else {
    // The handles are taken down before the frame's mode changes and put up again afterwards, so
    // that the set on screen matches the new mode.
    ShowHandles(false);
    // A click on the selection switches between the size handles and the
    // rotate-and-skew handles; a drag that came back returns to sizing.
    if (dragStarted_)
      repo_.SetMode(0);
    else if (clickOnSelected_)
      repo_.ToggleMode();
    ShowHandles(true);
    ShowDecoration(true);
    if (focusEditable_) ShowEditOverlays(focusEditable_.get(), true);
  }
  view_->EndUpdate();
  // This serves the branch without a change. After a change inPreview_ is already false, and
  // outside paste mode the call returns at once.
  LeavePreviewState();
  Log("EndEditState");
}

void TGenericEditMode::ReleaseHandleTransform(const TMouseData& mouse) {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  view_->BeginUpdate();
  preview_->EndPreview(true);
  preview_->ResetPreview();
  // The live preview is ended and detached before the final tracking step, so it is no longer
  // attached when the objects change below.
  preview_->Detach();
  TrackRepo(mouse);
  if (!IsIdentity(repo_.Matrix) && dragStarted_) {
    ApplyPreviewMatrix(repo_.Matrix);
    LeavePreviewState();
    // The undo step gets the same matrix and affineMode_ as the last preview step, so the result
    // matches what the drag showed. It comes after LeavePreviewState because the matrix is meant
    // for the objects' own state, not for copies that already carry it.
    TRef<TZnUndo> undo = MakeAffineUndo(selection_->GetList(), TMatrixObj::CreateFromElements(repo_.Matrix).get(),
                                        affineMode_);
    if (undo) undo->UndoID = modeID_;
    AddUndo(std::move(undo), true);
    RefreshOverlays(true);
  } else {
    // The preview state is left before the overlays are refreshed, as in the branch above, so that
    // they are rebuilt from the objects' own state.
    LeavePreviewState();
    RefreshOverlays(true);
  }
  view_->EndUpdate();
  Log("EndEditState");
}

// Moving the origin changes the frame and not the document, so no undo step is made; a status flag
// is raised instead.
void TGenericEditMode::ReleaseOriginDrag(const TMouseData& mouse) {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  const uint8_t flags = TrackRepo(mouse);
  // kAllowOrigin admits no operation that transforms the objects, so a changed matrix here means
  // that the frame broke its contract.
  if (flags & kRepoMatrixChanged) AssertionFailure("Matrix Should not change durinig origin", __FILE__, __LINE__);
  if (flags & kRepoOriginMoved)
    if (TRef<IMatrix> view = view_->GetMatrix()) repo_.ShowOriginLayer(*view, *view_);
  if (services_.Status) services_.Status->SetFlags(AppFlagBit(afRebuildProps));
}

bool TGenericEditMode::CancelDrag() {
  // Copied before ResetDragState, because the branches below still choose by the kind of drag that
  // was running.
  const int32_t was = dragState_;
  if (was == edsFocusObject) return CancelFocusObjectDrag();
  if (was != edsMove && was != edsHandle && was != edsOrigin && was != edsMarquee) return false;
  ResetDragState();
  view_->BeginUpdate();
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  view_->SetLayer(kLayerBand, nullptr);
  view_->SetLayer(kLayerDragOutline, nullptr);
  // The frame moves its origin during the drag, so it has to be put back by hand. The matrix needs
  // no saved value, as it starts each drag without a change.
  if (was == edsOrigin) repo_.Origin = repo_.StartOrigin;
  repo_.Matrix = {};
  repo_.Operation = kRepoNone;
  // Origin and marquee drags attach no preview and enter no preview state, so there is nothing to
  // take back for them.
  if (was == edsMove || was == edsHandle) {
    preview_->EndPreview(false);
    preview_->ResetPreview();
    preview_->Detach();
    LeavePreviewState();
    Log("EndEditState");
  }
  RefreshOverlays(true);
  view_->EndUpdate();
  return true;
}

bool TGenericEditMode::CancelFocusObjectDrag() {
  const TRef<IDragCancel> object = Supports<IDragCancel>(dragObject_);
  // An object that cannot cancel or declines to do so keeps its drag: false is returned before the
  // drag state is touched.
  if (!object || !object->CancelMouseDrag()) return false;
  ResetDragState();
  dragObject_ = nullptr;
  RefreshOverlays(true);
  return true;
}

// ---- Preview state of the selected objects ----

void TGenericEditMode::EnterPreviewState() {
  // The scope lasts to the end of the method, so the bounds are captured under the same write
  // access as the change of state.
  const TPreviewWriteScope writing(services_.DocumentLock);
  previewSelBounds_ = previewDrawBounds_ = startDrawBounds_ = kEmptyEditBounds;
  if (modeID_ == kModePaste) {
    if (services_.PasteList)
      for (const auto& item : services_.PasteList())
        if (TRef<IPreviewState> state = Supports<IPreviewState>(item)) state->BeginPreview();
  } else if (canEdit_) {
    // A second entry is logged but not stopped; the objects are told to begin their preview again.
    if (inPreview_) DebugLog("ERROR", "EM:" + std::to_string(modeID_) + " already in preview state");
    for (const auto& editable : SelectedEditables())
      if (TRef<IPreviewState> state = Supports<IPreviewState>(editable)) state->BeginPreview();
    inPreview_ = true;
  }
  CapturePreviewBounds();
}

// Takes no write scope itself, both callers already hold one. It gathers two boxes:
// previewSelBounds_ from the sizes, and previewDrawBounds_ from the drawn extent, with the size
// standing in for objects without IDrawBounds. With nothing selected both stay at
// kEmptyEditBounds.
void TGenericEditMode::CapturePreviewBounds() {
  previewSelBounds_ = previewDrawBounds_ = kEmptyEditBounds;
  for (const auto& editable : SelectedEditables()) {
    TRef<ISizeable> sizeable = Supports<ISizeable>(editable);
    if (sizeable) Unite(previewSelBounds_, sizeable->GetPreviewBounds(nullptr));
    if (TRef<IDrawBounds> drawn = Supports<IDrawBounds>(editable))
      Unite(previewDrawBounds_, drawn->GetPreviewDrawBounds(nullptr, 0));
    else if (sizeable)
      Unite(previewDrawBounds_, sizeable->GetPreviewBounds(nullptr));
  }
  // Overwrites the bounds of the drag's start too, which is why ApplyPreviewMatrix saves and
  // restores them around its calls.
  startDrawBounds_ = previewDrawBounds_;
}

// The elements describe the whole drag since the press, not the last step. Without the restart
// below, a scale of 1.5 followed by one of 2 would add up to 3 instead of 2.
void TGenericEditMode::ApplyPreviewMatrix(const TMatrixElements& elements) {
  const TPreviewWriteScope writing(services_.DocumentLock);
  const std::vector<TRef<IEditable>> selected = SelectedEditables();
  // Each step starts again from the objects' own state.
  for (const auto& editable : selected)
    if (TRef<IPreviewState> state = Supports<IPreviewState>(editable)) {
      state->EndPreview();
      state->BeginPreview();
    }
  const TRect2D start = startDrawBounds_;
  CapturePreviewBounds();
  startDrawBounds_ = start;
  const TRef<IMatrix> matrix = TMatrixObj::CreateFromElements(elements);
  if (SameRect(matrix->TransformRect(previewSelBounds_), previewSelBounds_)) return;
  for (const auto& editable : selected)
    if (TRef<ISizeable> sizeable = Supports<ISizeable>(editable)) sizeable->ApplyTransform(matrix.get(), affineMode_);
  // Captured again after the transform, because TrackTransform takes the area to repaint from
  // previewDrawBounds_.
  CapturePreviewBounds();
  startDrawBounds_ = start;
}

void TGenericEditMode::LeavePreviewState() {
  if (modeID_ == kModePaste) {
    const TPreviewWriteScope writing(services_.DocumentLock);
    if (services_.PasteList)
      for (const auto& item : services_.PasteList())
        if (TRef<IPreviewState> state = Supports<IPreviewState>(item)) state->EndPreview();
    return;
  }
  // Makes repeated calls harmless, which ReleaseMove needs as it calls this twice after a change.
  if (!inPreview_) return;
  // Cleared before the validity test, so that the flag does not stay set when the mode has become
  // invalid during the drag.
  inPreview_ = false;
  if (!IsValid()) return;
  const TPreviewWriteScope writing(services_.DocumentLock);
  for (const auto& item : selection_->GetList())
    if (TRef<IPreviewState> state = Supports<IPreviewState>(item))
      if (state->IsInPreview()) state->EndPreview();
}

// ---- Live preview painters ----

TRef<IMatrix> TGenericEditMode::PreviewMatrix() {
  // Outside a move the view's matrix is returned alone, because the preview copies of a handle
  // drag already contain the frame's transform.
  TRef<IMatrix> view = view_ ? view_->GetMatrix() : nullptr;
  if (!view || dragState_ != edsMove) return view;
  return TMatrixObj::CreateProduct(TMatrixObj::CreateFromElements(repo_.Matrix).get(), view.get());
}

// A null result means that there is nothing to paint: no valid editable selection, no view matrix,
// no drawable among the objects, or no surface.
std::unique_ptr<TPaintJob> TGenericEditMode::MakePreviewJob(int32_t level, TPreviewObj* sender) {
  if (!IsValid() || !canEdit_ || selection_->GetCount() == 0 || !sender) return nullptr;
  const TRef<IMatrix> matrix = PreviewMatrix();
  if (!matrix) return nullptr;
  TStagePainterList painters;
  for (const auto& editable : SelectedEditables())
    if (TRef<IDrawable> drawable = Supports<IDrawable>(editable))
      painters.push_back(MakeRef<TPainter_Generic_Drawable>(psNow, drawable));
  // Tested before the surface is made, so that none is created for an empty job.
  if (painters.empty()) return nullptr;
  std::unique_ptr<TznDrawSurface32> surface = MakePreviewSurface(sender->PreviewRect, *matrix, level, 1);
  if (!surface) return nullptr;
  return std::make_unique<TPaintJob>(std::move(surface), std::move(painters), TPaintStageArray{psNow}, nullptr);
}

// The result is true when the selected objects were all painted. After an abort or a failed
// overlay it is false, and the canvas may already hold some of them.
bool TGenericEditMode::PaintPreviewDirect(int32_t level, TCanvasEx& canvas, const TPreviewObj::TAbortCheck& abort,
                                          TPreviewObj* sender) {
  if (!IsValid() || !canEdit_) return false;
  view_->SetLayer(kLayerDragOutline, nullptr);
  SetNotXorPenStyle(canvas.Canvas(), kDirectPaintColour, true);
  const TRef<IMatrix> matrix = PreviewMatrix();
  for (const auto& editable : SelectedEditables()) {
    // Asked before each object, so an abort waits for the object being painted at most.
    if (abort && abort(sender)) return false;
    if (!editable->PaintEditOverlay(level, canvas, matrix.get(), nullptr, {})) return false;
  }
  return true;
}

}  // namespace zn
