#include "framework/builder/dlg_tools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "controls/core/static_check_box.h"
#include "controls/core/static_slider.h"
#include "controls/core/static_tool_btn.h"
#include "controls/core/tool_control_contract.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "foundation/commands/property_orical.h"
#include "foundation/commands/tool_interface.h"
#include "framework/builder/main_form_messages.h"
#include "framework/commands/cmd_processor.h"

namespace zn {

TToolHostServices LiveDialogHostServices() {
  TToolHostServices services;
  services.GuiFlags = [] {
    ILiveCmdSubmitter* submitter = GlobalLiveCmdSubmitter();
    return submitter ? submitter->GetFlags() : kGuiStartFlags;
  };
  return services;
}

std::optional<double> NumberOf(const TData* data) {
  if (!data) return std::nullopt;
  float number = 0;
  int32_t whole = 0;
  bool flag = false;
  if (data->GetFloat(number)) return number;
  if (data->GetInt(whole)) return whole;
  if (data->GetBool(flag)) return flag ? 1 : 0;
  return std::nullopt;
}

TModalDlgToolForm::TModalDlgToolForm(int32_t ownerID, TRef<ITool> tool, const TToolHostServices& services,
                                     QWidget* parent)
    : QDialog(parent), TToolCtrlHost(this, services), ownerID_(ownerID), tool_(std::move(tool)) {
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

void TModalDlgToolForm::RegisterPropQuery() {
  if (queryLink_) queryLink_->ClearLink();
  queryLink_ = MakeRef<TPropQueryLink>(static_cast<IPropQuery*>(this));
  if (TPropertyOrical* oracle = FindPropertyOrical()) oracle->RegisterProvider(ownerID_, queryLink_.get());
}

void TModalDlgToolForm::UnregisterPropQuery() {
  if (TPropertyOrical* oracle = FindPropertyOrical(); oracle && oracle->GetProvider(ownerID_) == queryLink_)
    oracle->UnregisterProvider(ownerID_);
  if (queryLink_) queryLink_->ClearLink();
  queryLink_.Reset();
}

void TModalDlgToolForm::BindControls() { BindTo(ownerID_, tool_ ? tool_->GetToolID() : 0, false); }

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
  SendToMainForm(kBeforeModalMsg);
  const TMainFormMessages* messages = MainFormMessages();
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
    QPoint topLeft = area.center() - QPoint(width() / 2, height() / 2);
    // A dialog larger than a small main window still opens on the screen.
    if (const QScreen* screen = mainForm ? mainForm->screen() : QGuiApplication::primaryScreen()) {
      const QRect work = screen->availableGeometry();
      topLeft.setX(std::max(work.left(), std::min(topLeft.x(), work.right() - frameGeometry().width())));
      topLeft.setY(std::max(work.top(), std::min(topLeft.y(), work.bottom() - frameGeometry().height())));
    }
    move(topLeft);
  }
  const int modalResult = exec();
  PostToMainForm(kAfterModalMsg);
  return modalResult;
}

void TModalDlgToolForm::UpdateControls() {
  TToolCtrlHost::UpdateControls();
  const bool showsValues = Services().ShowsValues();
  for (IToolCtrl* control : GetToolControls()) {
    const TCtrlInfo info = control->GetCtrlInfo();
    if (info.OwnerID != ownerID_) continue;
    if (auto* widget = dynamic_cast<QWidget*>(control)) widget->setEnabled(showsValues && GetData(info.PropertyID));
  }
}

namespace {

// Control and property ids of an unbound control of the form's own.
TCtrlInfo OwnCtrlInfo(int32_t propertyID, int32_t ctrlID) {
  return {-1, propertyID, -1, ctrlID > 0 ? ctrlID : propertyID};
}

}  // namespace

TStaticCheckBox* TModalDlgToolForm::CheckControl(const QString& caption, int32_t propertyID, int32_t ctrlID) {
  auto* box = new TStaticCheckBox(TControlServices{}, this);
  box->setText(caption);
  valueKinds_[propertyID] = TValueKind::Bool;
  box->SetCtrlInfo(OwnCtrlInfo(propertyID, ctrlID));
  box->OnSubmitData = OwnSubmitProc();
  return box;
}

TStaticToolBtn* TModalDlgToolForm::ButtonControl(const QString& caption, int32_t propertyID,
                                                 std::optional<int32_t> choice) {
  auto* button = new TStaticToolBtn(TControlServices{}, this);
  button->setText(caption);
  if (choice) {
    button->ActionType = aaSetValue;
    button->DefaultValue = *choice;
  }
  valueKinds_[propertyID] = choice ? TValueKind::Int : TValueKind::Bool;
  button->SetCtrlInfo(OwnCtrlInfo(propertyID, choice ? nextChoiceCtrlID_++ : -1));
  button->OnSubmitData = OwnSubmitProc();
  return button;
}

TSpinEditCtrl* TModalDlgToolForm::NumberControl(int32_t propertyID, double minimum, double maximum,
                                                int32_t precision) {
  auto* edit = new TSpinEditCtrl(nullptr, false, this);
  edit->SetMaxValue(maximum);
  edit->SetMinValue(minimum);
  edit->SetPrecision(precision);
  edit->IntegerData = precision == 0;
  valueKinds_[propertyID] = precision == 0 ? TValueKind::Int : TValueKind::Float;
  edit->SetTrackBarEnabled(false);
  edit->SetCtrlInfo(OwnCtrlInfo(propertyID, -1));
  edit->OnSetData = OwnSubmitProc();
  return edit;
}

TComboboxCtrl* TModalDlgToolForm::ListControl(int32_t propertyID, const QStringList& items) {
  auto* list = new TComboboxCtrl(nullptr, this);
  list->SetItemText(items);
  list->DoForceDropDown = false;
  valueKinds_[propertyID] = TValueKind::Int;
  list->SetCtrlInfo(OwnCtrlInfo(propertyID, -1));
  list->OnSetData = OwnSubmitProc();
  return list;
}

TStringEditCtrl* TModalDlgToolForm::TextControl(int32_t propertyID) {
  auto* edit = new TStringEditCtrl(this);
  edit->SetCtrlInfo(OwnCtrlInfo(propertyID, -1));
  edit->OnSubmitData = OwnSubmitProc();
  return edit;
}

TStaticSlider* TModalDlgToolForm::SliderControl(int32_t propertyID, double minimum, double maximum, bool integer,
                                                bool squareLaw, int32_t ctrlID) {
  auto* slider = new TStaticSlider(this);
  slider->Minimum = minimum;
  slider->Maximum = maximum;
  slider->SquareLaw = squareLaw;
  slider->IntegerData = integer;
  valueKinds_[propertyID] = integer ? TValueKind::Int : TValueKind::Float;
  slider->SetCtrlInfo(OwnCtrlInfo(propertyID, ctrlID));
  slider->OnSetData = OwnSubmitProc();
  return slider;
}

std::unique_ptr<TData> TModalDlgToolForm::NumberData(int32_t propertyID, std::optional<double> value) const {
  if (!value) return nullptr;
  const auto kind = valueKinds_.find(propertyID);
  switch (kind == valueKinds_.end() ? TValueKind::Float : kind->second) {
    case TValueKind::Bool:
      return std::make_unique<TDataBool>(propertyID, *value != 0);
    case TValueKind::Int:
      return std::make_unique<TDataInt>(propertyID, static_cast<int32_t>(std::lround(*value)));
    case TValueKind::Float:
      break;
  }
  return std::make_unique<TDataFloat>(propertyID, static_cast<float>(*value));
}

void TModalDlgToolForm::SubmitOwnData(std::unique_ptr<TData> value) {
  if (!value) return;
  const TCtrlInfo info{ownerID_, value->ID, tool_ ? tool_->GetToolID() : 0, value->ID};
  SubmitControlCmd(OwnSubmitProc(), info, std::move(value), ctProperty);
}

void TModalDlgToolForm::SubmitOwnCmd(IUserCmd* cmd, TCmdContext) {
  if (!cmd) return;
  if (GlobalLiveCmdSubmitter()) {
    SubmitLiveCmd(cmd);
  } else if (const TData* payload = cmd->GetPayload()) {
    SetData(payload);
  }
}

int32_t TModalDlgToolForm::HandleToolMessage(int32_t message) const { return message == kToolFormMsg ? 1 : 0; }

void TModalDlgToolForm::done(int result) {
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
  if (auto* dlgTool = dynamic_cast<IDlgTool*>(tool_.get())) dlgTool->DialogClosed(GetDlgResult());
}

TDlgTool::TDlgTool(int32_t toolID, TRef<IControlFactory> controlFactory, const std::string& caption,
                   int32_t parentID, IToolUsage* tools)
    : TGenericTool(TToolInit{toolID, parentID, 0, 0, 0, -1, caption}, tools) {
  ControlFactory = std::move(controlFactory);
}

TDlgTool::~TDlgTool() {
  if (caller_) std::exchange(caller_, nullptr)->DialogAbandoned();
}

void TDlgTool::StartDialog(std::unique_ptr<TToolData> dialog, TRef<IDlgCaller> caller) {
  ZN_ASSERT(!running_);
  ZN_ASSERT(Data == nullptr);
  ZN_ASSERT(caller_ == nullptr);
  Data = std::move(dialog);
  caller_ = std::move(caller);
  SetRunning(true);
}

void TDlgTool::DialogClosed(std::unique_ptr<TDlgResult> result) {
  ZN_ASSERT(running_);
  SetRunning(false);
  if (TRef<IDlgCaller> caller = std::exchange(caller_, nullptr)) caller->DialogDone(*result);
}

void TDlgTool::SetRunning(bool running) {
  running_ = running;
  if (!running) Data.reset();
  PostToMainForm(kToolStateMsg, ToolID);
}

void TDlgTool::UpdateState() {
  PreviousState = State;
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
  PostToMainForm(kShowToolFormMsg, ToolID, 1);
}

void TDlgTool::HideFromSlot() {
  if (!Control) return;
  FreeControl();
  PreviousState = 0;
}

}  // namespace zn
