#pragma once
// The tool-control contract as the tool buttons and check boxes share it:
// their identity, action type and default value, texts and submit handler,
// the payload a click submits and the down state a shown value gives.
#include <memory>

#include "controls/core/tool_control_contract.h"
#include "foundation/commands/tool_ctrl.h"
#include "foundation/commands/tool_interface.h"

class QWidget;

namespace zn {

// The payload a button submits for its action type; Down is the state the
// button shows now (a toggle submits the state it should get).
std::unique_ptr<TData> ButtonPayload(TAutoActionType actionType, int32_t propertyID, bool down, int32_t defaultValue);

// The down state that showing Data gives a button of the action type;
// Current when the value cannot be read for it.
bool DisplayedDown(TAutoActionType actionType, const TData& data, int32_t defaultValue, bool current);

// Controls that live as long as their form: no reference counting.
class TFormOwnedInterface : public virtual IInterface {
 public:
  int32_t _AddRef() override { return 1; }
  int32_t _Release() override { return 1; }
};

// Identity, texts, action and submit handler of a tool button, with the
// contract operations that are alike for all of them.
class TToolButtonContract : public ISimulateCtrl, public IDisplayCtrl, public IToolTextCtrl, public IToolCtrl {
 public:
  int32_t ToolID = -1;
  int32_t CtrlID = -1;
  int32_t OwnerID = -1;
  int32_t PropertyID = -1;
  int32_t DefaultValue = 0;
  TAutoActionType ActionType = aaExecute;
  TCmdProc OnSubmitData;
  // Kept for the host; the buttons never raise it.
  TCmdProc OnPreviewData;

  TCtrlInfo GetCtrlInfo() override { return TCtrlInfo{OwnerID, PropertyID, ToolID, CtrlID}; }
  void SetCtrlInfo(const TCtrlInfo& info) override;
  const TToolText& GetToolText() override { return toolText_; }
  const TToolText& ToolText() const { return toolText_; }
  // Takes a copy; the caption and hint of the control follow it.
  void SetToolText(const TToolText& text);
  TShowCtrlRes DisplayCtrl(const TData* payload) override;
  void UnDisplayCtrl() override { HighlightCtrl(false); }

 protected:
  // The command of a click, handed to OnSubmitData.
  void SubmitClick();
  virtual QWidget* ControlWidget() = 0;
  virtual void ToolTextChanged() = 0;

 private:
  TToolText toolText_;
};

}  // namespace zn
