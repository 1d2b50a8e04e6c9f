/*
 * Turns drags in a view's edge band into pan commands. InPanZone gates both the press and the
 * hover feedback; after MouseDown accepts a press, HandleMouse measures events against DragStart
 * and passes a new centre to SubmitPan, which hands it to the view box's callback. Drag positions
 * are in document units, while the band is tested in pixels.
 */
#include "drawing/mouse_clients/window_zoom.h"

#include <cmath>
#include <cstdlib>

#include "drawing/mouse_clients/pan_data.h"
#include "drawing/overlay/canvas_ex.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data_values.h"

namespace zn {

TPanSettings& PanSettings() {
  static TPanSettings settings;
  return settings;
}

bool TWindowZoom::InPanZone(const TMouseData& mouse) {
  if (!View) return false;
  if (PanSettings().PanEverywhere) return true;
  const TPoint p = View->GetMatrix()->TransformXYRounded(mouse.X, mouse.Y);
  const TRect r = View->GetClientRect();
  // With Left 0 and Right 800, X alone pans from 16 to 31 and from 785 to 815; columns 1 to 15
  // would pass the next test too, but are refused here.
  if (p.X < kPanBandWidth || p.Y < kPanBandWidth) return false;
  return std::abs(p.X - (r.Left + kPanBandWidth)) < kPanBandWidth || std::abs(p.X - r.Right) < kPanBandWidth ||
         std::abs(p.Y - (r.Top + kPanBandWidth)) < kPanBandWidth || std::abs(p.Y - r.Bottom) < kPanBandWidth;
}

// Needs View; GetFocusInfo gets here only once InPanZone is true, which requires one.
std::unique_ptr<TVectorLayer> TWindowZoom::MakePanFrameLayer() {
  const TRect r = View->GetClientRect();
  auto layer = std::make_unique<TVectorLayer>(kPanFrameLayerID, kLayerOnScreen, clock_);
  layer->Scrolls = false;
  TCanvas& canvas = layer->BeginPaint(r);
  SetNotXorPenStyle(canvas, clNavy, true);
  canvas.Rectangle(r.Left + 2 * kPanBandWidth, r.Top + 2 * kPanBandWidth, r.Right - kPanBandWidth,
                   r.Bottom - kPanBandWidth);
  layer->EndPaint();
  layer->StartFade(kPanFrameDelayMs, 0, 1, 1, false);
  return layer;
}

bool TWindowZoom::MouseDown(const TMouseData& mouse) {
  if (!Host || !InPanZone(mouse)) return false;
  DragStart = mouse;
  return true;
}

void TWindowZoom::HandleMouse(const TMouseData& mouse) {
  if (!(mouse.Shift & ShiftBit(ssLeft)) || mouse.Event == meMouseUp) {
    // Comes before the early returns, so the drag ends even when the view box is missing or
    // disabled.
    if (Host) Host->SetCapture(nullptr);
  }
  if (!ViewBox || !View || !ViewBox->isEnabled()) return;
  const TPoint2D move{mouse.X - DragStart.X, mouse.Y - DragStart.Y};
  const TPoint2D center = ViewBox->GetCenter();
  // Grabbed at X 100 with the pointer at 120, a centre of 500 becomes 480; once the view has
  // moved, the pointer reads 100 again.
  const TPoint2D newCenter{center.X - move.X, center.Y - move.Y};
  if (std::hypot(move.X, move.Y) < kPanStepPixels * View->GetMatrix()->GetInvScale()) return;
  // The view moves under the pointer, so the grabbed point stays where it is.
  const TMouseData grabbed = DragStart;
  DragStart = mouse;
  DragStart.X = grabbed.X;
  DragStart.Y = grabbed.Y;
  SubmitPan(newCenter, mouse);
}

void TWindowZoom::SubmitPan(const TPoint2D& center, const TMouseData& mouse) {
  if (!ViewBox->OnSubmitData) return;
  TPanData pan;
  pan.CenterX = center.X;
  pan.CenterY = center.Y;
  pan.PointerX = mouse.X;
  pan.PointerY = mouse.Y;
  pan.Shift = CurrentShiftState();
  const TRef<TUserCmd> cmd =
      MakeRef<TUserCmd>(ViewBox->OwnerID, std::make_unique<TDataBinaryString>(kPanDataID, EncodePanData(pan)),
                        ViewBox->ToolID, ViewBox->CtrlID, -1, 0, ctMouseScroll, kCmdAllStages, kMouseCmdID);
  ViewBox->OnSubmitData(cmd.get(), kViewBoxCmdContext);
}

std::unique_ptr<TFocusInfo> TWindowZoom::GetFocusInfo(const TMouseData& mouse) {
  if (!InPanZone(mouse)) return nullptr;
  auto info = std::make_unique<TFocusInfo>();
  if (PanSettings().PanCursor != 0) info->Cursor = static_cast<int16_t>(PanSettings().PanCursor);
  info->Hint = "Pan";
  info->Layer = MakePanFrameLayer();
  return info;
}

}  // namespace zn
