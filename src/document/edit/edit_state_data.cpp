/*
 * Holds the running state of a drag. BeginDrag collects the mode's preview, window, view and snap
 * manager and fixes the start point; UpdateDrag then recomputes the offset from that point and
 * decides whether the drag has started or paused. SnapPoint and SnapRect both add the manager's
 * shift to the shared offset, so they have to run after the offset is set. CreateRepoLayer reads
 * the same view and pause flag to draw the resize feedback.
 */
#include "document/edit/edit_state_data.h"

#include "document/edit/repo_layer.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/preview/preview_obj.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

// The drag starts when the pointer is farther than this many Tolerances
// from the start point.
constexpr float kStartDistance = 2;
constexpr uint32_t kFeedbackColor = 0xFFC0C0C0;
constexpr int32_t kFeedbackMargin = 8;

}  // namespace

TRef<IMatrix> EditModeViewMatrix(IInterface* context) {
  const TRef<IEditMode> mode = Supports<IEditMode>(context);
  const TRef<IMouseEditWindow> window = mode ? mode->GetMouseWindow() : nullptr;
  const TRef<IViewLayer> view = Supports<IViewLayer>(window.get());
  return view ? view->GetMatrix() : nullptr;
}

void TEditStateData::BeginDrag(IEditMode* mode, const TMouseData& mouse, bool snap) {
  EditMode = TRef<IEditMode>(mode);
  ModeID = mode->GetModeID();
  Tolerance = mouse.Scale;
  // The inverse of Tolerance: 0.5 gives a radius of 2.
  SnapRadius = SafeDivide(1.0f, Tolerance);
  Preview = mode->GetPreview();
  MouseWindow = mode->GetMouseWindow();
  ViewLayer = TRef<IViewLayer>(dynamic_cast<IViewLayer*>(MouseWindow.get()));
  SnapManager = TRef<ISnapManager>(dynamic_cast<ISnapManager*>(mode));
  // The mode itself may manage snapping; its window is asked only when the mode does not.
  if (!SnapManager) SnapManager = TRef<ISnapManager>(dynamic_cast<ISnapManager*>(MouseWindow.get()));
  SnapData = SnapManager ? SnapManager->GetSnapData() : nullptr;
  if (Preview != nullptr) {
    Preview->State = 0;
    Preview->ResetPreview();
  }
  TMouseData start = mouse;
  if (snap) {
    // SnapPoint adds to the offset without clearing it first, so the start comes out right only
    // while the offset is still zero, as in a new state.
    SnapPoint({mouse.X, mouse.Y});
    const TPoint2D moved = OffsetPoint({mouse.X, mouse.Y});
    start.X = moved.X;
    start.Y = moved.Y;
  }
  StartMouse = CurrentMouse = start;
  DragStarted = JustStarted = Paused = false;
}

void TEditStateData::UpdateDrag(const TMouseData& mouse, bool snap) {
  // Read before CurrentMouse is overwritten, because the pause test needs the gap between the two
  // events.
  const uint32_t before = CurrentMouse.Time;
  CurrentMouse = mouse;
  JustStarted = false;
  // Assigned rather than accumulated, which drops the snap shift of the previous update before
  // SnapPoint adds a new one.
  OffsetX = mouse.X - StartMouse.X;
  OffsetY = mouse.Y - StartMouse.Y;
  if (snap) SnapPoint({mouse.X, mouse.Y});
  // Paused stays set until the next BeginDrag. The unsigned difference stays right when the clock
  // wraps.
  if (!Paused && mouse.Time - before >= kDragPauseMs) Paused = true;
  if (DragStarted) return;
  const float dx = mouse.X - StartMouse.X, dy = mouse.Y - StartMouse.Y;
  // With Tolerance 1.5 the reach is 3: a move of (3, 0) gives 9, not above 9, while (3, 1) gives
  // 10 and starts the drag.
  const float reach = kStartDistance * Tolerance;
  if (dx * dx + dy * dy > reach * reach) DragStarted = JustStarted = true;
}

bool TEditStateData::TakeSnap() {
  // SnapData is read unguarded here; both callers have checked it.
  OffsetX += SnapData->OffsetX;
  OffsetY += SnapData->OffsetY;
  return !SnapData->SnappedEdges.Empty();
}

bool TEditStateData::SnapPoint(const TPoint2D& p) {
  if (!SnapManager || SnapData == nullptr) return false;
  SnapManager->ClearSnap();
  SnapManager->SnapPoint(p, SnapRadius);
  return TakeSnap();
}

bool TEditStateData::SnapRect(const TRect2D& r, TSnapEdges edges) {
  if (!SnapManager || SnapData == nullptr) return false;
  SnapManager->ClearSnap();
  SnapManager->SnapRect(r, edges, SnapRadius);
  return TakeSnap();
}

TRef<IMatrix> TEditStateData::GetViewMatrix() const { return ViewLayer ? ViewLayer->GetMatrix() : nullptr; }

void TEditStateData::ShowPreview(bool showFinal) {
  if (Preview == nullptr) return;
  Preview->EndPreview(showFinal);
  Preview->ResetPreview();
  Preview->Detach();
}

std::unique_ptr<TVectorLayer> TEditStateData::CreateRepoLayer(const TRect2D& r, int32_t layerID,
                                                               const TWorkSpace& units) const {
  if (!RectIsValid(r) || !ViewLayer) return nullptr;
  const TRef<IMatrix> view = GetViewMatrix();
  if (!view) return nullptr;
  auto layer = std::make_unique<TVectorLayer>(layerID, kLayerOnScreen);
  TCanvasEx& canvas = layer->BeginPaintEx({});
  const TRect client = ViewLayer->GetClientRect();
  // FrameColor is static, so this sets it for all TRepoLayer objects and must come before Paint.
  TRepoLayer::FrameColor = kFeedbackColor;
  {
    TRepoLayer frame;
    frame.SetBounds(r);
    frame.SetMode(0);
    frame.SetOperation(kRepoResize, kHandleBottomRight, {r.Right, r.Bottom});
    frame.Paint(canvas, *view, client, units);
  }
  canvas.IncludeRect(client);
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  layer->Bounds = {drawn.Left - kFeedbackMargin, drawn.Top - kFeedbackMargin, drawn.Right + kFeedbackMargin,
                   drawn.Bottom + kFeedbackMargin};
  if (!Paused) layer->StartFade(kDragPauseMs, 0, 255, 255, false);
  return layer;
}

}  // namespace zn
