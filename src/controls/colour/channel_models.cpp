/*
 * Converts between the numbers shown in channel rows, screen RGB and stored colours. Screen RGB is
 * the meeting point: RgbOfChannelValues and ChannelValuesOfRgb lead to and from it for each model,
 * with the HSL pair doing the work for HSV. Stored colours take a direct route where their model
 * matches the rows, and go by way of RGB for HSV or when the converter cannot reach the wanted
 * model. The functions keep no state, so they can be called in any order.
 */
#include "controls/colour/channel_models.h"

#include <algorithm>
#include <cmath>

#include "controls/colour/hue_picker_model.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/real_colors.h"

namespace zn {
namespace {

TChannelRow Row(std::string label, double min, double max) {
  // Only the lightness label loses its star in the hint: "L*" gives "L Channel", while "a*" gives
  // "a* Channel".
  std::string name = label == "L*" ? "L" : label;
  return {std::move(label), name + " Channel", min, max, true};
}

float Held(double v) { return std::clamp(static_cast<float>(v), 0.0f, 1.0f); }

TRGBFloat HeldRgb(const TRGBFloat& c) { return {Held(c.R), Held(c.G), Held(c.B)}; }

TRGBFloat LabToRgb(double l, double a, double b) {
  TRGBFloat xyz, rgb;
  LabToXYZ({static_cast<float>(l), static_cast<float>(a), static_cast<float>(b)}, xyz);
  XYZToRGB(xyz, rgb);
  return rgb;
}

// Ink and black combine without exceeding full cover: c = 0.5 and k = 0.2 give 1 - (0.7 - 0.1) =
// 0.4.
float CmykToChannel(double c, double k) { return static_cast<float>(1.0 - (c + k - c * k)); }

}  // namespace

// An empty row in a set keeps Shown false, which hides that channel. None leaves the switch and
// gets the RGB rows.
TChannelRowSet ChannelRowsOf(TChannelModel model) {
  switch (model) {
    case chHSV:
      return {Row("Hue", 0, 359), Row("Saturation", 0, 100), Row("Value", 0, 100), {}};
    case chCMY:
      return {Row("Cyan", 0, 100), Row("Magenta", 0, 100), Row("Yellow", 0, 100), {}};
    case chCMYK:
      return {Row("Cyan", 0, 100), Row("Magenta", 0, 100), Row("Yellow", 0, 100), Row("Black", 0, 100)};
    case chLAB:
      return {Row("L*", 0, 100), Row("a*", -128, 127), Row("b*", -128, 127), {}};
    case chGray:
      return {Row("Value", 0, 100), {}, {}, {}};
    case chRGB:
    case chNone:
      break;
  }
  return {Row("Red", 0, 255), Row("Green", 0, 255), Row("Blue", 0, 255), {}};
}

void RgbToHsl(const TRGBFloat& c, float& hue, float& saturation, float& lightness) {
  const float max = std::max({c.R, c.G, c.B}), min = std::min({c.R, c.G, c.B});
  lightness = (max + min) / 2.0f;
  const float delta = max - min;
  // Grey has no hue, and the divisions below would divide by zero.
  if (delta <= 0) {
    hue = saturation = 0;
    return;
  }
  saturation = lightness < 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
  // The largest component picks the base of the hue, 0 for red, 2 for green and 4 for blue, in
  // sixths of a turn. For (1, 0.5, 0) this gives 0.5, which is 0.083 of a turn or 30 degrees.
  float h = max == c.R ? (c.G - c.B) / delta : max == c.G ? 2.0f + (c.B - c.R) / delta : 4.0f + (c.R - c.G) / delta;
  h /= 6.0f;
  // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917 or
  // 330 degrees.
  hue = h < 0 ? h + 1.0f : h;
}

TRGBFloat HslToRgb(float hue, float saturation, float lightness) {
  if (saturation <= 0) return {lightness, lightness, lightness};
  // q is the highest level a component reaches and p the lowest. Lightness 0.5 at full saturation
  // gives q = 1 and p = 0.
  const float q = lightness < 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const float p = 2 * lightness - q;
  auto channel = [&](float t) {
    // The offsets of a third of a turn can leave 0..1, so the position is wrapped: hue 0 puts blue
    // at -1/3, which becomes 2/3.
    t -= std::floor(t);
    if (t < 1.0f / 6.0f) return p + (q - p) * 6.0f * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3.0f) return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
  };
  return {channel(hue + 1.0f / 3.0f), channel(hue), channel(hue - 1.0f / 3.0f)};
}

TRGBFloat RgbOfChannelValues(TChannelModel model, const TChannelValues& v) {
  switch (model) {
    case chRGB:
      return HeldRgb({static_cast<float>(v[0] / 255), static_cast<float>(v[1] / 255), static_cast<float>(v[2] / 255)});
    case chHSV:
      // Hue is divided by the full turn of 360 although its row ends at 359, since 360 would be
      // the same red as 0. It needs no clamp because HslToRgb wraps it.
      return HeldRgb(HslToRgb(static_cast<float>(v[0] / 360), Held(v[1] / 100), Held(v[2] / 100)));
    case chCMY:
      return HeldRgb(
          {static_cast<float>(1 - v[0] / 100), static_cast<float>(1 - v[1] / 100), static_cast<float>(1 - v[2] / 100)});
    case chCMYK: {
      const double k = v[3] / 100;
      return HeldRgb({CmykToChannel(v[0] / 100, k), CmykToChannel(v[1] / 100, k), CmykToChannel(v[2] / 100, k)});
    }
    case chLAB:
      return HeldRgb(LabToRgb(v[0], v[1], v[2]));
    case chGray:
      return {Held(v[0] / 100), Held(v[0] / 100), Held(v[0] / 100)};
    case chNone:
      break;
  }
  return {};
}

TChannelValues ChannelValuesOfRgb(TChannelModel model, const TRGBFloat& c) {
  switch (model) {
    case chRGB:
      return {c.R * 255.0, c.G * 255.0, c.B * 255.0, 0};
    case chHSV: {
      float h = 0, s = 0, l = 0;
      RgbToHsl(c, h, s, l);
      return {h * 360.0, s * 100.0, l * 100.0, 0};
    }
    case chCMY:
      return {(1 - c.R) * 100.0, (1 - c.G) * 100.0, (1 - c.B) * 100.0, 0};
    case chCMYK: {
      const double k = 1.0 - std::max({c.R, c.G, c.B});
      // Near black 1 - k approaches zero, so the inks are set to 0 before it is used as a divisor.
      if (k >= 0.9999) return {0, 0, 0, k * 100.0};
      // Black is taken out and the rest rescaled: (0.4, 0.8, 0.2) has k = 0.2, so cyan is (0.6 -
      // 0.2) / 0.8 = 50, magenta 0 and yellow 75.
      return {(1 - c.R - k) / (1 - k) * 100.0, (1 - c.G - k) / (1 - k) * 100.0, (1 - c.B - k) / (1 - k) * 100.0,
              k * 100.0};
    }
    case chLAB: {
      TRGBFloat xyz, lab;
      RGBToXYZ(c, xyz);
      XYZToLab(xyz, lab);
      return {lab.R, lab.G, lab.B, 0};
    }
    case chGray:
      // The weights add up to 1, so white gives 100.
      return {(0.299 * c.R + 0.587 * c.G + 0.114 * c.B) * 100.0, 0, 0, 0};
    case chNone:
      break;
  }
  return {};
}

TUniColorRec ColorOfChannelValues(TChannelModel model, const TChannelValues& v) {
  using C = TStandardColorConverter;
  // Brings a displayed value back to the stored scale. L*a*b* passes 1, as it is stored unscaled.
  const auto f = [&](int i, double scale) { return static_cast<float>(v[i] / scale); };
  TUniColorRec color;
  switch (model) {
    case chHSV: {
      const TRGBFloat rgb = RgbOfChannelValues(chHSV, v);
      C::MakeRGBColor(color, rgb.R, rgb.G, rgb.B);
      break;
    }
    case chCMY:
      C::MakeCMYColor(color, f(0, 100), f(1, 100), f(2, 100));
      break;
    case chCMYK:
      C::MakeCMYKColor(color, f(0, 100), f(1, 100), f(2, 100), f(3, 100));
      break;
    case chLAB:
      C::MakeLabColor(color, f(0, 1), f(1, 1), f(2, 1));
      break;
    case chGray:
      C::MakeGrayColor(color, f(0, 100));
      break;
    case chRGB:
      C::MakeRGBColor(color, f(0, 255), f(1, 255), f(2, 255));
      break;
    case chNone:
      C::MakeRGBColor(color, 0, 0, 0);
      break;
  }
  return color;
}

TChannelValues ChannelValuesOfColor(const TStandardColorConverter& converter, TChannelModel model,
                                    const TUniColorRec& color) {
  // Indexed by TChannelModel, so the order must follow that enum. None has no entry and has to
  // return before the table is read.
  static constexpr uint8_t kStoredModel[] = {cmRGB, cmRGB, cmCMY, cmCMYK, cmCieLab, cmGrayScale};
  if (model == chNone) return {};
  TUniColorRec converted;
  converter.ConvertColor(color, kStoredModel[model], converted);
  // The model left in the result tells whether the conversion took place.
  if (converted.Model != kStoredModel[model]) {
    // No route between the models (system and spot colours): go through
    // the colour shown on screen.
    TRGBFloat rgb;
    converter.ColorToRGB(color, rgb);
    return ChannelValuesOfRgb(model, HeldRgb(rgb));
  }
  // HSV was converted as RGB above, so its channels still need the HSL step.
  if (model == chHSV)
    return ChannelValuesOfRgb(chHSV, {converted.Channels[0], converted.Channels[1], converted.Channels[2]});
  TChannelValues values{};
  for (int i = 0; i < 4; ++i)
    values[i] = converted.Channels[i] * TStandardColorConverter::GetChannelScale(converted.Model, i);
  return values;
}

uint32_t ScreenColour(const TStandardColorConverter& converter, const TUniColorRec& color) {
  TRGBFloat rgb;
  converter.ColorToRGB(color, rgb);
  return OpaqueColor32(rgb);
}

float SliderPosition(double value, double min, double max) {
  // The test also keeps an empty range from dividing by zero. Over -128..127, the value 0 sits at
  // 128 / 255 = 0.502.
  return max > min ? static_cast<float>((value - min) / (max - min)) : 0.0f;
}

// The inverse of SliderPosition: 0.5 over -128..127 gives -0.5.
double ChannelValueAt(float position, double min, double max) { return max * position + (1.0 - position) * min; }

}  // namespace zn
