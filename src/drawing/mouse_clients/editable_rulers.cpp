/*
 * Turns mouse events into ruler drags and keeps the ruler pictures on the view's overlay current.
 * MouseDown offers a left press to the base class in ruler space; once a drag runs, HandleMouse
 * passes moves and the release to DragRulers, which snaps a dragged origin, hands the point to the
 * base class and rebuilds the layers. Each picture has a fixed layer id, so setting null under
 * that id takes it off. The last drag point and scale are kept so that AbandonDrag can end a drag
 * without a new position.
 */
#include "drawing/mouse_clients/editable_rulers.h"

#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/layer_factories.h"
#include "drawing/snapping/snap_manager.h"
#include "foundation/assertion.h"
#include "foundation/text/translator_interface.h"

namespace zn {

namespace {

// A snap coordinate below this was found; the cleared record holds 2^31.
constexpr float kSnapFound = 2147483647.0f;

// A ruler that renders no bitmap gives a null layer, which callers can hand straight to SetLayer
// to take the ruler off the view.
std::unique_ptr<TAlphaLayer> RulerLayer(int32_t id, std::unique_ptr<TBitmap32> bitmap, const TRect& r,
                                        const IPerfCounter& clock) {
  if (!bitmap) return nullptr;
  auto layer = CreateBitmapLayer(id, std::move(bitmap), r, false, clock);
  layer->Scrolls = false;
  return layer;
}

std::string GripHint(const char* title) {
  std::string hint = title;
  hint += ": |You can move this ruler left and right to any position you like.\r"
          "This can be usefull when you wish to measure parts of the design, especially when you use it with the "
          "rulers relocatable origin feature.";
  return hint;
}

}  // namespace

std::string RulerHintText(uint8_t hit) {
  switch (hit) {
    case kRulerDragHorz:
      return GripHint("Reposition Top Ruler");
    case kRulerDragVert:
      return GripHint("Reposition Left Ruler");
    case kRulerDragOrigin:
      return "Reposition Ruler Origin: |You can move this origin point of the ruler to any position on the job.";
    default:
      return {};
  }
}

// The base class gets tick steps and labels from the workspace through the two bound procedures,
// while the observer redraws visible rulers when the unit changes.
TEditableRulers::TEditableRulers(TWorkSpace& workSpace, const IPerfCounter& clock)
    : workSpace_(workSpace), clock_(clock) {
  SetStepProc(TRulerStepProc::Bind<&TWorkSpace::GetRulerStep>(&workSpace));
  SetLabelProc(TRulerLabelProc::Bind<&TWorkSpace::FormatRulerLabel>(&workSpace));
  SetTooLargeText(LiteralText("Maximum Size Exceeded..."));
  SetTooSmallText(LiteralText("Minimum Size Exceeded..."));
  workSpace_.Observers.Add(TWorkSpace::TChangeEvent::Bind<&TEditableRulers::UnitChanged>(this));
}

TEditableRulers::~TEditableRulers() {
  // Binds the same method and object as the constructor did, so that the matching entry is
  // removed. The workspace outlives the rulers and would otherwise call a destroyed object.
  workSpace_.Observers.Remove(TWorkSpace::TChangeEvent::Bind<&TEditableRulers::UnitChanged>(this));
}

void TEditableRulers::UpdateUnitText() { SetUnitText(" " + workSpace_.Unit().Name + " "); }

// With a world rectangle from 100 to 300 across, an X of 150 becomes 0.25 and a Scale of 2 becomes
// 0.01. Width and height are both divisors, so the rectangle must have an extent in each
// direction.
TMouseData TEditableRulers::ToRulerSpace(const TMouseData& mouse) const {
  const TRect2D& world = WorldRect();
  const float width = world.Right - world.Left;
  TMouseData result = mouse;
  result.X = (mouse.X - world.Left) / width;
  result.Y = (mouse.Y - world.Top) / (world.Bottom - world.Top);
  result.Scale = mouse.Scale / width;
  return result;
}

std::unique_ptr<TAlphaLayer> TEditableRulers::MakeHorzRulerLayer(int32_t id) {
  return RulerLayer(id, RenderHorzRuler(), GetHorzRulerRect(), clock_);
}

std::unique_ptr<TAlphaLayer> TEditableRulers::MakeVertRulerLayer(int32_t id) {
  return RulerLayer(id, RenderVertRuler(), GetVertRulerRect(), clock_);
}

void TEditableRulers::ShowRulers(bool show) {
  if (!Attached()) return;
  const int32_t thickness = GetThickness();
  // The view must reach at least one ruler thickness both ways: with a thickness of 20, a right
  // edge at 19 takes both rulers off.
  if (show && PixelRect().Right >= thickness && PixelRect().Bottom >= thickness) {
    // Has to precede the rendering, because the layers hold finished bitmaps and would go on
    // showing the former unit after a change.
    UpdateUnitText();
    View->SetLayer(kHorzRulerLayerID, MakeHorzRulerLayer(kHorzRulerLayerID));
    View->SetLayer(kVertRulerLayerID, MakeVertRulerLayer(kVertRulerLayerID));
  } else {
    View->SetLayer(kHorzRulerLayerID, nullptr);
    View->SetLayer(kVertRulerLayerID, nullptr);
  }
  View->SetLayer(kPointerMarksLayerID, nullptr);
}

bool TEditableRulers::Responsive(const TMouseData& mouse) const {
  return Attached() && Visible && mouse.ZoneID <= 0;
}

std::unique_ptr<TVectorLayer> TEditableRulers::MakePointerMarks(const TMouseData& mouse) {
  if (!Responsive(mouse)) return nullptr;
  const TMouseData ruler = ToRulerSpace(mouse);
  if (HitTestFlags({ruler.X, ruler.Y}) != 0) return nullptr;
  // Two coordinate spaces meet here: the hit test above works in fractions of the world rectangle,
  // the marks are drawn in pixels obtained through the view's matrix.
  const TPoint p = View->GetMatrix()->TransformXYRounded(mouse.X, mouse.Y);
  const TRect horz = GetHorzRulerRect();
  const TRect vert = GetVertRulerRect();
  auto layer = std::make_unique<TVectorLayer>(kPointerMarksLayerID, kLayerOnScreen, clock_);
  TCanvas& canvas = layer->BeginPaint(PixelRect());
  SetNotXorPenStyle(canvas, clNavy, false);
  canvas.MoveTo(p.X, horz.Top + 2);
  canvas.LineTo(p.X, horz.Bottom - 1);
  canvas.MoveTo(vert.Left + 2, p.Y);
  canvas.LineTo(vert.Right - 1, p.Y);
  layer->EndPaint();
  return layer;
}

bool TEditableRulers::MouseDown(const TMouseData& mouse) {
  if (!Responsive(mouse) || !(mouse.Shift & ShiftBit(ssLeft))) return false;
  const TMouseData ruler = ToRulerSpace(mouse);
  // Stored before BeginDrag, so a drag abandoned before its first move ends at the point of the
  // press.
  lastDragPoint_ = {ruler.X, ruler.Y};
  lastDragScale_ = ruler.Scale;
  return BeginDrag(lastDragPoint_, lastDragScale_);
}

void TEditableRulers::HandleMouse(const TMouseData& mouse) {
  // A further press while the drag holds the pointer (another button, a
  // double click) cannot start anything: the drag ends where it is.
  if (mouse.Event == meMouseDown) {
    if (DragMode() != kRulerDragNone) AbandonDrag();
    return;
  }
  if (mouse.ZoneID > 0 || !(mouse.Shift & ShiftBit(ssLeft)) || !Attached()) return;
  if (mouse.Event == meMouseMove) {
    DragRulers(mouse);
  } else if (mouse.Event == meMouseUp) {
    // The release passes through DragRulers first so that the drag ends at the final position.
    // That call may put up an origin cross once more, which is why the cross is removed after it.
    DragRulers(mouse);
    View->SetLayer(kOriginCrossLayerID, nullptr);
    Host->SetCapture(nullptr);
  }
}

// Uses the remembered point, since the press that interrupts the drag is not part of it. EndDrag
// comes before the Attached test so that the drag ends even when host or view is gone.
void TEditableRulers::AbandonDrag() {
  EndDrag(lastDragPoint_, lastDragScale_);
  if (!Attached()) return;
  View->SetLayer(kOriginCrossLayerID, nullptr);
  ShowRulers(Visible);
  Host->SetCapture(nullptr);
}

// The order of steps matters: snapping works in document coordinates, the snapped point is then
// converted to ruler space, and the rulers are rendered only after the base class has taken the
// new position.
void TEditableRulers::DragRulers(const TMouseData& mouse) {
  ZN_ASSERT(mouse.Scale != 0);
  TSnapData snap;
  TPoint2D p{mouse.X, mouse.Y};
  if (DragMode() == kRulerDragOrigin) {
    if (const TRef<ISnapManager> snapper = Supports<ISnapManager>(Host.get())) {
      // Clears the record first, so that a coordinate found on an earlier move is not taken for a
      // result of this one.
      snapper->ClearSnap();
      snapper->SnapPoint(p, 1.0f / mouse.Scale);
      snap = *snapper->GetSnapData();
      // As a float kSnapFound rounds up to 2^31, exactly the cleared value, so the strict
      // comparison rejects it. Each axis is judged alone: when only SnapY was found, X stays at
      // the mouse.
      if (snap.SnapX < kSnapFound) p.X = snap.SnapX;
      if (snap.SnapY < kSnapFound) p.Y = snap.SnapY;
    }
  }
  TMouseData ruler = mouse;
  ruler.X = p.X;
  ruler.Y = p.Y;
  ruler = ToRulerSpace(ruler);
  lastDragPoint_ = {ruler.X, ruler.Y};
  lastDragScale_ = ruler.Scale;
  // The answer is a set of flags telling which origin axes moved; they decide below whether a
  // cross is shown and which of its lines are drawn.
  const int32_t moved = mouse.Event == meMouseUp ? EndDrag(lastDragPoint_, ruler.Scale)
                                                 : DragTo(lastDragPoint_, ruler.Scale);
  std::unique_ptr<TVectorLayer> cross;
  if (moved & (kRulerOriginXChanged | kRulerOriginYChanged))
    cross = MakeOriginCross(p, moved, snap.SnapX < kSnapFound, snap.SnapY < kSnapFound);
  // When the origin did not move, cross is null and this removes the one left by the previous
  // move.
  View->SetLayer(kOriginCrossLayerID, std::move(cross));
  View->SetLayer(kHorzRulerLayerID, MakeHorzRulerLayer(kHorzRulerLayerID));
  View->SetLayer(kVertRulerLayerID, MakeVertRulerLayer(kVertRulerLayerID));
  View->SetCursor(kRulerOriginCursor);
}

std::unique_ptr<TVectorLayer> TEditableRulers::MakeOriginCross(const TPoint2D& p, int32_t moved, bool snappedX,
                                                               bool snappedY) {
  const TRect client = View->GetClientRect();
  const TPoint pixel = View->GetMatrix()->TransformPtRounded(p);
  auto layer = std::make_unique<TVectorLayer>(kOriginCrossLayerID, kLayerOnScreen, clock_);
  TCanvas& canvas = layer->BeginPaint(client);
  SetNotXorPenStyle(canvas, clBlue, true);
  // A moved X is drawn as a vertical line and a moved Y as a horizontal one, each across the whole
  // client area. Both use the same pen, so its colour is chosen again for each axis.
  if (moved & kRulerOriginXChanged) {
    canvas.Pen.Color = snappedX ? clRed : clBlue;
    canvas.MoveTo(pixel.X, client.Top);
    canvas.LineTo(pixel.X, client.Bottom);
  }
  if (moved & kRulerOriginYChanged) {
    canvas.Pen.Color = snappedY ? clRed : clBlue;
    canvas.MoveTo(client.Left, pixel.Y);
    canvas.LineTo(client.Right, pixel.Y);
  }
  layer->EndPaint();
  return layer;
}

void TEditableRulers::TrackPosition(const TMouseData& mouse) {
  if (!Attached() || !Visible) return;
  // Over a ruler or inside a screen zone the new marks are null, which clears those of the
  // previous position.
  View->SetLayer(kPointerMarksLayerID, MakePointerMarks(mouse));
}

std::unique_ptr<TFocusInfo> TEditableRulers::GetFocusInfo(const TMouseData& mouse) {
  if (!Responsive(mouse)) return nullptr;
  const TMouseData ruler = ToRulerSpace(mouse);
  auto info = std::make_unique<TFocusInfo>();
  // Only the three draggable places get past the switch, so the shared Kind is set once after it
  // and anywhere else the caller gets null.
  switch (HitTest({ruler.X, ruler.Y})) {
    case kRulerDragHorz:
      info->Cursor = kTopRulerCursor;
      info->Hint = "Reposition Top Ruler";
      break;
    case kRulerDragVert:
      info->Cursor = kLeftRulerCursor;
      info->Hint = "Reposition Left Ruler";
      break;
    case kRulerDragOrigin:
      info->Cursor = kRulerOriginCursor;
      info->Hint = "Move Ruler Origin...";
      break;
    default:
      return nullptr;
  }
  info->Kind = kRulerFocusKind;
  return info;
}

std::unique_ptr<TLayerObject> TEditableRulers::GetHintLayer(const TMouseData& mouse) {
  // No balloon appears while a drag is running, so it cannot cover the rulers or the origin cross
  // being moved.
  if (!Responsive(mouse) || DragMode() != kRulerDragNone) return nullptr;
  const TMouseData ruler = ToRulerSpace(mouse);
  const std::string text = RulerHintText(HitTest({ruler.X, ruler.Y}));
  // RulerHintText answers with an empty string where a press would drag nothing, and no layer is
  // made then.
  if (text.empty()) return nullptr;
  const TPoint p = View->GetMatrix()->TransformXYRounded(mouse.X, mouse.Y);
  return CreateHintBalloonLayer(kRulerHintLayerID, p, View->GetClientRect(), kHintPreferRight, text, clock_);
}

}  // namespace zn
