/*
 * Translates between a button's down state and property data in both directions: ButtonPayload
 * makes the value a click sends, and DisplayedDown reads a shown value back into a down state. The
 * two must stay matched for each action type, or a button would show the opposite of what it
 * submitted. The contract class adds identity and texts and sends the payload on.
 */
#include "controls/core/tool_button_contract.h"

#include "foundation/data/data_values.h"

namespace zn {

std::unique_ptr<TData> ButtonPayload(TAutoActionType actionType, int32_t propertyID, bool down, int32_t defaultValue) {
  switch (actionType) {
    case aaExecute:
      return std::make_unique<TDataInt>(propertyID, -1);
    case aaToggle:
      return std::make_unique<TDataBool>(propertyID, !down);
    case aaToggleNot:
      // The property is the inverse of the down state: an up button sends false, which
      // DisplayedDown then shows as down.
      return std::make_unique<TDataBool>(propertyID, down);
    case aaSetBool:
      return std::make_unique<TDataBool>(propertyID, defaultValue != 0);
    case aaSetValue:
      return std::make_unique<TDataInt>(propertyID, defaultValue);
    case aaNone:
      break;
  }
  return std::make_unique<TData>(propertyID);
}

bool DisplayedDown(TAutoActionType actionType, const TData& data, int32_t defaultValue, bool current) {
  bool value = false;
  switch (actionType) {
    case aaNone:
    case aaExecute:
      return false;
    case aaToggle:
      return data.GetBool(value) ? value : current;
    case aaToggleNot:
      return data.GetBool(value) ? !value : current;
    case aaSetBool:
      // A compare result of 0 means equal, so the button is down exactly when the data matches its
      // default value.
      return data.CompareBool(defaultValue != 0) == 0;
    case aaSetValue:
      return data.CompareInt(defaultValue) == 0;
  }
  return current;
}

void TToolButtonContract::SetCtrlInfo(const TCtrlInfo& info) {
  OwnerID = info.OwnerID;
  PropertyID = info.PropertyID;
  ToolID = info.ToolID;
  CtrlID = info.CtrlID;
}

void TToolButtonContract::SetToolText(const TToolText& text) {
  // Stored before the notification, so that an override reading ToolText() gets the new texts.
  toolText_ = text;
  ToolTextChanged();
}

TShowCtrlRes TToolButtonContract::DisplayCtrl(const TData*) { return ShowCtrlRes(ControlWidget()); }

void TToolButtonContract::SubmitClick() {
  // Checked first so that no payload is built without a handler.
  if (!OnSubmitData) return;
  SubmitControlCmd(OnSubmitData, GetCtrlInfo(), GetPayload(), ctBtn);
}

}  // namespace zn
