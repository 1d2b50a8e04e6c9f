/*
 * Shifts points by a sine wave that runs along one axis and moves them along the other, with the
 * vertical flag choosing which. Length and amplitude are block slots in box units, and the handles
 * sit on the wave itself, so a drag can read a slot straight from one pointer coordinate. Mapping,
 * handles, drags and overlay must agree on the axis, and so each reads the same flag.
 */
#include <cmath>
#include <numbers>

#include "effects/warp/warp_kinds.h"

namespace zn {
namespace {

using WaveParams = TGeoParamWarpWave;
// Shorter wavelengths count as this one.
constexpr float kMinWaveLength = 10;

}  // namespace

TPoint2D TWarpWave::Map(const WaveParams& b, const TPoint2D& p) {
  const float length = std::max(b.GetFloat(WaveParams::kLength), kMinWaveLength), amplitude = b.GetFloat(WaveParams::kAmplitude);
  const bool vertical = b.GetBool(WaveParams::kVertical);
  // With length 100 and amplitude 20, a point at 25 along the wave has a quarter turn of phase and
  // moves by 20, one at 50 does not move. Nothing is clamped, so the wave continues outside the
  // box.
  const float phase = 2 * std::numbers::pi_v<float> * (vertical ? p.Y : p.X) / length;
  const float shift = amplitude * std::sin(phase);
  return vertical ? TPoint2D{p.X + shift, p.Y} : TPoint2D{p.X, p.Y + shift};
}

void TWarpWave::FitTo(const TRect2D& r) { FitFrame(Typed(), {0, 0, kWarpBoxSize, kWarpBoxSize}, r); }

bool TWarpWave::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const auto& b = static_cast<const WaveParams&>(block);
  const float length = b.GetFloat(WaveParams::kLength);
  const bool vertical = b.GetBool(WaveParams::kVertical);
  const auto along = [vertical](float t) { return vertical ? TPoint2D{0, t} : TPoint2D{t, 0}; };
  const std::string caption = "Node " + std::to_string(index);
  switch (index) {
    case 1: info = {Map(b, {100, 100}), THandleMark::Cross, 3, caption}; break;
    case 2: info = {Map(b, along(length)), THandleMark::Square, 2, caption}; break;
    // A quarter wavelength in, the sine is 1, so this handle stands off the axis by exactly the
    // amplitude. Handle 2, a full wavelength in, is back on the axis.
    case 3: info = {Map(b, along(length / 4)), THandleMark::Square, 2, caption}; break;
    default: return false;
  }
  return true;
}

// The coordinate along the wave sets the length, the one across it the amplitude. A negative
// amplitude is kept and turns crests into troughs.
void TWarpWave::DragLocal(int32_t index, const TPoint2D& /*local*/, const TMouseData& mouse) {
  const TPoint2D q = PointerInFrame(mouse);
  const bool vertical = Typed().GetBool(WaveParams::kVertical);
  if (index == 2)
    EditBlock()->SetFloat(WaveParams::kLength, std::max(vertical ? q.Y : q.X, kMinWaveLength));
  else if (index == 3)
    EditBlock()->SetFloat(WaveParams::kAmplitude, vertical ? q.X : q.Y);
}

void TWarpWave::DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const {
  const auto& b = static_cast<const WaveParams&>(block);
  const bool vertical = b.GetBool(WaveParams::kVertical);
  // A box point given along and across the waves.
  const auto at = [vertical](float along, float across) {
    return vertical ? TPoint2D{across, along} : TPoint2D{along, across};
  };
  const auto map = [&](const TPoint2D& p) { return Map(b, p); };
  // These four lines run along the wave at 0, 66.7, 133.3 and 200 and bend with it, so they are
  // traced through the mapping.
  for (int32_t i = 0; i <= 3; ++i) {
    const bool outer = i == 0 || i == 3;
    pen.SetLinePen(outer, outer ? kWarpActiveLine : kWarpInactiveLine);
    const float across = kWarpBoxSize * static_cast<float>(i) / 3;
    pen.MappedLine(map, at(0, across), at(kWarpBoxSize, across), 40);
  }
  for (int32_t i = 0; i <= 10; ++i) {
    const bool outer = i == 0 || i == 10;
    pen.SetLinePen(outer, outer ? kWarpActiveLine : kWarpInactiveLine);
    // All points of a line across the wave share one phase and so one shift; the line slides along
    // itself and its two ends suffice.
    pen.Line(Map(b, at(20.0f * i, 0)), Map(b, at(20.0f * i, kWarpBoxSize)));
  }
  DrawNodes(pen, block, active, {1, 2, 3});
}

}  // namespace zn
