/*
 * Wraps a control's payload into a user command and passes it to a submit handler, and tells
 * playback where a control lies on the screen. It also keeps a count of live controls, which each
 * TLiveControl raises and lowers.
 */
#include "controls/core/tool_control_contract.h"

#include <QWidget>
#include <QWindow>

namespace zn {

TRef<IUserCmd> MakeControlCmd(const TCtrlInfo& info, std::unique_ptr<TData> payload, TCmdType cmdType) {
  return MakeRef<TUserCmd>(info.OwnerID, std::move(payload), info.ToolID, info.CtrlID, -1, 0, cmdType, kCmdAllStages,
                           kControlCmdID);
}

void SubmitControlCmd(const TCmdProc& submit, const TCtrlInfo& info, std::unique_ptr<TData> payload,
                      TCmdType cmdType) {
  if (!submit) return;
  // This reference keeps the command alive during the call; a handler that needs it longer must
  // take its own.
  TRef<IUserCmd> cmd = MakeControlCmd(info, std::move(payload), cmdType);
  submit(cmd.get(), kControlCmdContext);
}

namespace {

void SubmitToLiveSubmitter(IUserCmd* cmd, TCmdContext) { SubmitLiveCmd(cmd); }

}  // namespace

TCmdProc LiveSubmitProc() { return TCmdProc::Bind<&SubmitToLiveSubmitter>(); }

// Qt creates the window handle with the native window, so it is null before that.
bool HasWindow(const QWidget* widget) { return widget && widget->window()->windowHandle() != nullptr; }

TShowCtrlRes ShowCtrlRes(const QWidget* control) {
  TShowCtrlRes result;
  if (!control || !HasWindow(control->parentWidget())) return result;
  const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
  const TRect bounds{topLeft.x(), topLeft.y(), topLeft.x() + control->width(), topLeft.y() + control->height()};
  // Rejected only when both extents are missing; a control 0 wide and 20 high is still reported.
  if (control->width() <= 0 && control->height() <= 0) return result;
  result.Shown = true;
  result.Style = kShowStyleControl;
  // Integer halves: left 100 and width 51 give (100 + 151) / 2 = 125.
  result.Anchor = TPoint{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
  result.Bounds = bounds;
  return result;
}

std::string TLiveControls::UnfreeReport() const {
  const int32_t count = Count();
  return count == 0 ? std::string() : std::to_string(count) + " controls unfree";
}

TLiveControl::TLiveControl(TLiveControls* counter) : counter_(counter) {
  // The counter is used again in the destructor, so it must outlive this object.
  if (counter_) ++counter_->count_;
}

TLiveControl::~TLiveControl() {
  if (counter_) --counter_->count_;
}

}  // namespace zn
