/*
 * Gives the view box a control's identity, a command output and a highlight. The three input
 * handlers funnel into Submit, which wraps the mouse record and the current IDs in a command for
 * OnSubmitData. The display calls share one highlight flag, which Paint reads after the base class
 * has drawn, so the frame lies over the view's pixels.
 */
#include "drawing/view/view_box_ex.h"

#include <QPainter>

#include "drawing/overlay/canvas.h"
#include "foundation/data/data_mouse.h"

namespace zn {

TViewBoxEx::TViewBoxEx(TBackgroundPainter& painter, QWidget* parent, const IPerfCounter& clock, IDebugOutput& output)
    : TViewBox(painter, parent, clock), output_(output) {}

TCtrlInfo TViewBoxEx::GetCtrlInfo() { return {OwnerID, PropertyID, ToolID, CtrlID}; }

void TViewBoxEx::SetCtrlInfo(const TCtrlInfo& info) {
  OwnerID = info.OwnerID;
  PropertyID = info.PropertyID;
  ToolID = info.ToolID;
  CtrlID = info.CtrlID;
}

TShowCtrlRes TViewBoxEx::DisplayCtrl(const TData* payload) {
  output_.WriteLine("ctrlDisplay pb");
  TShowCtrlRes result;
  if (!parentWidget()) return result;
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const TRect bounds{origin.x(), origin.y(), origin.x() + width(), origin.y() + height()};
  if (IsIntRectEmpty(bounds)) return result;
  result.Shown = true;
  result.Style = kViewBoxShowStyle;
  // The centre is the fallback anchor: a box from x 100 to 150 gives 125.
  result.Anchor = {(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
  result.Bounds = bounds;
  if (const auto* mouse = dynamic_cast<const TDataMouse*>(payload); mouse && mouse->Mouse.Event == meMousePoint) {
    // The matrix takes the document point to client pixels, and the origin then moves it to the
    // screen: pixel (30, 20) in a box at (100, 200) gives (130, 220).
    const TPoint p = GetMatrix()->TransformXYRounded(mouse->Mouse.X, mouse->Mouse.Y);
    result.Anchor = {p.X + origin.x(), p.Y + origin.y()};
    result.Anchor2 = result.Anchor;
  }
  return result;
}

void TViewBoxEx::UnDisplayCtrl() {
  output_.WriteLine("ctrl-UnDisplay pb");
  SetHighlighted(false);
}

void TViewBoxEx::HighlightCtrl(bool isHighlighted) {
  output_.WriteLine("ctrl- HL pb");
  SetHighlighted(isHighlighted);
}

void TViewBoxEx::SetHighlighted(bool value) {
  if (value == highlighted_) return;
  highlighted_ = value;
  const int32_t w = width(), h = height(), s = kHighlightStripWidth;
  // Going through ScreenChanged marks the strips as changed, so the existing pixels are shown
  // again, with or without the frame, and the window paints nothing afresh.
  for (const TRect& strip : {TRect{0, 0, w, s}, TRect{0, 0, s, h}, TRect{w - s, 0, w, h}, TRect{0, h - s, w, h}})
    ScreenChanged(strip);
}

void TViewBoxEx::Paint(QPainter& painter, const TRect& clip) {
  TViewBox::Paint(painter, clip);
  if (!highlighted_) return;
  // The frame follows the whole client area, not Clip; otherwise a partial repaint would draw
  // edges inside the view.
  const TRect client{0, 0, width(), height()};
  TCanvas canvas(painter, client);
  canvas.Pen.Color = kHighlightFrameColor;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(client);
  canvas.Rectangle(client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1);
}

void TViewBoxEx::Submit(const TMouseData& data, TCmdType cmdType, uint8_t flags) {
  if (!OnSubmitData) return;
  // This reference ends with the call, so a handler that keeps the command must take its own.
  const TRef<TUserCmd> cmd = MakeRef<TUserCmd>(OwnerID, std::make_unique<TDataMouse>(PropertyID, data), ToolID, CtrlID,
                                               -1, 0, cmdType, flags, kMouseCmdID);
  OnSubmitData(cmd.get(), kViewBoxCmdContext);
}

void TViewBoxEx::MouseDownInput(const TMouseData& data, void*) { Submit(data, ctMouseDown, kCmdAllStages); }

void TViewBoxEx::MouseMoveInput(const TMouseData& data, void*) { Submit(data, ctMouseMove, kCmdStageExecute); }

void TViewBoxEx::MouseUpInput(const TMouseData& data, void*) { Submit(data, ctMouseUp, kCmdAllStages); }

}  // namespace zn
