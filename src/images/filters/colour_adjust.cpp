/*
 * Applies the image adjustments and hue bands to single colours and spreads the result over a
 * bitmap by a lookup table. AdjustBitmap has BuildAdjustGrid run AdjustColour on the 4913 grid
 * colours only, however large the bitmap is, then expands that grid into the table and sends every
 * row through it. The band table is built once per grid and shared by all its colours.
 */
#include "images/filters/colour_adjust.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"
#include "images/filters/color_filter.h"
#include "images/filters/lut_grid.h"
#include "images/image_lut.h"
#include "resources/colour/real_colors.h"

namespace zn {
namespace {

float Wrap01(float x) { return x - std::floor(x); }

struct THsl {
  float H = 0, S = 0, L = 0;
};

THsl RgbToHsl(const TRGBFloat& c) {
  const float hi = std::max({c.R, c.G, c.B}), lo = std::min({c.R, c.G, c.B});
  THsl out;
  out.L = (hi + lo) / 2;
  // Greys keep hue and saturation 0; going on would divide by d = 0.
  if (hi == lo) return out;
  const float d = hi - lo;
  out.S = out.L < 0.5f ? d / (hi + lo) : d / (2 - hi - lo);
  float h;
  // The strongest channel picks the sector. For R 1, G 0, B 0.5 this is -0.5, so h / 6 is about
  // -0.083 and wraps to 0.917.
  if (c.R == hi) h = (c.G - c.B) / d;
  else if (c.G == hi) h = 2 + (c.B - c.R) / d;
  else h = 4 + (c.R - c.G) / d;
  h /= 6;
  out.H = h < 0 ? h + 1 : h;
  return out;
}

// Over one turn the channel climbs from m1 to m2 in the first sixth, holds until a half, falls
// back by two thirds and stays at m1.
float HueChannel(float m1, float m2, float x) {
  const float h = Wrap01(x);
  if (6 * h < 1) return m1 + (m2 - m1) * 6 * h;
  if (2 * h < 1) return m2;
  if (3 * h < 2) return m1 + (m2 - m1) * (2.0f / 3.0f - h) * 6;
  return m1;
}

TRGBFloat HslToRgb(const THsl& c) {
  if (c.S == 0) return {c.L, c.L, c.L};
  const float m2 = c.L <= 0.5f ? c.L * (1 + c.S) : c.L + c.S - c.L * c.S;
  const float m1 = 2 * c.L - m2;
  return {HueChannel(m1, m2, c.H + 1.0f / 3), HueChannel(m1, m2, c.H), HueChannel(m1, m2, c.H - 1.0f / 3)};
}

TRGBFloat AdjustColour(const TRGBFloat& in, const TImageAdjustments& adjust, const THueBands& bands) {
  THsl hsl = RgbToHsl(in);
  // Temperature 1 turns the hue by a tenth of a circle.
  hsl.H = Wrap01(hsl.H + 0.1f * adjust.Temperature);
  hsl.S = std::clamp((adjust.Saturation + 1) * hsl.S, 0.0f, 1.0f);
  // Gamma 1 gives an exponent of about 0.14, which lightens; -1 gives about 7.4, which darkens; 0
  // gives 1.
  hsl.L = PowerSingle(std::clamp(hsl.L, 0.0f, 1.0f), std::exp(-2 * adjust.Gamma));
  TRGBFloat c = HslToRgb(hsl);
  const float b = adjust.Brightness;
  for (float* channel : {&c.R, &c.G, &c.B}) {
    // Positive values blend towards white. Negative ones stretch downwards with white fixed: at
    // -0.5 a channel of 0.75 becomes 0.5, and 0.5 or less becomes 0.
    const float v = b > 0 ? *channel * (1 - b) + b : b < 0 ? *channel * (1 - 2 * b) + 2 * b : *channel;
    *channel = std::clamp(v, 0.0f, 1.0f);
  }
  // The bands act on the hue of the colour picker's model, whose hue scale
  // the band sliders show.
  TRGBFloat hsb;
  RGBToHSB(c, hsb);
  // The converted colour carries its hue in G.
  hsb.G = RemapHue(hsb.G, bands, adjust.LinearHues);
  HSBToRGB(hsb, c);
  return c;
}

}  // namespace

// LinearHues does not count, because with all bands at 0 both curves return the hue unchanged.
bool TImageAdjustments::IsNeutral() const {
  return Temperature == 0 && Saturation == 0 && Brightness == 0 && Gamma == 0 &&
         std::all_of(Bands.begin(), Bands.end(), [](float v) { return v == 0; });
}

void TImageAdjustments::ResetImage() { Temperature = Saturation = Brightness = Gamma = 0; }

void TImageAdjustments::SetGrayscale() {
  ResetImage();
  Saturation = -1;
}

THueBands BuildHueBands(const std::array<float, 6>& bands) {
  THueBands table{};
  for (int k = 0; k < 6; ++k) table[size_t(k + 1)] = (bands[size_t(k)] + float(k)) / 6;
  // The outer entries repeat bands a whole turn away without wrapping, so that blending from
  // magenta to red runs from 5/6 to 1 and not back to 0.
  table[7] = table[1] + 1;
  table[8] = table[2] + 1;
  table[0] = table[6] - 1;
  return table;
}

float RemapHue(float x, const THueBands& bands, bool linear) {
  x = Wrap01(x);
  const auto band = [&bands](int32_t k) { return bands[size_t(k + 1)]; };
  if (linear) {
    const auto i = int32_t(6 * x);
    const float t = 6 * x - float(i);
    return Wrap01((1 - t) * band(i) + t * band(i + 1));
  }
  // A quadratic through the midpoints between neighbouring bands.
  const int32_t i = int32_t(std::nearbyint(6 * x));
  const float e = (band(i - 1) + band(i)) / 2;
  const float c = 6 * x - float(i) + 0.5f;
  // c runs from 0 to 1 between the two midpoints, where neighbouring pieces meet with equal slope.
  // The curve only leans towards the band itself: a lone red band of 0.4 moves hue 0 by 0.05,
  // where the linear form moves it by 0.067.
  return Wrap01(e + c * c * (e + (band(i) + band(i + 1)) / 2 - 2 * band(i)) + c * 2 * (band(i) - e));
}

std::vector<TColor32> BuildAdjustGrid(const TImageAdjustments& adjust) {
  const THueBands bands = BuildHueBands(adjust.Bands);
  std::vector<TColor32> grid;
  grid.reserve(kFilterGridEntries);
  for (int32_t b = 0; b < kFilterGridSide; ++b)
    for (int32_t g = 0; g < kFilterGridSide; ++g)
      for (int32_t r = 0; r < kFilterGridSide; ++r) {
        const TRGBFloat c{FilterGridLevel(r), FilterGridLevel(g), FilterGridLevel(b)};
        grid.push_back(FloatRGBToColor32(AdjustColour(c, adjust, bands)) | 0xFF000000u);
      }
  grid.push_back(grid.back());
  return grid;
}

std::unique_ptr<TBitmap32> AdjustBitmap(const TBitmap32& source, const TImageAdjustments& adjust) {
  auto result = std::make_unique<TBitmap32>(source.Width(), source.Height());
  auto lut = std::make_unique<TImageLut33>();
  BuildLutFromGrid17(*lut, BuildAdjustGrid(adjust));
  lut->SetAlpha(255);
  lut->LutAlpha = false;
  for (int32_t y = 0; y < source.Height(); ++y)
    lut->ApplyToPixels(source.ScanLine(y), result->ScanLine(y), source.Width());
  return result;
}

}  // namespace zn
