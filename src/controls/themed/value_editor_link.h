#pragma once
// What every value editor of a themed edit control shares: its identity,
// the command type its changes go out as, and the submit handler that
// carries them to the command road. An editor never sets a value itself.
#include <memory>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"

namespace zn {

struct TValueEditorLink {
  TCtrlInfo Info;
  TCmdProc Submit;
  TCmdType CmdType = ctNumEdit;

  // Hands Payload (its id set to the bound property) to Submit; nothing
  // when Submit is unassigned.
  void SubmitValue(std::unique_ptr<TData> payload) const {
    SubmitControlCmd(Submit, Info, std::move(payload), CmdType);
  }
};

// The tool-control contract as far as every value editor shares it: its
// identity is its link's, and playback shows the command's value.
class TLinkedEditor : public TFormOwnedInterface, public IToolCtrl, public ISimulateCtrl {
 public:
  TValueEditorLink Link;

  TCtrlInfo GetCtrlInfo() override { return Link.Info; }
  void SetCtrlInfo(const TCtrlInfo& info) override { Link.Info = info; }
  void SimulateCmd(IUserCmd* cmd) override {
    if (cmd && cmd->GetPayload()) DisplayData(cmd->GetPayload());
  }
};

}  // namespace zn
