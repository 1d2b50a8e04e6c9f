/*
 * Makes controls bound to one owner's properties and carries their edits back to it. A maker sets
 * the control's identity from OwnCtrlInfo and hangs a submit procedure on it; those for numbers
 * and Booleans also note the value kind, which NumberData reads when it packs a value for display.
 * Edits arrive at SubmitOwnCmd, which picks the live road or the owner itself. Clicks on payload
 * buttons pass through SubmitClickCmd first, where the click's own value is swapped for the
 * payload.
 */
#include "framework/builder/own_controls.h"

#include <cmath>

#include "controls/core/static_check_box.h"
#include "controls/core/static_push_btn.h"
#include "controls/core/static_scroll_bar.h"
#include "controls/core/static_slider.h"
#include "controls/core/static_tool_btn.h"
#include "controls/themed/edits/gauge_spin_edit.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "foundation/commands/property_orical.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/data/data_values.h"

namespace zn {

// An empty result means that there is no number, which callers can tell apart from the number 0.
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

TOwnControls::TOwnControls(QWidget* parent, IPropQuery& owner, int32_t ownerID, int32_t toolID)
    : parent_(parent), owner_(owner), ownerID_(ownerID), toolID_(toolID) {}

// The controls belong to parent_ by Qt's ownership and are not deleted here, though their submit
// procedures are bound to this object.
TOwnControls::~TOwnControls() { UnregisterOwner(); }

void TOwnControls::RegisterOwner() {
  // Registering twice is allowed: the earlier link is cut before the new one is made, so the owner
  // is reached through one link at a time.
  if (queryLink_) queryLink_->ClearLink();
  queryLink_ = MakeRef<TPropQueryLink>(&owner_);
  if (TPropertyOrical* oracle = FindPropertyOrical()) oracle->RegisterProvider(ownerID_, queryLink_.get());
}

void TOwnControls::UnregisterOwner() {
  // The link is compared by identity, because the owner id alone does not tell whose provider
  // stands there now.
  if (TPropertyOrical* oracle = FindPropertyOrical(); oracle && queryLink_ && oracle->GetProvider(ownerID_) == queryLink_)
    oracle->UnregisterProvider(ownerID_);
  if (queryLink_) queryLink_->ClearLink();
  queryLink_.Reset();
}

TCtrlInfo TOwnControls::OwnCtrlInfo(int32_t propertyID, int32_t ctrlID) const {
  // Zero and negative control ids fall back on the property id: property 12 with -1 gives control
  // 12, with 40 it gives control 40.
  return {ownerID_, propertyID, toolID_, ctrlID > 0 ? ctrlID : propertyID};
}

TStaticCheckBox* TOwnControls::CheckControl(const QString& caption, int32_t propertyID, int32_t ctrlID) {
  auto* box = new TStaticCheckBox(TControlServices{}, parent_);
  box->setText(caption);
  // The map keeps one kind for a property, so when several controls share it, the one made last
  // decides how NumberData packs the value.
  valueKinds_[propertyID] = TValueKind::Bool;
  box->SetCtrlInfo(OwnCtrlInfo(propertyID, ctrlID));
  box->OnSubmitData = OwnSubmitProc();
  return box;
}

TStaticToolBtn* TOwnControls::ButtonControl(const QString& caption, int32_t propertyID,
                                            std::optional<int32_t> choice) {
  auto* button = new TStaticToolBtn(TControlServices{}, parent_);
  button->setText(caption);
  if (choice) {
    button->ActionType = aaSetValue;
    button->DefaultValue = *choice;
  }
  valueKinds_[propertyID] = choice ? TValueKind::Int : TValueKind::Bool;
  // The first choice button gets control id 0x40000000 and the second 0x40000001, even for the
  // same property. A toggle passes -1 and so takes its property id.
  button->SetCtrlInfo(OwnCtrlInfo(propertyID, choice ? nextChoiceCtrlID_++ : -1));
  button->OnSubmitData = OwnSubmitProc();
  return button;
}

TStaticToolBtn* TOwnControls::CommandControl(const QString& caption, int32_t propertyID, int32_t ctrlID) {
  auto* button = new TStaticToolBtn(TControlServices{}, parent_);
  button->setText(caption);
  button->ActionType = aaSetValue;
  button->DefaultValue = 0;
  button->setCheckable(false);
  valueKinds_[propertyID] = TValueKind::Int;
  button->SetCtrlInfo(OwnCtrlInfo(propertyID, ctrlID));
  button->OnSubmitData = OwnSubmitProc();
  return button;
}

TGaugeSpinEdit* TOwnControls::GaugeControl(int32_t propertyID, const char* unit, double minimum, double maximum,
                                           int32_t precision) {
  auto* field = new TGaugeSpinEdit(parent_);
  TGaugeSpinModel model;
  model.ValueUnit = unit;
  model.MinValue = minimum;
  model.MaxValue = maximum;
  model.Precision = precision;
  field->SetModel(model);
  // The field and valueKinds_ follow the same test, so that edits and displayed values agree:
  // precision 0 means whole numbers, precision 2 means floats.
  field->IntegerData = precision == 0;
  valueKinds_[propertyID] = precision == 0 ? TValueKind::Int : TValueKind::Float;
  field->SetCtrlInfo(OwnCtrlInfo(propertyID, -1));
  field->OnSubmitData = OwnSubmitProc();
  return field;
}

// Ties the button to its payload through the control id, the key by which SubmitClickCmd finds it
// again. No value kind is noted, since the payload brings a finished value. The entry stays for as
// long as this object lives.
void TOwnControls::BindCommand(TToolButtonContract& button, int32_t propertyID, TClickPayload payload) {
  const int32_t ctrlID = nextCommandCtrlID_++;
  button.SetCtrlInfo(OwnCtrlInfo(propertyID, ctrlID));
  commandClicks_[ctrlID] = {propertyID, std::move(payload)};
  button.OnSubmitData = TCmdProc::Bind<&TOwnControls::SubmitClickCmd>(this);
}

TStaticPushBtn* TOwnControls::CommandButton(const QString& caption, int32_t propertyID, TClickPayload payload) {
  auto* button = new TStaticPushBtn(TControlServices{}, parent_);
  button->setText(caption);
  BindCommand(*button, propertyID, std::move(payload));
  return button;
}

TStaticToolBtn* TOwnControls::CommandToolButton(const QString& caption, int32_t propertyID, TClickPayload payload) {
  auto* button = new TStaticToolBtn(TControlServices{}, parent_);
  button->setText(caption);
  button->setCheckable(false);
  BindCommand(*button, propertyID, std::move(payload));
  return button;
}

TSpinEditCtrl* TOwnControls::NumberControl(int32_t propertyID, double minimum, double maximum, int32_t precision) {
  auto* edit = new TSpinEditCtrl(nullptr, false, parent_);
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

TComboboxCtrl* TOwnControls::ListControl(int32_t propertyID, const QStringList& items) {
  auto* list = new TComboboxCtrl(nullptr, parent_);
  list->SetItemText(items);
  list->DoForceDropDown = false;
  valueKinds_[propertyID] = TValueKind::Int;
  list->SetCtrlInfo(OwnCtrlInfo(propertyID, -1));
  list->OnSetData = OwnSubmitProc();
  return list;
}

// No kind is noted for a text; NumberData would treat such a property as a float.
TStringEditCtrl* TOwnControls::TextControl(int32_t propertyID) {
  auto* edit = new TStringEditCtrl(parent_);
  edit->SetCtrlInfo(OwnCtrlInfo(propertyID, -1));
  edit->OnSubmitData = OwnSubmitProc();
  return edit;
}

TDynamicCtrl* TOwnControls::PickerControl(const TProperty& prop, TRef<IDynamicPainter> painter,
                                          TRef<IPropFormatter> formatter) {
  auto* picker = new TDynamicCtrl(parent_);
  picker->SetCtrlInfo(OwnCtrlInfo(prop.ID, -1));
  picker->Property = &prop;
  picker->Formatter = std::move(formatter);
  picker->SetPainter(std::move(painter));
  picker->OnSubmitData = OwnSubmitProc();
  // Comes last, when the identity, property, formatter and painter are all in place.
  picker->ConfigureButton();
  return picker;
}

TStaticSlider* TOwnControls::SliderControl(int32_t propertyID, double minimum, double maximum, bool integer,
                                           bool squareLaw, int32_t ctrlID) {
  auto* slider = new TStaticSlider(parent_);
  slider->Minimum = minimum;
  slider->Maximum = maximum;
  slider->SquareLaw = squareLaw;
  slider->IntegerData = integer;
  valueKinds_[propertyID] = integer ? TValueKind::Int : TValueKind::Float;
  slider->SetCtrlInfo(OwnCtrlInfo(propertyID, ctrlID));
  slider->OnSetData = OwnSubmitProc();
  return slider;
}

TStaticScrollBar* TOwnControls::ScrollBarControl(Qt::Orientation orientation, int32_t propertyID) {
  auto* bar = new TStaticScrollBar(orientation, parent_);
  valueKinds_[propertyID] = TValueKind::Int;
  bar->SetCtrlInfo(OwnCtrlInfo(propertyID, -1));
  bar->OnSetData = OwnSubmitProc();
  return bar;
}

// Packs a number in the kind noted when the property's control was made, or as a float when none
// was noted. Whole numbers are rounded with halves away from zero: 2.5 becomes 3 and -2.5 becomes
// -3.
std::unique_ptr<TData> TOwnControls::NumberData(int32_t propertyID, std::optional<double> value) const {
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

void TOwnControls::SubmitOwnData(std::unique_ptr<TData> value) {
  if (!value) return;
  // Copied before the call below, which moves value in the same argument list; C++ does not fix
  // the order in which arguments are evaluated.
  const int32_t id = value->ID;
  SubmitControlCmd(OwnSubmitProc(), OwnCtrlInfo(id, id), std::move(value), ctProperty);
}

void TOwnControls::SubmitClickCmd(IUserCmd* cmd, TCmdContext) {
  if (!cmd) return;
  const auto click = commandClicks_.find(cmd->GetCtrlID());
  if (click == commandClicks_.end() || !click->second.Payload) return;
  // The payload function runs code of the owner's, which may make further buttons. The iterator
  // stays valid through that, as insertions into a std::map do not disturb its other entries.
  std::unique_ptr<TData> payload = click->second.Payload();
  if (!payload) return;
  // The command keeps the button's property and control id and the click's command type, while the
  // payload may carry another property id.
  SubmitControlCmd(OwnSubmitProc(), OwnCtrlInfo(click->second.PropertyID, click->first), std::move(payload),
                   cmd->GetCmdType());
}

void TOwnControls::SubmitOwnCmd(IUserCmd* cmd, TCmdContext) {
  if (!cmd) return;
  // The submitter is looked up at each edit, so a control changes roads as soon as one is
  // installed or removed. On the direct road a command without a payload does nothing.
  if (GlobalLiveCmdSubmitter()) {
    SubmitLiveCmd(cmd);
  } else if (const TData* payload = cmd->GetPayload()) {
    owner_.SetData(payload);
  }
}

}  // namespace zn
