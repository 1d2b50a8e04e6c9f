#pragma once
// The property command of the palette bar and the colour actions: a value
// for a property of the selection (or of the application) sent on the
// ordinary road of commands, so that the application applies it and makes
// the undo step. Owner 0, tool 504, the negated property id as control id.
#include <cstdint>
#include <memory>

#include "foundation/commands/user_cmd.h"
#include "foundation/data/data.h"

namespace zn {

inline constexpr int32_t kPropertyCmdToolID = 504;

// The command carrying Payload (which it takes over).
TRef<IUserCmd> MakePropertyCmd(std::unique_ptr<TData> payload);
// Hands the command of Payload to the live command submitter; nothing
// without one.
void SubmitPropertyCmd(std::unique_ptr<TData> payload);
void SubmitIntProperty(int32_t propertyID, int32_t value);
void SubmitBoolProperty(int32_t propertyID, bool value);

}  // namespace zn
