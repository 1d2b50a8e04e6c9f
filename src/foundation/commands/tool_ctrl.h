#pragma once
// The contract between the tool framework and its controls: a control's
// identity (TCtrlInfo), showing values (IToolCtrl), showing where it is and
// being highlighted during command playback (IDisplayCtrl), playing a
// command (ISimulateCtrl), and its texts (TToolText).
//
// Controls live as long as the form that owns them, so they implement these
// interfaces without counting references.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/commands/tool_interface.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data.h"
#include "foundation/release_obj.h"

namespace zn {

// A control's identity. -1 in OwnerID or ToolID: take the host's.
struct TCtrlInfo {
  int32_t OwnerID = 0;
  int32_t PropertyID = 0;
  int32_t ToolID = 0;
  int32_t CtrlID = 0;
};

class IToolCtrl : public virtual IInterface {
 public:
  virtual TCtrlInfo GetCtrlInfo() = 0;
  virtual void SetCtrlInfo(const TCtrlInfo& info) = 0;
  // A new value object owned by the caller, or null.
  virtual std::unique_ptr<TData> GetPayload() = 0;
  // Shows Data (borrowed); null disables the control.
  virtual void DisplayData(const TData* data) = 0;
};

class IDisplayCtrl : public virtual IInterface {
 public:
  // Where the control would show Payload (borrowed); zeroed when it cannot.
  virtual TShowCtrlRes DisplayCtrl(const TData* payload) = 0;
  virtual void UnDisplayCtrl() = 0;
  virtual void HighlightCtrl(bool isHighlighted) = 0;
};

class ISimulateCtrl : public virtual IInterface {
 public:
  // Plays Cmd visibly on the control; the caller executes the command.
  virtual void SimulateCmd(IUserCmd* cmd) = 0;
};

// The texts of a tool or control.
struct TToolText {
  std::string Name;
  std::string Caption;
  std::string Hint;
  std::string FullHint;
  std::string FullCmdDesc;
  friend bool operator==(const TToolText&, const TToolText&) = default;
};

}  // namespace zn
