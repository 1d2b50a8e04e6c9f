/*
 * Runs chains of colour filters over arrays of float colours, converting between colour spaces on
 * the way. FilterColours32 and BuildFilterGrid both prepare such an array, pass it through
 * ApplyFilterChain and pack the RGB results into 32-bit colours. The chain carries the current
 * space from filter to filter, since the array itself does not record it.
 */
#include "images/filters/color_filter.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {

// Afterwards the colours are in the filter's output space, which the caller has to keep track of.
void TColorFilter::FilterArray(TRealColorArray& colours, TColorSpaceCode space) const {
  ConvertColorSpace(colours, space, GetInputSpace());
  for (TRGBFloat& c : colours) c = FilterColor(c);
}

TRGBFloat TStandardFilter::FilterColor(const TRGBFloat& in) const {
  // Squaring first and taking the power of half the exponent afterwards
  // cancel with the defaults, so offset and gain act on a near-linear value.
  const auto channel = [this](float x) {
    // With a gain of 2, a channel of 0.5 becomes 0.25 * 2 = 0.5 and, at the default exponent, ends
    // near 0.71.
    const float v = std::clamp((x * x + Offset) * Gain, 0.0f, 1.0f);
    return PowerSingle(v, 0.5f * GammaExponent);
  };
  const float r = channel(in.R), g = channel(in.G), b = channel(in.B);
  const float m = (r + g + b) / 3;
  // Saturation 0 turns all three channels into the mean. Above 1 they move away from it: 0.8
  // around a mean of 0.5 at saturation 2 would be 1.1 and is cut to 1.
  const auto saturate = [this, m](float v) { return std::clamp(m + (v - m) * Saturation, 0.0f, 1.0f); };
  return {saturate(r), saturate(g), saturate(b)};
}

void TDuoToneFilter::SetColors(TColor32 darkColour, TColor32 lightColour) {
  Color32ToFloatRGB(darkColour, Dark);
  Color32ToFloatRGB(lightColour, Light);
}

TRGBFloat TDuoToneFilter::FilterColor(const TRGBFloat& in) const {
  constexpr float kOneThird = 1.0f / 3.0f;
  const float m = (in.R + in.G + in.B) * kOneThird;
  return {(1 - m) * Dark.R + m * Light.R, (1 - m) * Dark.G + m * Light.G, (1 - m) * Dark.B + m * Light.B};
}

void ApplyFilterChain(const TColorFilterList& filters, TRealColorArray& colours, TColorSpaceCode space) {
  for (const TRef<TColorFilter>& filter : filters) {
    filter->FilterArray(colours, space);
    space = filter->GetOutputSpace();
  }
  // An empty chain still converts from the starting space here.
  ConvertColorSpace(colours, space, csRGB);
}

void FilterColours32(const TColorFilterList& filters, std::vector<TColor32>& colours) {
  TRealColorArray values(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) Color32ToFloatRGB(colours[i], values[i]);
  ApplyFilterChain(filters, values, csRGB);
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = FloatRGBToColor32(values[i]);
}

// Level 15 is 240 / 255; level 16 would be 256 / 255, hence the fixed 1.
float FilterGridLevel(int32_t n) { return n >= kFilterGridSide - 1 ? 1.0f : 16.0f * float(n) / 255.0f; }

std::vector<TColor32> BuildFilterGrid(const TColorFilterList& filters, bool labInput) {
  TRealColorArray values(kFilterGridEntries);
  // A grid level read back as the signed byte it stands for in a stored
  // L*a*b* pixel.
  const auto signedByte = [](float level) { return float(int8_t(uint8_t(std::lround(level * 255)))); };
  size_t i = 0;
  for (int32_t b = 0; b < kFilterGridSide; ++b)
    for (int32_t g = 0; g < kFilterGridSide; ++g)
      for (int32_t r = 0; r < kFilterGridSide; ++r, ++i) {
        const float sr = FilterGridLevel(r), sg = FilterGridLevel(g), sb = FilterGridLevel(b);
        // For L*a*b*, red level 7 is byte 112 and stays 112, level 8 is 128 and reads as -128, and
        // level 16 is 255 and reads as -1.
        values[i] = labInput ? TRGBFloat{sb * 100, signedByte(sr), signedByte(sg)} : TRGBFloat{sr, sg, sb};
      }
  // The loops leave i at 17 * 17 * 17 = 4913, the extra last entry.
  values[i] = labInput ? TRGBFloat{100, 0, 0} : TRGBFloat{1, 1, 1};
  ApplyFilterChain(filters, values, labInput ? csLab : csRGB);
  std::vector<TColor32> grid(values.size());
  std::transform(values.begin(), values.end(), grid.begin(), FloatRGBToColor32);
  return grid;
}

}  // namespace zn
