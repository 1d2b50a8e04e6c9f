#pragma once
// Colour adjustment of a bitmap: temperature, saturation, brightness and
// gamma, and six colour correction bands that move the hues near red,
// yellow, green, cyan, blue and magenta. The adjustment is sampled on a
// 17 x 17 x 17 colour grid in HSL space and applied through one colour
// lookup table; each pixel keeps its alpha.
#include <array>
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// Every value is signed: -1 to 1, 0 neutral.
struct TImageAdjustments {
  float Temperature = 0;
  float Saturation = 0;
  float Brightness = 0;
  float Gamma = 0;
  // Red, yellow, green, cyan, blue, magenta.
  std::array<float, 6> Bands{};
  // Hues between the bands move linearly instead of along a smooth curve.
  bool LinearHues = false;

  bool IsNeutral() const;
  // The four image adjustments back to neutral; the bands stay.
  void ResetImage();
  void ResetBands() { Bands.fill(0); }
  // Neutral temperature, brightness and gamma and no saturation at all.
  void SetGrayscale();
};

// The band table: entries for bands -1 to 7, entry k + 1 holding band k.
using THueBands = std::array<float, 9>;
THueBands BuildHueBands(const std::array<float, 6>& bands);
// Hue X (one turn is 1) moved through the bands; neutral bands give X back
// (wrapped into 0..1).
float RemapHue(float x, const THueBands& bands, bool linear);

// The adjusted colours of the 17-level grid (BuildFilterGrid's layout, white
// repeated last), opaque.
std::vector<TColor32> BuildAdjustGrid(const TImageAdjustments& adjust);
// Source with its colours adjusted and its alpha kept.
std::unique_ptr<TBitmap32> AdjustBitmap(const TBitmap32& source, const TImageAdjustments& adjust);

}  // namespace zn
