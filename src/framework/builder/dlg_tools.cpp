/*
 * Runs tool dialogs from both ends: a form that hosts the controls and a tool that tracks whether
 * a caller has the dialog running. StartDialog stores the data and the caller and marks the tool
 * running; UpdateState then makes it available, and ShowInSlot creates the control and posts the
 * request to show it. When the form closes, done schedules ReportClosed, which passes the result
 * to DialogClosed and from there to the caller. State changes are announced to the main form
 * through messages_, which may be null.
 */
#include "framework/builder/dlg_tools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "controls/core/tool_control_contract.h"
#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "foundation/commands/tool_interface.h"
#include "framework/builder/main_form_messages.h"
#include "framework/commands/cmd_processor.h"

namespace zn {

TToolHostServices LiveDialogHostServices() {
  TToolHostServices services;
  services.GuiFlags = [] {
    // Looked up on every call instead of being captured, so an open dialog follows a submitter
    // that appears or goes later.
    ILiveCmdSubmitter* submitter = GlobalLiveCmdSubmitter();
    return submitter ? submitter->GetFlags() : kGuiStartFlags;
  };
  return services;
}

TModalDlgToolForm::TModalDlgToolForm(int32_t ownerID, TRef<ITool> tool, const TToolHostServices& services,
                                     QWidget* parent)
    : QDialog(parent),
      TToolCtrlHost(this, services),
      TOwnControls(this, *this, ownerID, tool ? tool->GetToolID() : 0),
      tool_(std::move(tool)) {
  RegisterPropQuery();
}

TModalDlgToolForm::~TModalDlgToolForm() {
  UnregisterPropQuery();
}

void TModalDlgToolForm::Start(const std::any& param) {
  BindControls();
  SetupCustomEditors();
  InitDialog(param);
}

void TModalDlgToolForm::RegisterPropQuery() { RegisterOwner(); }

void TModalDlgToolForm::UnregisterPropQuery() { UnregisterOwner(); }

void TModalDlgToolForm::BindControls() { BindTo(OwnerID(), tool_ ? tool_->GetToolID() : 0, false); }

bool TModalDlgToolForm::GetCtrlRect(int32_t ctrlID, TRect& rect) {
  return ctrlID <= 0 || CtrlRect(ctrlID, rect, true);
}

std::unique_ptr<TDlgResult> TModalDlgToolForm::GetDlgResult() {
  auto dlgResult = std::make_unique<TDlgResult>();
  dlgResult->ModalResult = QDialog::result();
  return dlgResult;
}

void TModalDlgToolForm::RefreshIfShowing() {
  if (isVisible()) UpdateControls();
}

int TModalDlgToolForm::ShowModal() {
  TMainFormMessages* messages = TMainFormMessages::Of(parentWidget());
  if (messages) messages->Send(kBeforeModalMsg);
  QWidget* mainForm = messages ? messages->MainForm() : nullptr;
  QRect area;
  if (mainForm) {
    area = mainForm->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  // A form that was never given a size takes its layout's before it is
  // centred; otherwise its default size would put it off centre.
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  if (area.isValid()) {
    // For an area of 1000 by 800 at the origin, the centre is (499, 399), so a 400 by 300 form
    // goes to (299, 249).
    QPoint topLeft = area.center() - QPoint(width() / 2, height() / 2);
    // A dialog larger than a small main window still opens on the screen.
    if (const QScreen* screen = mainForm ? mainForm->screen() : QGuiApplication::primaryScreen()) {
      const QRect work = screen->availableGeometry();
      // The lower bound is applied last, so a dialog wider than the screen keeps its left edge
      // visible. With a work area from 0 to 1919 and a frame 500 wide, a wanted x of 1600 becomes
      // 1419.
      topLeft.setX(std::max(work.left(), std::min(topLeft.x(), work.right() - frameGeometry().width())));
      topLeft.setY(std::max(work.top(), std::min(topLeft.y(), work.bottom() - frameGeometry().height())));
    }
    move(topLeft);
  }
  const int modalResult = exec();
  // Found again: the main form may have gone while the dialog ran.
  if (TMainFormMessages* after = TMainFormMessages::Of(parentWidget())) after->Post(kAfterModalMsg);
  return modalResult;
}

void TModalDlgToolForm::UpdateControls() {
  TToolCtrlHost::UpdateControls();
  const bool showsValues = Services().ShowsValues();
  for (IToolCtrl* control : GetToolControls()) {
    const TCtrlInfo info = control->GetCtrlInfo();
    // Controls bound to other owners keep the enabled state they have, since this form does not
    // answer for their properties.
    if (info.OwnerID != OwnerID()) continue;
    if (auto* widget = dynamic_cast<QWidget*>(control)) widget->setEnabled(showsValues && GetData(info.PropertyID));
  }
}

int32_t TModalDlgToolForm::HandleToolMessage(int32_t message) const { return message == kToolFormMsg ? 1 : 0; }

void TModalDlgToolForm::done(int result) {
  // A form that is not visible may finish whatever the flags say. For a visible one, missing
  // GuiFlags count as 0, which refuses the close.
  if (isVisible()) {
    const uint8_t flags = Services().GuiFlags ? Services().GuiFlags() : 0;
    if ((flags & kCmdFlagPlayback) || !(flags & kCmdFlagExecute)) return;
  }
  QDialog::done(result);
  // The close notice runs from the event loop, after the modal loop ended;
  // it is dropped when the form is freed first.
  QTimer::singleShot(0, this, [this] { ReportClosed(); });
}

void TModalDlgToolForm::ReportClosed() {
  // Does nothing when there is no tool or when the tool is not a dialog tool. GetDlgResult is
  // virtual, so a derived form can supply its own result.
  if (auto* dlgTool = dynamic_cast<IDlgTool*>(tool_.get())) dlgTool->DialogClosed(GetDlgResult());
}

TDlgTool::TDlgTool(int32_t toolID, TRef<IControlFactory> controlFactory, const std::string& caption,
                   int32_t parentID, IToolUsage* tools, TMainFormMessages* messages)
    : TGenericTool(TToolInit{toolID, parentID, 0, 0, 0, -1, caption}, tools), messages_(messages) {
  ControlFactory = std::move(controlFactory);
}

TDlgTool::~TDlgTool() {
  // A caller still held here never got a result. It is taken out of caller_ before the call, so it
  // is told once.
  if (caller_) std::exchange(caller_, nullptr)->DialogAbandoned();
}

void TDlgTool::StartDialog(std::unique_ptr<TToolData> dialog, TRef<IDlgCaller> caller) {
  ZN_ASSERT(!running_);
  ZN_ASSERT(Data == nullptr);
  ZN_ASSERT(caller_ == nullptr);
  Data = std::move(dialog);
  caller_ = std::move(caller);
  // Comes last, so the data and the caller are in place when the state message is posted.
  SetRunning(true);
}

void TDlgTool::DialogClosed(std::unique_ptr<TDlgResult> result) {
  ZN_ASSERT(running_);
  SetRunning(false);
  // The tool is idle again before the caller hears: running_ is false, Data is reset and caller_
  // is emptied by the exchange. All three assertions in StartDialog therefore hold if the caller
  // starts the tool again from DialogDone.
  if (TRef<IDlgCaller> caller = std::exchange(caller_, nullptr)) caller->DialogDone(*result);
}

void TDlgTool::SetRunning(bool running) {
  running_ = running;
  if (!running) Data.reset();
  if (messages_) messages_->Post(kToolStateMsg, ToolID);
}

void TDlgTool::UpdateState() {
  PreviousState = State;
  // Going idle clears only the available bit and leaves the other state bits as they were.
  State = running_ ? (kToolAvailable | kToolEnabled) : (State & ~kToolAvailable);
}

void TDlgTool::PublishState() {
  if (!Control) return;
  if ((State & kToolAvailable) && ControlFactory) ControlFactory->UpdateControl(this);
  PreviousState = State;
}

void TDlgTool::ShowInSlot() {
  CreateControl();
  if (!Control) return;
  PreviousState = State;
  if (messages_) messages_->Post(kShowToolFormMsg, ToolID, 1);
}

void TDlgTool::HideFromSlot() {
  if (!Control) return;
  FreeControl();
  // With 0 here, a later state that has any bit set counts as different from the previous one.
  PreviousState = 0;
}

}  // namespace zn
