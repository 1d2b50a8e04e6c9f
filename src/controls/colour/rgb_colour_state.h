#pragma once
// The colour of the RGB colour dialog: hue (on the smooth hue scale, wraps
// around), level (0 white, 0.5 the pure hue, 1 black: one minus the HSL
// lightness) and HSL saturation, with its channel values in the dialog's
// five models RGB, HSV, CMY, CMYK and L*a*b*. HSV here reads the hue, the
// saturation and the lightness (as "Value") of this state.
#include <cstdint>

#include "controls/colour/channel_models.h"

namespace zn {

class TRgbColourState {
 public:
  float Hue = 0.5f;
  float Level = 0.5f;
  float Saturation = 1.0f;

  // The darkest channel and the amount of pure hue of a level and saturation.
  static void MinChroma(float level, float saturation, float& minimum, float& chroma);
  TRGBFloat Rgb() const;
  // Opaque ARGB.
  uint32_t Color32() const;

  // The state of the low 24 bits of Color.
  void SetColor32(uint32_t color);
  void SetRgb(const TRGBFloat& c);
  // A point of the hue and brightness field: full saturation.
  void SetFieldPoint(float hue, float level);

  // Model: RGB, HSV, CMY, CMYK or LAB; channel 3 is 0 outside CMYK.
  TChannelValues ChannelValues(TChannelModel model) const;
  // The state from channel values: hue wraps, everything else is held.
  void ApplyChannelValues(TChannelModel model, const TChannelValues& values);
  // The colour ApplyChannelValues would make, leaving the state alone.
  static uint32_t ColorAtChannelValues(TChannelModel model, const TChannelValues& values);
};

// Hue brought into 0..1 (1 is 0).
float WrapHue(float hue);

}  // namespace zn
