#pragma once
// Parameter block: the editable parameters of one object as a flat array of
// 32-bit slots under a numeric type ID.
#include <cstdint>
#include <vector>

namespace zn {

// Each slot holds a signed integer, the bit pattern of a single, or a Boolean
// in its low byte.
using TParamStream = std::vector<int32_t>;

class TParamObj {
 public:
  TParamObj(int32_t typeID, int32_t count) : TypeID(typeID), Slots(count, 0) {}
  virtual ~TParamObj() = default;

  int32_t GetCount() const { return static_cast<int32_t>(Slots.size()); }

  int32_t TypeID;
  // Bit i set when slot i (modulo 32) was changed by a setter.
  uint32_t ChangeMask = 0;
  TParamStream Slots;
};

}  // namespace zn
