/*
 * Creates warp shapes from a type code or a command value and maps commands to preset numbers. An
 * unknown type gives null, an unknown command a TWarpCoon.
 */
#include "effects/warp/warp_kinds.h"

namespace zn {
namespace {

template <class T>
TRef<TWarpShape> Make() {
  return TRef<TWarpShape>(MakeRef<T>().get());
}

}  // namespace

TRef<TWarpShape> NewWarpOfType(int32_t typeID) {
  switch (typeID) {
    case kWarpCircleType: return Make<TWarpCircle>();
    case kWarpSkirtType: return Make<TWarpSkirt>();
    case kWarpFlagType: return Make<TWarpFlag>();
    case kWarpTrapType: return Make<TWarpTrap>();
    case kWarpCoonsType: return Make<TWarpCoon>();
    case kWarpWaveType: return Make<TWarpWave>();
    case kWarpPerspType: return Make<TWarpPersp>();
    default: return nullptr;
  }
}

TRef<TWarpShape> NewWarpForCommand(int32_t value) {
  switch (value) {
    case 1: return Make<TWarpCircle>();
    case 2:
    case 22:
    case 23: return Make<TWarpSkirt>();
    case 4: return Make<TWarpFlag>();
    case 5: return Make<TWarpTrap>();
    case 6: return Make<TWarpWave>();
    case 7: {
      // Command 7 is the flag of command 4 with straight pieces between its nodes.
      TRef<TWarpShape> flag = Make<TWarpFlag>();
      flag->GetParams()->SetBool(TGeoParamWarpFlag::kSmooth, false);
      return flag;
    }
    case 8: return Make<TWarpPersp>();
    default: return Make<TWarpCoon>();
  }
}

int32_t WarpCommandPreset(int32_t value) {
  // Commands 22 and 32 share preset 2 but not the shape: 22 creates a skirt, 32 falls to the
  // default. Zero means no preset.
  switch (value) {
    case 22:
    case 32: return 2;
    case 23:
    case 33: return 3;
    default: return 0;
  }
}

}  // namespace zn
