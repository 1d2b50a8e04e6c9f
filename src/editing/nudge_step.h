#pragma once
// How far an arrow key moves the selection. The user's nudge distance, or
// 10 mm when it is zero; with nudging by zoom the step is halved or doubled
// (at most kNudgeZoomRounds times) until it spans 5 to 20 view pixels; Ctrl
// takes a tenth; Shift takes the selection's width (Left, Right) or height
// (Up, Down) instead.
#include <cstdint>

#include "geometry/vector2d.h"

namespace zn {

inline constexpr int32_t kNudgeZoomRounds = 10;
inline constexpr float kNudgeMinPixels = 5.0f;
inline constexpr float kNudgeMaxPixels = 20.0f;
inline constexpr float kNudgeHalvePixels = 10.0f;
inline constexpr double kNudgeFallbackMM = 10.0;

struct TNudgeInput {
  float Distance = 0;       // the user's setting, document units
  float FallbackStep = 0;   // 10 mm in document units
  bool ByZoom = false;
  float PixelsPerUnit = 0;  // the view's scale; 0 without a view
  uint8_t Shift = 0;        // key shift bits (1 Shift, 4 Ctrl)
  bool HasSelectionSize = false;
  float SelectionWidth = 0;
  float SelectionHeight = 0;
};

// The move of arrow key Key (37 left, 38 up, 39 right, 40 down); (0, 0) for
// other keys.
TPoint2D NudgeOffset(uint16_t key, const TNudgeInput& input);

}  // namespace zn
