#pragma once
// TDemoCtrl: the control descriptor. A non-visual object placed on a form
// or frame that answers the tool-control contract through its events, so
// that command playback can find, point at, highlight and play an area that
// is not itself a tool control. Unassigned events do nothing; an unassigned
// OnDisplayCtrl answers "not shown", an unassigned OnGetData no payload.
#include <QObject>
#include <functional>
#include <memory>

#include "controls/core/tool_button_contract.h"

namespace zn {

class TDemoCtrl : public QObject,
                  public TFormOwnedInterface,
                  public ISimulateCtrl,
                  public IDisplayCtrl,
                  public IToolTextCtrl,
                  public IToolCtrl {
 public:
  explicit TDemoCtrl(QObject* owner = nullptr) : QObject(owner) {}

  int32_t ToolID = -1;
  int32_t CtrlID = -1;
  int32_t OwnerID = -1;
  int32_t PropertyID = -1;
  TToolText ToolText;

  std::function<TShowCtrlRes(const TData* payload)> OnDisplayCtrl;
  std::function<void(TDemoCtrl* sender)> OnUnDisplayCtrl;
  std::function<void(bool isHighlighted)> OnHighlightCtrl;
  std::function<void(IUserCmd* cmd)> OnSimulateCmd;
  std::function<std::unique_ptr<TData>()> OnGetData;
  std::function<void(const TData* newData)> OnSetData;

  TCtrlInfo GetCtrlInfo() override { return TCtrlInfo{OwnerID, PropertyID, ToolID, CtrlID}; }
  void SetCtrlInfo(const TCtrlInfo& info) override;
  std::unique_ptr<TData> GetPayload() override { return OnGetData ? OnGetData() : nullptr; }
  void DisplayData(const TData* data) override {
    if (OnSetData) OnSetData(data);
  }
  void SimulateCmd(IUserCmd* cmd) override {
    if (OnSimulateCmd) OnSimulateCmd(cmd);
  }
  TShowCtrlRes DisplayCtrl(const TData* payload) override {
    return OnDisplayCtrl ? OnDisplayCtrl(payload) : TShowCtrlRes{};
  }
  void UnDisplayCtrl() override {
    if (OnUnDisplayCtrl) OnUnDisplayCtrl(this);
  }
  void HighlightCtrl(bool isHighlighted) override {
    if (OnHighlightCtrl) OnHighlightCtrl(isHighlighted);
  }
  const TToolText& GetToolText() override { return ToolText; }
};

}  // namespace zn
