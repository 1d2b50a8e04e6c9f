#pragma once
// The channel rows of the colour dialogs: which channels a model shows with
// which labels and ranges, and the maths between channel values (at display
// scale: RGB 0..255, hue 0..359, percentages 0..100, L*a*b* as is) and
// colours.
#include <array>
#include <cstdint>
#include <string>

#include "resources/colour/colour_types.h"

namespace zn {

class TStandardColorConverter;

// HSV here is the standard HSL model (hue in degrees, saturation and
// lightness in percent, the lightness shown as "Value"); the RGB colour
// dialog keeps its own smooth-hue state for it. None shows zeros under the
// RGB labels.
enum TChannelModel : int32_t { chRGB, chHSV, chCMY, chCMYK, chLAB, chGray, chNone };

struct TChannelRow {
  std::string Label;
  std::string Hint;
  double Min = 0;
  double Max = 0;
  bool Shown = false;
};
using TChannelRowSet = std::array<TChannelRow, 4>;
using TChannelValues = std::array<double, 4>;

TChannelRowSet ChannelRowsOf(TChannelModel model);

// Standard HSL, every value 0..1 (hue one turn); grey has hue 0.
void RgbToHsl(const TRGBFloat& c, float& hue, float& saturation, float& lightness);
TRGBFloat HslToRgb(float hue, float saturation, float lightness);

// The screen colour of channel values, each component held to 0..1. CMYK
// is read plainly (R = 1 - (C + K - C K)), not through the ink model.
TRGBFloat RgbOfChannelValues(TChannelModel model, const TChannelValues& values);
// The channel values of a screen colour (zeros for None).
TChannelValues ChannelValuesOfRgb(TChannelModel model, const TRGBFloat& c);

// A stored colour of channel values: HSV becomes RGB, None black RGB.
TUniColorRec ColorOfChannelValues(TChannelModel model, const TChannelValues& values);
// The channel values of a stored colour converted into Model (zeros for None).
TChannelValues ChannelValuesOfColor(const TStandardColorConverter& converter, TChannelModel model,
                                    const TUniColorRec& color);

// The opaque ARGB a stored colour shows as on screen.
uint32_t ScreenColour(const TStandardColorConverter& converter, const TUniColorRec& color);

// Position 0..1 of Value on a slider over Min..Max (0 for an empty range),
// and the value at a position.
float SliderPosition(double value, double min, double max);
double ChannelValueAt(float position, double min, double max);

}  // namespace zn
