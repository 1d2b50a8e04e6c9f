/*
 * Builds a command from its parts and takes over the payload; the auxiliary values are not
 * parameters and start from the class's initial constants.
 */
#include "foundation/commands/user_cmd.h"

#include <utility>

namespace zn {

TUserCmd::TUserCmd(int32_t ownerID, std::unique_ptr<TData> payload, int32_t toolID, int32_t ctrlID, int32_t index,
                   int32_t value, TCmdType cmdType, uint8_t flags, uint16_t cmdID)
    : ownerID_(ownerID),
      payload_(std::move(payload)),
      toolID_(toolID),
      ctrlID_(ctrlID),
      index_(index),
      value_(value),
      cmdType_(cmdType),
      flags_(flags),
      cmdID_(cmdID) {}

}  // namespace zn
