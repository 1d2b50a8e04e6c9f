/*
 * Wraps a property value in a user command and submits it; the int and bool helpers only build the
 * data object and then take the same path.
 */
#include "controls/palette/property_cmd.h"

#include "foundation/commands/tool_interface.h"
#include "foundation/data/data_values.h"

namespace zn {

TRef<IUserCmd> MakePropertyCmd(std::unique_ptr<TData> payload) {
  // Read before the payload is moved into the command. Property 10 gives control id -10, a null
  // payload 0.
  const int32_t ctrlID = payload ? -payload->ID : 0;
  return MakeRef<TUserCmd>(0, std::move(payload), kPropertyCmdToolID, ctrlID, -1, 0, ctDynList, kCmdAllStages,
                           kControlCmdID);
}

void SubmitPropertyCmd(std::unique_ptr<TData> payload) {
  const TRef<IUserCmd> cmd = MakePropertyCmd(std::move(payload));
  SubmitLiveCmd(cmd.get());
}

void SubmitIntProperty(int32_t propertyID, int32_t value) {
  SubmitPropertyCmd(std::make_unique<TDataInt>(propertyID, value));
}

void SubmitBoolProperty(int32_t propertyID, bool value) {
  SubmitPropertyCmd(std::make_unique<TDataBool>(propertyID, value));
}

}  // namespace zn
