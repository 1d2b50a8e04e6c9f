/*
 * Converts between RGB, channel values and the hue, level and saturation kept here. Reading goes
 * through MinChroma to THuePickerModel's parameters; SetRgb takes level and saturation from HSL
 * but the hue from THuePickerModel, so both directions share one hue scale.
 */
#include "controls/colour/rgb_colour_state.h"

#include <algorithm>
#include <cmath>

#include "controls/colour/hue_picker_model.h"

namespace zn {
namespace {

float Held(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The state of an HSV row: hue, saturation and value as 0..1.
TRgbColourState HsvState(const TChannelValues& v) {
  TRgbColourState state;
  state.Hue = WrapHue(static_cast<float>(v[0] / 360.0));
  // Level runs against value: value 75 is level 0.25.
  state.Level = Held(static_cast<float>(1.0 - v[2] / 100.0));
  state.Saturation = Held(static_cast<float>(v[1] / 100.0));
  return state;
}

}  // namespace

float WrapHue(float hue) {
  // Infinity or NaN would otherwise come out as NaN. Finite hues keep their fraction, so -0.25
  // becomes 0.75.
  if (!std::isfinite(hue)) return 0;
  return hue - std::floor(hue);
}

// Level 0.25 at saturation 1 gives d = 0.5, so minimum and chroma are both 0.5. Lower saturation
// moves the minimum towards 1 - level, the grey of that lightness: 0.75 with chroma 0 at
// saturation 0.
void TRgbColourState::MinChroma(float level, float saturation, float& minimum, float& chroma) {
  const float d = 2.0f * level;
  const float m0 = d > 1 ? 0 : 1 - d;
  const float c0 = d > 1 ? 2 - d : d;
  minimum = (c0 / 2 + m0) * (1 - saturation) + m0 * saturation;
  chroma = saturation * c0;
}

TRGBFloat TRgbColourState::Rgb() const {
  float minimum = 0, chroma = 0;
  MinChroma(Level, Saturation, minimum, chroma);
  return THuePickerModel::ParamsToRGB(chroma, minimum, Hue);
}

uint32_t TRgbColourState::Color32() const { return OpaqueColor32(Rgb()); }

void TRgbColourState::SetRgb(const TRGBFloat& c) {
  const TRGBFloat held{Held(c.R), Held(c.G), Held(c.B)};
  float hslHue = 0, s = 0, l = 0;
  RgbToHsl(held, hslHue, s, l);
  Level = 1 - l;
  Saturation = s;
  float hueWeight = 0, whiteWeight = 0;
  THuePickerModel::ColorToParams(held.R, held.G, held.B, Hue, hueWeight, whiteWeight);
  Hue = WrapHue(Hue);
}

void TRgbColourState::SetColor32(uint32_t color) { SetRgb(Color32ToRgb(color)); }

void TRgbColourState::SetFieldPoint(float hue, float level) {
  Hue = WrapHue(hue);
  Level = Held(level);
  Saturation = 1;
}

TChannelValues TRgbColourState::ChannelValues(TChannelModel model) const {
  if (model == chHSV) return {Hue * 360.0, Saturation * 100.0, (1 - Level) * 100.0, 0};
  return ChannelValuesOfRgb(model, Rgb());
}

void TRgbColourState::ApplyChannelValues(TChannelModel model, const TChannelValues& values) {
  // HSV skips RGB, where a grey would lose its hue and saturation.
  if (model == chHSV) {
    *this = HsvState(values);
    return;
  }
  SetRgb(RgbOfChannelValues(model, values));
}

uint32_t TRgbColourState::ColorAtChannelValues(TChannelModel model, const TChannelValues& values) {
  if (model == chHSV) return HsvState(values).Color32();
  return OpaqueColor32(RgbOfChannelValues(model, values));
}

}  // namespace zn
