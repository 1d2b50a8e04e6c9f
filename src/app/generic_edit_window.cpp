/*
 * Connects a view box with the mouse clients that work in it. Mouse input comes back as command
 * data through HandleData, which passes it to DispatchMouse; there a capturing client gets presses
 * and moves before the others are asked. Tracking the pointer also drives the hover timer for hint
 * balloons, and a second timer scrolls the view by submitting commands instead of moving the box
 * directly. Most calls from outside test Ready() first, because the box may not be bound, while
 * the internal helpers rely on their callers having done so.
 */
#include "app/generic_edit_window.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

#include "app/api/edit_ids.h"
#include "controls/core/cursor_table.h"
#include "drawing/mouse_clients/pan_data.h"
#include "drawing/view/cursor_ids.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// Where the hover point goes once a hint was asked for, so that the next
// move starts the timer again.
constexpr float kFarAway = 2147483648.0f;
// The status slots that count as changed together.
constexpr int32_t kStatusSlotCount = 8;
constexpr int32_t kHintStatusSlot = 1;
// The zone of the record that tells the clients the pointer left.
constexpr int32_t kLeaveZone = -1;

// Left squared to save the root, so callers must compare it with a squared radius.
float SquaredDistance(const TMouseData& a, const TMouseData& b) {
  const float dx = a.X - b.X, dy = a.Y - b.Y;
  return dx * dx + dy * dy;
}

TMouseData LeaveRecord() {
  TMouseData leave;
  leave.Event = meMouseLeave;
  leave.ZoneID = kLeaveZone;
  leave.Scale = 0.0f;
  return leave;
}

}  // namespace

// The setter keeps a reference to the table, not a copy, so the table must outlive it.
TCursorSetter CursorTableSetter(const TCursorTable& table) {
  return [&table](TViewBox& box, int16_t cursor) {
    if (cursor == crDefault)
      box.unsetCursor();
    else
      box.setCursor(table.Cursor(cursor));
  };
}

TGenericEditWindow::TGenericEditWindow(TEditWindowServices services) : services_(std::move(services)) {
  // With the hover point far away, the first move cannot count as resting near it and so starts
  // the hint timer.
  hoverMouse_.X = hoverMouse_.Y = kFarAway;
}

TGenericEditWindow::~TGenericEditWindow() {
  Active = false;
  // Both timers are bound to this object, so they are dropped before its other members go.
  hoverTimer_.reset();
  autoScrollTimer_.reset();
}

void TGenericEditWindow::BindViewBox(TViewBoxEx* box) {
  box_ = box;
  if (!box) return;
  // The box's mouse events are bound to its own input methods, while leaving the box is handled
  // here. SubmitHandler is handed over as it is now, so it must be set before binding.
  box->OnMouseDownInput = TMouseInputEvent::Bind<&TViewBoxEx::MouseDownInput>(box);
  box->OnMouseMoveInput = TMouseInputEvent::Bind<&TViewBoxEx::MouseMoveInput>(box);
  box->OnMouseUpInput = TMouseInputEvent::Bind<&TViewBoxEx::MouseUpInput>(box);
  box->OnExit = TViewBoxNotifyEvent::Bind<&TGenericEditWindow::HandleViewExit>(this);
  box->OnSubmitData = SubmitHandler;
}

// Commands of the view

bool TGenericEditWindow::HandleData(const TData& data, TCmdContext) {
  // The cases below and the functions they call use box_ without a test of their own, so this
  // check protects them all.
  if (!Ready()) return false;
  switch (data.ID) {
    case kEditWindowMouseData: {
      const auto* mouse = dynamic_cast<const TDataMouse*>(&data);
      if (!mouse) return false;
      const TMouseDataEvent event = mouse->Mouse.Event;
      if (event != meMouseDown && event != meMouseMove && event != meMouseUp && event != meMouseLeave) return false;
      DispatchMouse(mouse->Mouse);
      return true;
    }
    case kEditWindowZoomStep: {
      int32_t step = 0;
      if (!data.GetInt(step)) return false;
      ZoomStep(step);
      return true;
    }
    case kEditWindowCentre: {
      const auto* bytes = dynamic_cast<const TDataBinaryString*>(&data);
      if (!bytes) return false;
      const std::optional<TPanData> pan = DecodePanData(bytes->Value);
      if (!pan) return false;
      CentreOn({pan->CenterX, pan->CenterY});
      return true;
    }
    case kEditWindowCentreX:
    case kEditWindowCentreY: {
      float value = 0;
      if (!data.GetFloat(value)) return false;
      TPoint2D centre = box_->GetCenter();
      float& axis = data.ID == kEditWindowCentreX ? centre.X : centre.Y;
      // An unchanged coordinate skips the repaint but still counts as handled.
      if (axis != value) {
        axis = value;
        CentreOn(centre);
      }
      return true;
    }
    default:
      return false;
  }
}

void TGenericEditWindow::ZoomStep(int32_t step) {
  // Zooming out once after fitting the extent leaves some room around it; the update bracket joins
  // both into one change. A step that is none of the known values only flushes painting.
  if (step == kZoomToExtent) {
    box_->BeginUpdate();
    box_->ZoomToExtent();
    box_->ZoomOut();
    box_->EndUpdate();
  } else if (step == kZoomStepIn || step == kZoomStepOut) {
    box_->BeginUpdate();
    if (step == kZoomStepIn)
      box_->ZoomIn();
    else
      box_->ZoomOut();
    box_->EndUpdate();
  }
  box_->FlushPainting();
}

void TGenericEditWindow::CentreOn(const TPoint2D& centre) {
  box_->BeginUpdate();
  box_->SetCenter(centre);
  box_->EndUpdate();
  box_->FlushPainting();
}

// Mouse dispatch

void TGenericEditWindow::DispatchMouse(const TMouseData& mouse) {
  switch (mouse.Event) {
    case meMouseDown:
      box_->SetLayer(kLayerFocusHighlight, nullptr, true);
      box_->SetLayer(kLayerHintBalloon, nullptr, true);
      TrackPosition(mouse);
      // A capturing client gets the press alone, so no other client can take over in the middle of
      // its action.
      if (capture_) {
        capture_->HandleMouse(mouse);
        break;
      }
      // The loop runs over a copy of the map, because a client may add or remove clients while it
      // handles the call; the copy also holds a reference to each of them. The first client that
      // accepts the press gets the capture.
      for (const auto& [key, client] : std::map(clients_))
        if (client->MouseDown(mouse)) {
          capture_ = client;
          break;
        }
      break;
    case meMouseMove:
      TrackPosition(mouse);
      trackedMouse_ = mouse;
      // Position tracking goes to each client even during a capture; only the handling of the move
      // is exclusive.
      for (const auto& [key, client] : std::map(clients_)) client->TrackPosition(mouse);
      if (capture_) {
        capture_->HandleMouse(mouse);
        break;
      }
      for (const auto& [key, client] : std::map(clients_))
        if (auto info = client->GetFocusInfo(mouse)) {
          ApplyFocusInfo(std::move(info));
          break;
        }
      break;
    case meMouseUp:
      // The release does not end the capture: that happens through SetCapture, RemoveClient or
      // Deactivate.
      if (capture_) capture_->HandleMouse(mouse);
      break;
    case meMouseLeave:
      // The highlight, hint text and cursor are cleared first, then a capturing client still
      // learns that the pointer left.
      ApplyFocusInfo(nullptr);
      if (capture_) capture_->HandleMouse(mouse);
      break;
    default:
      break;
  }
}

void TGenericEditWindow::ApplyFocusInfo(std::unique_ptr<TFocusInfo> info) {
  if (!info) {
    box_->SetLayer(kLayerFocusHighlight, nullptr, true);
    SetStatusText("", kHintStatusSlot);
    if (services_.SetCursor) services_.SetCursor(*box_, crDefault);
    return;
  }
  // A cursor of 0 in the focus info leaves the current cursor as it is.
  if (info->Cursor != 0) SetCursor(info->Cursor);
  SetStatusText(info->Hint, kHintStatusSlot);
  box_->SetLayer(kLayerFocusHighlight, std::move(info->Layer), true);
}

void TGenericEditWindow::TrackPosition(const TMouseData& mouse) {
  // Any movement cancels a pending hint; the timer is started again below only if the pointer has
  // really moved on.
  hoverTimer_.reset();
  // The zone change must be reported before lastMouse_ is overwritten, since that holds the old
  // zone.
  if (mouse.ZoneID != lastMouse_.ZoneID) box_->ZoneChanged(lastMouse_.ZoneID, mouse.ZoneID);
  lastMouse_ = mouse;
  // A negative zone, as in the leave record, stops here, so no hint timer starts once the pointer
  // is gone.
  if (mouse.ZoneID < 0) return;
  const float scale = hoverMouse_.Scale;
  const float d2 = SquaredDistance(mouse, hoverMouse_);
  const bool sameZone = mouse.ZoneID == hoverMouse_.ZoneID;
  // The radii are given in pixels and turned into document units with the scale of the hover
  // point. At 0.5 units per pixel a radius of 4 pixels is 2 units, so the squared distance is
  // compared with 4. Beyond the keep radius, or in another zone, the balloon goes.
  if (!sameZone || d2 > (kHintKeepPixels * scale) * (kHintKeepPixels * scale))
    box_->SetLayer(kLayerHintBalloon, nullptr, true);
  // Within the rest radius no new timer starts, so a slight tremble does not ask for the same hint
  // again.
  if (sameZone && d2 < (kHintRestPixels * scale) * (kHintRestPixels * scale)) return;
  hoverMouse_.X = hoverMouse_.Y = kFarAway;
  if (services_.Clock)
    hoverTimer_ = services_.Clock->StartTimer(kHoverDelayMs, TTimerHandler::Bind<&TGenericEditWindow::HoverTick>(this));
}

void TGenericEditWindow::HoverTick() {
  hoverTimer_.reset();
  if (!Ready()) return;
  std::unique_ptr<TLayerObject> hint;
  // During a capture only that client may give a hint; otherwise the first client with one wins.
  if (capture_) {
    hint = capture_->GetHintLayer(lastMouse_);
  } else {
    for (const auto& [key, client] : std::map(clients_))
      if ((hint = client->GetHintLayer(lastMouse_))) break;
  }
  box_->SetLayer(kLayerHintBalloon, std::move(hint), true);
  // The hover point is set even when no client had a hint, so small moves around it do not ask
  // again.
  hoverMouse_ = lastMouse_;
}

void TGenericEditWindow::HandleViewExit(TViewBox*) {
  if (!Ready()) return;
  ApplyFocusInfo(nullptr);
  // Tracking the leave record cancels the hover timer and tells the box that the pointer left its
  // last zone.
  TrackPosition(LeaveRecord());
  SetStatusText("", kHintStatusSlot);
}

void TGenericEditWindow::Deactivate() {
  // The capture holds its own reference, so clearing the map alone would leave that client
  // receiving mouse input.
  capture_.Reset();
  clients_.clear();
}

void TGenericEditWindow::UpdateClientOverlays() {
  if (!Ready()) return;
  for (const auto& [key, client] : std::map(clients_)) client->UpdateOverlay();
}

void TGenericEditWindow::RetrackPosition() {
  // Before the first move there is nothing to replay. Afterwards the last dispatched move is sent
  // again for tracking only, without focus or capture handling.
  if (!Ready() || !trackedMouse_) return;
  for (const auto& [key, client] : std::map(clients_)) client->TrackPosition(*trackedMouse_);
}

// Auto-scroll

void TGenericEditWindow::SetAutoScroll(uint8_t mode) {
  if (!Ready()) return;
  // Mapped before the comparison, so asking for kAutoScrollOn while kAutoScrollActive is set
  // changes nothing. A switch between two running modes keeps the present timer.
  if (mode == kAutoScrollOn) mode = kAutoScrollActive;
  if (mode == autoScrollMode_) return;
  autoScrollMode_ = mode;
  if (mode == kAutoScrollOff)
    autoScrollTimer_.reset();
  else if (!autoScrollTimer_)
    StartAutoScrollTimer();
}

void TGenericEditWindow::StartAutoScrollTimer() {
  if (services_.Clock)
    autoScrollTimer_ =
        services_.Clock->StartTimer(kAutoScrollIntervalMs, TTimerHandler::Bind<&TGenericEditWindow::AutoScrollTick>(this));
}

void TGenericEditWindow::AutoScrollTick() {
  // The one-shot timer is started again first, so that every way out of
  // the tick leaves it running.
  StartAutoScrollTimer();
  if (autoScrollMode_ == kAutoScrollOff || !Ready() || !services_.Pointer) return;
  const TPoint screen = services_.Pointer->CursorPos();
  // The pointer goes from screen to widget pixels and then to document units, the units of the
  // visible rectangle it is compared with.
  const QPoint client = box_->mapFromGlobal(QPoint(screen.X, screen.Y));
  const TPoint2D p = box_->PixelToDoc(static_cast<float>(client.x()), static_cast<float>(client.y()));
  const TPoint2D offset = box_->Window->GetAutoScrollVector(p);
  if (offset.X == 0.0f && offset.Y == 0.0f) return;
  const TShiftState shift = CurrentShiftState();
  const TRect2D visible = box_->GetVisibleRect();
  const bool outside = p.X < visible.Left || p.X > visible.Right || p.Y < visible.Top || p.Y > visible.Bottom;
  // In this mode a pointer outside the view sends a leave record instead of scrolling; inside the
  // view, scrolling goes on as usual.
  if (autoScrollMode_ == kAutoScrollLeaveOutside && outside) {
    if (box_->OnMouseMoveInput) box_->OnMouseMoveInput(LeaveRecord(), box_);
    return;
  }
  if (!SubmitHandler) return;
  const TPoint2D centre = box_->GetCenter();
  TPanData pan;
  // The offset is added to the present centre: a centre X of 100 with an offset of 5 asks for 105.
  // The pointer position travels along in the same data.
  pan.CenterX = centre.X + offset.X;
  pan.CenterY = centre.Y + offset.Y;
  pan.PointerX = p.X;
  pan.PointerY = p.Y;
  pan.Shift = shift;
  TMouseData move;
  move.Event = meMouseMove;
  move.X = p.X;
  move.Y = p.Y;
  move.Scale = box_->GetUnitsPerPixel();
  move.Shift = shift;
  move.Time = services_.Clock ? static_cast<uint32_t>(services_.Clock->Now()) : 0;
  box_->BeginUpdate();
  // Scrolling goes out as a command that HandleData answers by centring the box. The mouse move
  // follows it, because the document shifts under a pointer that may be still. One update bracket
  // encloses both.
  const auto centring =
      MakeRef<TUserCmd>(box_->OwnerID, std::make_unique<TDataBinaryString>(kEditWindowCentre, EncodePanData(pan)),
                        box_->ToolID, box_->CtrlID, -1, 0, ctMouseScroll, kCmdAllStages, kMouseCmdID);
  SubmitHandler(centring.get(), kViewBoxCmdContext);
  const auto moved = MakeRef<TUserCmd>(box_->OwnerID, std::make_unique<TDataMouse>(kEditWindowMouseData, move),
                                       box_->ToolID, box_->CtrlID, -1, 0, ctMouseMove, kCmdStageExecute, kMouseCmdID);
  SubmitHandler(moved.get(), kViewBoxCmdContext);
  box_->EndUpdate();
}

// IMouseEditWindow

void TGenericEditWindow::SetCapture(IMouseClient* client) {
  // Passing null ends the capture.
  if (Ready()) capture_ = TRef<IMouseClient>(client);
}

void TGenericEditWindow::SetZone(int32_t id, std::unique_ptr<TScreenZone> zone) {
  if (!Ready()) return;
  // The id is used only for removal; a zone that is added goes to the box without it.
  if (zone)
    box_->AddZone(std::move(zone));
  else
    box_->RemoveZone(id);
}

bool TGenericEditWindow::InAutoScrollBand(const TPoint2D& p) {
  return Ready() && autoScrollMode_ != kAutoScrollOff && box_->InAutoScrollBand(p);
}

TRect2D TGenericEditWindow::GetExtentRect() { return Ready() ? box_->GetExtentRect() : TRect2D{}; }

void TGenericEditWindow::AddClient(IMouseClient* client) {
  // The key decides the place: a client with a key already in the map replaces the earlier one.
  if (client) clients_[client->GetClientKey()] = TRef<IMouseClient>(client);
}

void TGenericEditWindow::RemoveClient(IMouseClient* client) {
  if (!client) return;
  // A removed client must also lose the capture, or presses and moves would still go to it alone.
  if (capture_.get() == client) capture_.Reset();
  clients_.erase(client->GetClientKey());
}

// IViewLayer

void TGenericEditWindow::SetCursor(int16_t index) {
  if (Ready() && services_.SetCursor) services_.SetCursor(*box_, index);
}

void TGenericEditWindow::ZoomToDocRect(const TRect2D& r) {
  if (!Ready()) return;
  const TRef<IMatrix> m = box_->GetMatrix();
  if (!m) return;
  const TPoint2D a = m->TransformXY(r.Left, r.Top), b = m->TransformXY(r.Right, r.Bottom);
  const float pixelWidth = b.X - a.X, pixelHeight = b.Y - a.Y;
  const float width = r.Right - r.Left;
  // The size is judged in pixels, so a click is told from a drag alike at every zoom level. A drag
  // too small to count zooms in when it went right or straight, and out when it went left.
  if (std::max(std::fabs(pixelWidth), std::fabs(pixelHeight)) < kZoomClickPixels) {
    if (pixelWidth >= 0)
      box_->ZoomIn();
    else
      box_->ZoomOut();
  } else if (width >= 0) {
    // The corners are sorted because a rightward drag may still have run upwards.
    box_->ZoomToRect({std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                      std::max(r.Top, r.Bottom)});
  } else {
    // A leftward drag shows a square around its centre. From X 10 to -10 with a height of 10, the
    // longer side is 20, so half the square's side is kZoomAroundFactor times 10.
    const float half = kZoomAroundFactor * std::max(std::fabs(width), std::fabs(r.Bottom - r.Top)) / 2;
    const TPoint2D c{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    box_->ZoomToRect({c.X - half, c.Y - half, c.X + half, c.Y + half});
  }
}

void TGenericEditWindow::SetStatusText(const std::string& text, int32_t index) {
  if (!Ready()) return;
  auto it = statusTexts_.find(index);
  // A slot that was never set counts as empty, so clearing it, like repeating the same text,
  // notifies nobody.
  if (it != statusTexts_.end() ? it->second == text : text.empty()) return;
  statusTexts_[index] = text;
  // Texts in slots outside 0 to 7 are stored and can be read back, but are not announced.
  if (OnStatusText && index >= 0 && index < kStatusSlotCount) OnStatusText(index);
}

std::string TGenericEditWindow::GetStatusText(int32_t index) const {
  auto it = statusTexts_.find(index);
  return it == statusTexts_.end() ? std::string() : it->second;
}

TRef<IMatrix> TGenericEditWindow::GetMatrix() { return Ready() ? box_->GetMatrix() : nullptr; }

TRect2D TGenericEditWindow::GetVisibleRect() { return Ready() ? box_->GetVisibleRect() : TRect2D{}; }

TRect TGenericEditWindow::GetClientRect() {
  return Ready() ? TRect{0, 0, box_->width(), box_->height()} : TRect{};
}

void TGenericEditWindow::FlushPainting() {
  if (Ready()) box_->FlushPainting();
}

void TGenericEditWindow::ScrollIntoView(const TRect2D& r) {
  if (!Ready()) return;
  const TRect2D v = box_->GetVisibleRect();
  // Per axis: a rectangle wider than the view is centred; otherwise the
  // view moves just far enough to show the side that sticks out.
  auto axis = [](float lo, float hi, float vLo, float vHi) {
    const float half = (vHi - vLo) / 2;
    if (hi - lo >= vHi - vLo) return (lo + hi) / 2;
    // With a view from 0 to 100, a range of 120 to 130 gives centre 130 - 50 = 80, so the view
    // runs from 30 to 130. A range of -20 to -10 gives -20 + 50 = 30, so it runs from -20 to 80.
    if (hi > vHi) return hi - half;
    if (lo < vLo) return lo + half;
    return (vLo + vHi) / 2;
  };
  const TPoint2D centre{axis(r.Left, r.Right, v.Left, v.Right), axis(r.Top, r.Bottom, v.Top, v.Bottom)};
  box_->SetCenter(centre);
}

void TGenericEditWindow::InvalidateDocRect(const TRect2D& r, TDrawQualitys levels) {
  if (Ready()) box_->InvalidateDocRect(r, levels);
}

void TGenericEditWindow::BeginUpdate() {
  if (Ready()) box_->BeginUpdate();
}

void TGenericEditWindow::EndUpdate() {
  if (Ready()) box_->EndUpdate();
}

void TGenericEditWindow::SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) {
  if (Ready()) box_->SetLayer(id, std::move(layer), true);
}

void TGenericEditWindow::MergeLayer(int32_t id, bool remove, bool repaint) {
  if (Ready()) box_->MergeLayer(id, remove, repaint);
}

// Gives null when the window is not ready, so the caller must test the canvas before drawing.
TCanvas* TGenericEditWindow::BeginDirectPaint() { return Ready() ? box_->BeginDirectPaint() : nullptr; }

void TGenericEditWindow::EndDirectPaint(bool repaint) {
  if (Ready()) box_->EndDirectPaint(repaint);
}

void TGenericEditWindow::SetDirectPaintRect(const TRect& r) {
  if (Ready()) box_->SetDirectPaintRect(r);
}

// ISnapManager

void TGenericEditWindow::ClearSnap() { InitSnapData(snapData_); }

// Without a handler the snap data is reset, so that a result from an earlier call does not remain.
void TGenericEditWindow::SnapRect(const TRect2D& r, TSnapEdges edges, float scale) {
  if (OnSnapRect)
    OnSnapRect(r, edges, snapData_, scale);
  else
    InitSnapData(snapData_);
}

// Shares snapData_ with SnapRect, so the result of one call replaces that of the other.
void TGenericEditWindow::SnapPoint(const TPoint2D& p, float scale) {
  if (OnSnapPoint)
    OnSnapPoint(p, snapData_, scale);
  else
    InitSnapData(snapData_);
}

}  // namespace zn
