// The generic edit mode's marks on the view: the selection decoration, the
// transform handles, the band and the edit overlays of the object in edit,
// and their suspension while something else needs the view to itself.
#include "drawing/overlay/canvas_ex.h"
#include "editing/edit_mode_table.h"
#include "editing/generic_edit_mode.h"
#include "editing/smooth/smooth_liner.h"
#include "platform/rect_ops.h"

namespace zn {
namespace {

// The decoration's canvas reaches this far beyond the selection, and its
// layer this far beyond what was drawn, in pixels.
constexpr int32_t kDecorationMargin = 5;
constexpr int32_t kDecorationLayerMargin = 8;
// Decoration styles: one object alone, or one of several.
constexpr uint8_t kDecorationSingle = 2;
constexpr uint8_t kDecorationMultiple = 1;

// The cross-hair of the curve and polyline modes.
constexpr TColor32 kCrossHairColor = 0xFFC0C0C0;
// The paste frame, and its caption this far below it.
constexpr TColor32 kPasteFrameColor = 0xFF0080FF;
constexpr TColor32 kPasteCaptionColor = 0xFF0000FF;
constexpr int32_t kPasteCaptionGap = 12;

}  // namespace

// With no view the layer is not stored anywhere: it was passed by value, so it is destroyed when
// the call returns.
void TGenericEditMode::PutLayer(int32_t id, std::unique_ptr<TLayerObject> layer) {
  if (view_) view_->SetLayer(id, std::move(layer));
}

void TGenericEditMode::ResetPreviewAndRefresh() {
  if (preview_) preview_->ResetPreview();
  RefreshOverlays(true);
}

// Brings the overlays to one common state, shown or hidden, inside a single view update. It also
// drops a pending suspension count, but leaves a running overlay timer alone; HandlesAllowed keeps
// the handles hidden until that timer has run out.
void TGenericEditMode::RefreshOverlays(bool show) {
  if (!view_) return;
  overlaySuspend_ = 0;
  view_->BeginUpdate();
  try {
    ShowDecoration(show);
    ShowHandles(show);
    // The short circuit matters: on hiding, ConfigureBand is not called, so the band's texts and
    // the two handlers stay as they were.
    bandShown_ = show && ConfigureBand();
    if (band_) band_->Show(bandShown_);
    // An object in edit takes precedence over one being created; the two are not drawn together.
    if (focusEditable_)
      ShowEditOverlays(focusEditable_.get(), show);
    else if (creating_)
      ShowEditOverlays(creating_.get(), show);
    if (liner_) {
      if (show)
        liner_->ShowOverlay();
      else
        liner_->HideOverlay();
    }
    // Only hiding clears the feedback layers. On showing they are left in place, so feedback
    // already drawn survives a refresh.
    if (!show) {
      view_->SetLayer(kLayerCreateFeedback, nullptr);
      view_->SetLayer(kLayerTransformFeedback, nullptr);
    }
  } catch (...) {
    // EndUpdate must balance BeginUpdate on this path too, or the view would stay inside the
    // update after an exception.
    view_->EndUpdate();
    throw;
  }
  view_->EndUpdate();
}

// Returns whether the current mode has a band to show. Both handlers are cleared first, so a mode
// without a band, or one without an apply action, does not keep those of the mode before.
bool TGenericEditMode::ConfigureBand() {
  onApply_ = nullptr;
  onCancel_ = nullptr;
  const TModeBand* look = ModeBandOf(modeID_);
  if (!band_ || !look) return false;
  // The caption is assigned afresh before the paste caption is appended, so repeated refreshes do
  // not pile up text.
  band_->Caption = look->Caption;
  if (look->AppendPasteCaption && services_.PasteCaption) band_->Caption += services_.PasteCaption();
  band_->ApplyVisible = look->ApplyVisible;
  band_->ApplyEnabled = look->ApplyEnabled;
  // A mode that gives no apply caption leaves the text the band already has.
  if (look->ApplyCaption) band_->ApplyCaption = look->ApplyCaption;
  band_->CancelVisible = true;
  band_->CancelEnabled = true;
  onCancel_ = [this] { CancelToObjectMode(); };
  if (modeID_ == kModeSmoothLine) onApply_ = [this] { FinishSmoothLine(); };
  return true;
}

void TGenericEditMode::CancelToObjectMode() {
  if (info_ && info_->ModeHost) info_->ModeHost->SetEditMode(kModeObject);
}

// Showing runs the edit command with zero arguments, hiding asks for a refresh of the edit state.
// Both go to the same object with the same layer callback, through which it can reach this mode's
// layers.
void TGenericEditMode::ShowEditOverlays(IEditable* object, bool show) {
  if (show)
    object->ExecuteEditCommand(modeID_, 0, static_cast<IAppEditMode*>(this), 0, LayerCallback());
  else
    object->RefreshEditState(LayerCallback(), static_cast<IAppEditMode*>(this));
}

void TGenericEditMode::ShowDecoration(bool show) {
  const std::vector<TRef<IEditable>> selected = SelectedEditables();
  if (!show || modeID_ == kModeNodeEdit || selected.empty() || !SelectionBoundsValid()) {
    view_->SetLayer(kLayerSelectionDecoration, nullptr);
    return;
  }
  TRef<IMatrix> matrix = view_->GetMatrix();
  // Unlike the cases above, a missing matrix leaves an earlier decoration layer standing.
  if (!matrix) return;
  // The margin is added after the transform, so it stays 5 pixels at any zoom: a selection from
  // 100 to 200 on screen gives a canvas from 95 to 205.
  const TRect area = InflateRect(matrix->TransformRectRounded(selBounds_), kDecorationMargin, kDecorationMargin);
  auto layer = std::make_unique<TVectorLayer>(kLayerSelectionDecoration, kLayerInBase);
  try {
    TCanvasEx& canvas = layer->BeginPaintEx(area);
    const uint8_t style = selected.size() == 1 ? kDecorationSingle : kDecorationMultiple;
    for (const auto& object : selected) object->DrawEditDecoration(style, canvas, matrix.get());
    // If the canvas reports no drawn area, the whole canvas area stands in for it. With an area
    // from 95 to 205 the layer then reaches from 87 to 213.
    const TRect drawn = canvas.DrawnArea() == kNoDrawnArea ? area : canvas.DrawnArea();
    layer->EndPaintEx();
    layer->Bounds = InflateRect(drawn, kDecorationLayerMargin, kDecorationLayerMargin);
  } catch (const std::exception&) {
    // A decoration that fails to draw is simply not shown.
    view_->SetLayer(kLayerSelectionDecoration, nullptr);
    return;
  }
  view_->SetLayer(kLayerSelectionDecoration, std::move(layer));
}

// Checks everything that can forbid handles. IsValid comes first because the later tests use the
// selection. A set overlay timer means a timed suspension is still running, so the timer must be
// cleared before handles can return.
bool TGenericEditMode::HandlesAllowed() {
  if (!IsValid() || !SelectionBoundsValid() || selection_->GetCount() == 0 || overlayTimer_ ||
      !ModeShowsHandles(modeID_))
    return false;
  return !focusEditable_ || (focusEditable_->GetEditFlags() & kEditFlagNoHandles) == 0;
}

// Asking to show is only a request: if there is no matrix or HandlesAllowed refuses, the handles
// are hidden instead, so stale ones do not stay behind.
void TGenericEditMode::ShowHandles(bool show) {
  if (!view_) return;
  TRef<IMatrix> matrix = view_->GetMatrix();
  if (show && matrix && HandlesAllowed())
    repo_.ShowLayers(*matrix, false, *view_);
  else
    repo_.HideLayers(*view_);
}

// Draws two lines across the whole client area through the pointer. It uses the same layer id as
// the paste frame, so the two replace each other, and RefreshOverlays(false) clears either.
void TGenericEditMode::ShowCrossHair(const TMouseData& mouse) {
  TRef<IMatrix> matrix = view_->GetMatrix();
  if (!matrix) return;
  const TPoint p = matrix->TransformXYRounded(mouse.X, mouse.Y);
  const TRect client = view_->GetClientRect();
  auto layer = std::make_unique<TVectorLayer>(kLayerTransformFeedback, kLayerOnScreen);
  TCanvas& canvas = layer->BeginPaint(client);
  SetNotXorPenStyle(canvas, kCrossHairColor, true);
  canvas.MoveTo(client.Left, p.Y);
  canvas.LineTo(client.Right, p.Y);
  canvas.MoveTo(p.X, client.Top);
  canvas.LineTo(p.X, client.Bottom);
  layer->EndPaint();
  view_->SetLayer(kLayerTransformFeedback, std::move(layer));
}

void TGenericEditMode::ShowPasteFrame(const TMouseData& mouse) {
  TRef<IMatrix> matrix = view_->GetMatrix();
  const TRect2D bounds = PasteBounds();
  // Only inverted bounds are refused; a frame of zero width or height still passes.
  if (!matrix || bounds.Right < bounds.Left || bounds.Bottom < bounds.Top) return;
  // The pointer becomes the frame's left top corner and the size is kept: bounds from 10 to 40
  // with the pointer at 100 give 100 to 130.
  const TRect2D frame{mouse.X, mouse.Y, mouse.X + bounds.Right - bounds.Left, mouse.Y + bounds.Bottom - bounds.Top};
  const TRect client = view_->GetClientRect();
  auto layer = std::make_unique<TVectorLayer>(kLayerTransformFeedback, kLayerOnScreen);
  TCanvas& canvas = layer->BeginPaint(client);
  SetNotXorPenStyle(canvas, kPasteFrameColor, true);
  FrameTransformedRectF(canvas, frame, *matrix);
  const std::string caption = services_.PasteCaption ? services_.PasteCaption() : std::string();
  if (!caption.empty()) {
    const TRect pixels = matrix->TransformRectRounded(frame);
    const TTextExtent size = canvas.TextExtent(caption);
    // Centres the caption under the frame: pixels from 100 to 200 and a text 40 wide start it at
    // (300 - 40) / 2 = 130.
    XorTextOut(canvas, (pixels.Left + pixels.Right - size.Width) / 2, pixels.Bottom + kPasteCaptionGap,
               kPasteCaptionColor, caption);
  }
  layer->EndPaint();
  view_->SetLayer(kLayerTransformFeedback, std::move(layer));
}

// ---- Suspension ----

void TGenericEditMode::StopOverlayTimer() { overlayTimer_.reset(); }

// Zero ends a suspension at once, a positive time ends it by timer, and a negative one starts no
// timer, so it lasts until another call ends it. The old timer is stopped first, because
// HandlesAllowed would otherwise still refuse the handles in the zero case.
void TGenericEditMode::SuspendOverlay(int32_t milliseconds) {
  StopOverlayTimer();
  if (milliseconds == 0) {
    EndSuspension();
    return;
  }
  ShowHandles(false);
  if (view_) view_->SetLayer(kLayerHintBalloon, nullptr);
  // Set, not incremented: suspensions do not nest, and a second call simply restarts the first.
  overlaySuspend_ = 1;
  if (milliseconds > 0 && services_.Preview.Clock) {
    // The division drops any part of a tick. A time shorter than one tick gives 0 and still waits
    // for one tick, as OverlayTick counts down before it tests.
    overlayTicksLeft_ = milliseconds / kOverlayTickMs;
    overlayTimer_ = services_.Preview.Clock->StartTimer(kOverlayTickMs, TTimerHandler::Bind<&TGenericEditMode::OverlayTick>(this));
  }
}

void TGenericEditMode::OverlayTick() {
  // Each timer serves one tick and is started anew while ticks remain. It must be cleared before
  // EndSuspension, or HandlesAllowed would see it and keep the handles hidden.
  overlayTimer_.reset();
  if (--overlayTicksLeft_ > 0) {
    overlayTimer_ = services_.Preview.Clock->StartTimer(kOverlayTickMs, TTimerHandler::Bind<&TGenericEditMode::OverlayTick>(this));
    return;
  }
  EndSuspension();
}

void TGenericEditMode::EndSuspension() {
  // The floor at zero is needed because RefreshOverlays may have reset the count while the timer
  // was still running.
  overlaySuspend_ = std::max(overlaySuspend_ - 1, 0);
  if (overlaySuspend_ == 0) ShowHandles(true);
}

}  // namespace zn
