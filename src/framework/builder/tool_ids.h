#pragma once
// The fixed numbers of the tool builder: the root tools it makes (and the
// fly-out root the GUI definition must register), the slot ids its slot
// managers are registered under, and availability ids.
#include <cstdint>

namespace zn {

inline constexpr int32_t kMainMenuToolID = 10040;
inline constexpr int32_t kPopupMenuToolID = 10070;
inline constexpr int32_t kToolBarRootToolID = 10030;
inline constexpr int32_t kFlyoutRootToolID = 10020;
inline constexpr int32_t kOnScreenToolID = 510;

inline constexpr int32_t kFlyoutSlotID = 1;
inline constexpr int32_t kToolBarSlotID = 2;
inline constexpr int32_t kMainMenuSlot = 3;
inline constexpr int32_t kPopupMenuSlot = 4;
inline constexpr int32_t kStackerSlot = 7;
inline constexpr int32_t kOnScreenSlot = 8;

// Availability ids up to this are tool-state questions for the tool
// manager; larger ones are items of the context engine.
inline constexpr int32_t kLastToolStateContext = 65536;

}  // namespace zn
