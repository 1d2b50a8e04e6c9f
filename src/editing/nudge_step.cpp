/*
 * Turns an arrow key into a signed move along one axis; Shift is applied after Ctrl, so with both
 * held a known selection size is used undivided.
 */
#include "editing/nudge_step.h"

#include <cmath>
#include <limits>

namespace zn {
namespace {

constexpr uint16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr uint8_t kShiftBit = 1, kCtrlBit = 4;

// Zero within three units in the last place.
bool NearZero(float x) { return std::fabs(x) <= 3 * std::numeric_limits<float>::denorm_min(); }

float BaseStep(const TNudgeInput& in) {
  float step = in.Distance;
  if (NearZero(step)) step = in.FallbackStep;
  if (NearZero(step)) step = 1;
  if (in.ByZoom && in.PixelsPerUnit > 0)
    for (int32_t round = 0; round < kNudgeZoomRounds; ++round) {
      // At 1 pixel per unit a step of 100 goes to 50, 25 and 12.5 and stops there, while a step of
      // 3 doubles to 6. Halving or doubling cannot jump over the accepted range, whose ends differ
      // by a factor of 4.
      const float pixels = in.PixelsPerUnit * step;
      if (pixels >= kNudgeMinPixels && pixels <= kNudgeMaxPixels) break;
      step = pixels >= kNudgeHalvePixels ? step / 2 : step * 2;
    }
  return step;
}

}  // namespace

TPoint2D NudgeOffset(uint16_t key, const TNudgeInput& in) {
  if (key != kLeft && key != kUp && key != kRight && key != kDown) return {};
  float step = BaseStep(in);
  if (in.Shift & kCtrlBit) step /= 10;
  const bool horizontal = key == kLeft || key == kRight;
  if ((in.Shift & kShiftBit) && in.HasSelectionSize) step = horizontal ? in.SelectionWidth : in.SelectionHeight;
  const float sign = key == kLeft || key == kUp ? -1.0f : 1.0f;
  return horizontal ? TPoint2D{sign * step, 0} : TPoint2D{0, sign * step};
}

}  // namespace zn
