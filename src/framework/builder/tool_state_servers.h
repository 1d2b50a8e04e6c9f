#pragma once
// The three tool state servers of the tool builder. Each asks the builder's
// availability answer for a tool's context item; the state it gives is:
//   simple    available, enabled while live commands are on, and the tool's
//             own hidden mark;
//   auto      for automatic tools, from the value their binding has at the
//             property oracle: enabled while live commands are on (and the
//             negative context, when the tool names one, is true), checked
//             when the value matches the tool's action;
//   fly-out   what the fly-out slot manager says of the tool.
#include <cstdint>
#include <functional>
#include <optional>

#include "framework/tools/tool_hosts.h"

namespace zn {

class TGuiFlags;
class TPropertyOrical;

// The builder's answer for an availability item.
using TAvailabilityFunc = std::function<bool(int32_t contextID)>;

class TSimpleToolStateServer : public TInterfacedObj, public IToolStateServer {
 public:
  // GuiFlags (borrowed) must outlive the server.
  TSimpleToolStateServer(TAvailabilityFunc availability, const TGuiFlags& guiFlags)
      : availability_(std::move(availability)), guiFlags_(guiFlags) {}

  // A null tool or a missing callback is an assertion failure. Context ids 0
  // and below -1 are always available; -1 and positive ones are asked.
  bool IsAvailable(ITool* tool) override;
  TToolState GetState(ITool* tool) override;

 protected:
  bool Availability(int32_t contextID) const { return availability_(contextID); }
  bool LiveCommands() const;

 private:
  TAvailabilityFunc availability_;
  const TGuiFlags& guiFlags_;
};

class TAutoToolStateServer final : public TSimpleToolStateServer {
 public:
  // Oracle (borrowed) must outlive the server.
  TAutoToolStateServer(TAvailabilityFunc availability, const TGuiFlags& guiFlags, const TPropertyOrical& oracle)
      : TSimpleToolStateServer(std::move(availability), guiFlags), oracle_(oracle) {}

  // Only available for a tool that is not automatic or whose value the
  // oracle does not know.
  TToolState GetState(ITool* tool) override;

 private:
  const TPropertyOrical& oracle_;
};

// The fly-out slot manager's state of a tool, starting from the simple
// state; nullopt while there is no fly-out slot manager.
using TFlyoutStateFunc = std::function<std::optional<TToolState>(TToolState state, ITool* tool)>;

class TFlyoutToolStateServer final : public TSimpleToolStateServer {
 public:
  TFlyoutToolStateServer(TAvailabilityFunc availability, const TGuiFlags& guiFlags, TFlyoutStateFunc flyoutState)
      : TSimpleToolStateServer(std::move(availability), guiFlags), flyoutState_(std::move(flyoutState)) {}

  // Available and enabled while there is no fly-out slot manager.
  TToolState GetState(ITool* tool) override;

 private:
  TFlyoutStateFunc flyoutState_;
};

}  // namespace zn
