// The colour maths of the colour dialogs: the hue picker's parameters and
// geometry, the RGB dialog's state and channel values in every model, and
// the channel rows' value mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/colour/channel_models.h"
#include "controls/colour/colour_slider.h"
#include "controls/colour/hue_picker_model.h"
#include "controls/colour/rgb_colour_state.h"
#include "resources/colour/colour_converter.h"

namespace zn::test {
namespace {

// The channel values a dialog field shows: whole numbers.
TChannelValues Shown(const TChannelValues& v) {
  return {std::round(v[0]), std::round(v[1]), std::round(v[2]), std::round(v[3])};
}

TEST(HuePickerParams, ColoursGoToParametersAndBack) {
  struct TCase {
    uint32_t Color;
    float Hue, HueWeight, WhiteWeight;
  };
  // Pure red ends its sextant: hue 1, the same colour as hue 0.
  for (const TCase& c : {TCase{0x808080, 0, 0, 128 / 255.0f}, TCase{0xFF0000, 1, 1, 0}, TCase{0x00FF00, 1 / 3.0f, 1, 0},
                         TCase{0x0000FF, 2 / 3.0f, 1, 0}, TCase{0xFFFFFF, 0, 0, 1}, TCase{0x000000, 0, 0, 0}}) {
    const TRGBFloat rgb = Color32ToRgb(c.Color);
    float hue = -1, s = -1, w = -1;
    THuePickerModel::ColorToParams(rgb.R, rgb.G, rgb.B, hue, s, w);
    EXPECT_NEAR(hue, c.Hue, 1e-5f) << std::hex << c.Color;
    EXPECT_NEAR(s, c.HueWeight, 1e-5f);
    EXPECT_NEAR(w, c.WhiteWeight, 1e-5f);
  }
  // Any colour survives the trip through its parameters.
  for (uint32_t color : {0x123456u, 0xFF8000u, 0x3399CCu, 0xC0FFEEu, 0x7F007Fu, 0x010203u}) {
    const TRGBFloat rgb = Color32ToRgb(color);
    float hue = 0, s = 0, w = 0;
    THuePickerModel::ColorToParams(rgb.R, rgb.G, rgb.B, hue, s, w);
    EXPECT_EQ(THuePickerModel::ParamsToColor(s, w, hue), 0xFF000000u | color) << std::hex << color;
  }
}

// A picker of 100 pixels: outer radius 40, ring 10, centre (50, 50); the
// hue handle starts at (81, 50), pointing right.
THuePickerModel SmallPicker() {
  THuePickerModel picker;
  picker.Size = 100;
  picker.OuterRadius = 40;
  picker.RingWidth = 10;
  picker.Rebuild();
  return picker;
}

TEST(HuePickerGeometry, RingHandleAndMarkerAreHitOnTheGrid) {
  THuePickerModel picker = SmallPicker();
  picker.SetColorParams(0, 0, 1);  // white: the marker sits on the white corner
  // Straight down from the centre: inside the ring from 4 pixels past the
  // inner radius (30) to just inside the outer one.
  struct TCase {
    int Y;
    THuePickerHit Hit;
  };
  for (const TCase& c : {TCase{83, hpNone}, {84, hpRing}, {89, hpRing}, {90, hpNone}, {50, hpNone}})
    EXPECT_EQ(picker.HitTest(50, static_cast<float>(c.Y)), c.Hit) << c.Y;
  EXPECT_EQ(picker.HitTest(81, 50), hpHandle);
  const TPickerPoint white = picker.WhiteCorner();
  EXPECT_EQ(picker.HitTest(std::round(white.X), std::round(white.Y)), hpMarker);
}

TEST(HuePickerGeometry, HandleDragSnapsToPureHuesUnlessShiftIsHeld) {
  THuePickerModel picker = SmallPicker();
  // Green (1/3) points down-left at 120 degrees; a point 1 degree past it
  // snaps onto it.
  const double angle = (120.0 + 1.0) * M_PI / 180.0;
  const float x = 50 + 35 * static_cast<float>(std::cos(angle)), y = 50 + 35 * static_cast<float>(std::sin(angle));
  EXPECT_FLOAT_EQ(picker.HueAtPoint(x, y, true), 1 / 3.0f);
  EXPECT_NEAR(picker.HueAtPoint(x, y, false), 121 / 360.0f, 1e-4f);
  // A click on the ring there moves the hue and starts a handle drag.
  EXPECT_TRUE(picker.MouseDown(x, y, false));
  EXPECT_FLOAT_EQ(picker.Hue(), 1 / 3.0f);
  EXPECT_EQ(picker.DragState(), hpHandle);
  EXPECT_FALSE(picker.SetColorParams(picker.Hue(), picker.HueWeight(), picker.WhiteWeight()));
}

TEST(HuePickerGeometry, MarkerDraggedOutsideStaysOnTheTriangle) {
  THuePickerModel picker = SmallPicker();
  picker.SetColorParams(0, 0.5f, 0.25f);
  const TPickerPoint marker = picker.MarkerPoint();
  ASSERT_TRUE(picker.MouseDown(marker.X, marker.Y, false) == false && picker.DragState() == hpMarker);
  // Far beyond the hue corner, then far beyond the white corner.
  for (auto [dx, dy] : {std::pair{60, 0}, std::pair{-80, -80}}) {
    picker.MouseMove(marker.X + static_cast<float>(dx), marker.Y + static_cast<float>(dy), true, false);
    EXPECT_GE(picker.HueWeight(), 0);
    EXPECT_GE(picker.WhiteWeight(), 0);
    EXPECT_LE(picker.HueWeight() + picker.WhiteWeight(), 1.0f + 1e-6f);
  }
  EXPECT_NEAR(picker.WhiteWeight(), 1, 0.05f);
}

TEST(RgbColourState, HsvRowsGiveWhitePureHueAndGrey) {
  TRgbColourState state;
  state.ApplyChannelValues(chHSV, {200, 70, 100, 0});
  EXPECT_EQ(state.Color32(), 0xFFFFFFFFu);
  state.ApplyChannelValues(chHSV, {120, 100, 50, 0});
  EXPECT_EQ(state.Color32(), 0xFF00FF00u);
  state.ApplyChannelValues(chHSV, {300, 0, 30, 0});
  EXPECT_EQ(state.Color32(), 0xFF4D4D4Du);  // 30 % grey
  // Hue 360 is hue 0 again.
  state.ApplyChannelValues(chHSV, {360, 100, 50, 0});
  EXPECT_EQ(state.Hue, 0.0f);
  EXPECT_EQ(state.Color32(), 0xFFFF0000u);
  // Out of range saturation and value are held.
  state.ApplyChannelValues(chHSV, {0, 250, -20, 0});
  EXPECT_EQ(state.Saturation, 1.0f);
  EXPECT_EQ(state.Level, 1.0f);
}

TEST(RgbColourState, ColoursShowAsWholeChannelValuesAndComeBack) {
  struct TCase {
    TChannelModel Model;
    uint32_t Color;
    TChannelValues Values;
  };
  for (const TCase& c : {TCase{chRGB, 0x123456, {18, 52, 86, 0}}, TCase{chCMY, 0xFF8000, {0, 50, 100, 0}},
                         TCase{chCMYK, 0x336699, {67, 33, 0, 40}}, TCase{chCMYK, 0x000000, {0, 0, 0, 100}},
                         TCase{chLAB, 0xFFFFFF, {100, 0, 0, 0}}, TCase{chLAB, 0xFF0000, {53, 80, 67, 0}}}) {
    TRgbColourState state;
    state.SetColor32(c.Color);
    const TChannelValues shown = Shown(state.ChannelValues(c.Model));
    EXPECT_EQ(shown, c.Values) << c.Model << " " << std::hex << c.Color;
    // The whole numbers typed back give the colour within rounding.
    TRgbColourState back;
    back.ApplyChannelValues(c.Model, shown);
    const uint32_t got = back.Color32();
    for (int shift = 0; shift <= 16; shift += 8)
      EXPECT_NEAR(static_cast<int>(got >> shift & 0xFF), static_cast<int>(c.Color >> shift & 0xFF), 3)
          << c.Model << " " << std::hex << c.Color;
  }
  // Grey has hue 0, so the field's marker goes to the left edge.
  TRgbColourState grey;
  grey.SetColor32(0x777777);
  EXPECT_EQ(grey.Hue, 0.0f);
  EXPECT_EQ(grey.Saturation, 0.0f);
}

TEST(ChannelModels, EveryModelNamesAndLimitsItsRows) {
  struct TCase {
    TChannelModel Model;
    std::string Labels;
    double Max1;
    int Shown;
  };
  for (const TCase& c :
       {TCase{chRGB, "Red Green Blue ", 255, 3}, TCase{chHSV, "Hue Saturation Value ", 100, 3},
        TCase{chCMY, "Cyan Magenta Yellow ", 100, 3}, TCase{chCMYK, "Cyan Magenta Yellow Black", 100, 4},
        TCase{chLAB, "L* a* b* ", 127, 3}, TCase{chGray, "Value   ", 0, 1}}) {
    const TChannelRowSet rows = ChannelRowsOf(c.Model);
    std::string labels;
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
      labels += rows[i].Label + (i < 3 ? " " : "");
      shown += rows[i].Shown;
    }
    EXPECT_EQ(labels, c.Labels);
    EXPECT_EQ(rows[1].Max, c.Max1) << c.Labels;
    EXPECT_EQ(shown, c.Shown) << c.Labels;
  }
  EXPECT_EQ(ChannelRowsOf(chLAB)[0].Hint, "L Channel");
  EXPECT_EQ(ChannelRowsOf(chLAB)[1].Min, -128);
  EXPECT_EQ(ChannelRowsOf(chHSV)[0].Max, 359);
}

TEST(ChannelModels, StoredColoursKeepTheirChannelValues) {
  const TRef<TStandardColorConverter> converterRef = MakeRef<TStandardColorConverter>();
  const TStandardColorConverter& converter = *converterRef;
  for (const auto& [model, values] :
       {std::pair{chRGB, TChannelValues{10, 200, 30, 0}}, std::pair{chCMY, TChannelValues{20, 40, 60, 0}},
        std::pair{chCMYK, TChannelValues{10, 20, 30, 40}}, std::pair{chLAB, TChannelValues{50, -20, 30, 0}},
        std::pair{chGray, TChannelValues{25, 0, 0, 0}}}) {
    const TUniColorRec colour = ColorOfChannelValues(model, values);
    const TChannelValues back = ChannelValuesOfColor(converter, model, colour);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], values[i], 1e-3) << model << " " << i;
  }
  // A plain RGB colour read as HSL: hue in degrees, percentages.
  TUniColorRec orange;
  TStandardColorConverter::MakeRGBColor(orange, 1, 0.5f, 0);
  EXPECT_EQ(Shown(ChannelValuesOfColor(converter, chHSV, orange)), (TChannelValues{30, 100, 50, 0}));
  EXPECT_EQ(ChannelValuesOfColor(converter, chNone, orange), (TChannelValues{}));
}

TEST(ChannelModels, SliderPositionsMapToValuesAndBack) {
  // The thumb's x within the 150-pixel strip, and the value of a position.
  for (auto [x, position] : {std::pair{0, 0.0f}, {3, 0.0f}, {74, 71 / 141.0f}, {144, 1.0f}, {149, 1.0f}})
    EXPECT_FLOAT_EQ(TColorSlider::ValueAtX(x), position) << x;
  for (auto [value, min, max, position] : {std::tuple{-128.0, -128.0, 127.0, 0.0f},
                                           {127.0, -128.0, 127.0, 1.0f},
                                           {51.0, 0.0, 255.0, 0.2f},
                                           {5.0, 5.0, 5.0, 0.0f}}) {
    EXPECT_FLOAT_EQ(SliderPosition(value, min, max), position);
    if (max > min) {
      EXPECT_NEAR(ChannelValueAt(position, min, max), value, 1e-4);
    }
  }
}

}  // namespace
}  // namespace zn::test
