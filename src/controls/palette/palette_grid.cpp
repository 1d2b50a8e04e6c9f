/*
 * Converts between pixels, cell positions and colour indexes of a four-column grid, and derives
 * neighbouring colours by way of hue, saturation and lightness. Nothing here keeps state: the
 * caller holds the first shown index and passes it in. PalScrollDown knows no colour count and can
 * step past the end, so its result needs FitPalScroll, which pulls it back.
 */
#include "controls/palette/palette_grid.h"

#include <algorithm>
#include <cmath>

#include "document/fill_ref_names.h"

namespace zn {
namespace {

// The top four bits of a reference tell its kind, as FillRefText reads them: 8 is clear, 2 a
// system colour, 1 an RGB colour with its code in the low 24 bits.
constexpr int32_t kGridClearRef = static_cast<int32_t>(0x80000000u);
constexpr int32_t kGridRegistrationRef = 0x20000002;
constexpr int32_t kGridContourCutRef = 0x20000001;
constexpr int32_t kGridUnderBaseRef = 0x20000003;
constexpr int32_t kGridRgbRef = 0x10000000;

constexpr float kHueStep = 0.04f;
constexpr float kLightStep = 0.05f;
constexpr float kMinLight = 0.1f;
constexpr float kMaxLight = 0.9f;

constexpr char kClickHelp[] = "Left click for fill, right click to set pen color.";

struct THsl {
  float H = 0, S = 0, L = 0;
};

// The usual hexcone model, every component 0..1.
THsl ToHsl(uint32_t rgb) {
  const float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
  const float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>(rgb & 0xFF) / 255.0f;
  const float high = std::max({r, g, b});
  const float low = std::min({r, g, b});
  THsl hsl;
  hsl.L = (high + low) / 2.0f;
  const float delta = high - low;
  // A grey has no hue; leaving here with hue and saturation 0 also avoids dividing by a zero
  // delta.
  if (delta <= 0.0f) return hsl;
  hsl.S = hsl.L <= 0.5f ? delta / (high + low) : delta / (2.0f - high - low);
  float hue;
  if (high == r)
    hue = (g - b) / delta;
  else if (high == g)
    hue = 2.0f + (b - r) / delta;
  else
    hue = 4.0f + (r - g) / delta;
  // The hue was counted in sixths of the circle from red. Reds with more blue than green come out
  // negative and are turned once round: FF0080 gives about -0.084, then 0.916.
  hue /= 6.0f;
  if (hue < 0.0f) hue += 1.0f;
  hsl.H = hue;
  return hsl;
}

// One channel of the colour: it rises from m1 to m2 over a sixth of the circle, stays at m2 for a
// third, falls back over a sixth and rests at m1. ToRgb asks for red and blue a third of a turn to
// either side, so the hue may arrive just outside 0..1 and is wrapped first.
float HueChannel(float m1, float m2, float hue) {
  if (hue < 0.0f) hue += 1.0f;
  if (hue > 1.0f) hue -= 1.0f;
  if (6.0f * hue < 1.0f) return m1 + (m2 - m1) * hue * 6.0f;
  if (2.0f * hue < 1.0f) return m2;
  if (3.0f * hue < 2.0f) return m1 + (m2 - m1) * (2.0f / 3.0f - hue) * 6.0f;
  return m1;
}

int32_t ToRgb(const THsl& hsl) {
  auto byte = [](float v) { return static_cast<int32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  if (hsl.S <= 0.0f) {
    const int32_t grey = byte(hsl.L);
    return (grey << 16) | (grey << 8) | grey;
  }
  // m2 is the highest channel value and m1 the lowest. Pure red (H 0, S 1, L 0.5) gives m2 = 1 and
  // m1 = 0, and so FF0000.
  const float m2 = hsl.L <= 0.5f ? hsl.L * (1.0f + hsl.S) : hsl.L + hsl.S - hsl.L * hsl.S;
  const float m1 = 2.0f * hsl.L - m2;
  return (byte(HueChannel(m1, m2, hsl.H + 1.0f / 3.0f)) << 16) | (byte(HueChannel(m1, m2, hsl.H)) << 8) |
         byte(HueChannel(m1, m2, hsl.H - 1.0f / 3.0f));
}

// One correction is enough, as the callers move a hue from 0..1 by a single step of 0.04.
float WrapHue(float hue) {
  if (hue < 0.0f) return hue + 1.0f;
  if (hue > 1.0f) return hue - 1.0f;
  return hue;
}

}  // namespace

int32_t PalCellIndexAt(int32_t x, int32_t y, int32_t firstIndex, int32_t count) {
  // Division toward zero: the outline pixel left of the first column still
  // belongs to it.
  const int32_t column = (x - 1) / kPalPitch;
  const int32_t row = (y - 1) / kPalPitch;
  // X needs its own test against zero, since truncation would put x = -5 in column 0. On the
  // right, x = 60 is still column 3 and x = 61 is outside.
  if (x < 0 || y < 0 || column < 0 || column >= kPalColumns || row < 0) return -1;
  const int32_t index = firstIndex + kPalColumns * row + column;
  return index < count ? index : -1;
}

// Position 5 is column 1 of row 1 and gives left 16, top 15, right 32, bottom 31.
TRect PalCellRect(int32_t pos) {
  const int32_t left = (pos % kPalColumns) * kPalPitch + 1;
  const int32_t top = (pos / kPalColumns) * kPalPitch;
  return {left, top, left + kPalCell, top + kPalCell};
}

TPalScroll FitPalScroll(int32_t firstIndex, int32_t count, int32_t boxHeight) {
  const int32_t rows = count / kPalColumns;
  const int32_t visible = (boxHeight - kPalPitch) / kPalPitch;
  TPalScroll scroll;
  scroll.FirstIndex = firstIndex;
  // With 100 colours in a box 165 pixels high there are 25 rows and 10 count as visible. A first
  // index of 80 leaves only 5 rows, so it is pulled back to 15 * 4 = 60.
  if (rows - firstIndex / kPalColumns < visible) {
    scroll.FirstIndex = std::max(0, rows - visible) * kPalColumns;
    scroll.DownEnabled = false;
  } else {
    scroll.DownEnabled = visible < rows;
  }
  scroll.UpEnabled = scroll.FirstIndex > 0;
  return scroll;
}

int32_t PalScrollUp(int32_t firstIndex, int32_t boxHeight) {
  if (firstIndex <= 0) return firstIndex;
  const int32_t index = std::max(0, firstIndex - boxHeight / 30);
  // Rounding down to a multiple of four keeps the first shown cell in the first column, which
  // PalCellIndexAt relies on when it adds the column to the first index.
  return index / kPalColumns * kPalColumns;
}

int32_t PalScrollDown(int32_t firstIndex, int32_t boxHeight) {
  return (firstIndex + boxHeight / 30) / kPalColumns * kPalColumns;
}

std::array<int32_t, kSystemColorCount> BuiltInColorCodes() {
  std::array<int32_t, kSystemColorCount> codes{};
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = kBuiltInColors[i].Value;
  return codes;
}

int32_t SystemCellValue(int32_t index, const std::array<int32_t, kSystemColorCount>& codes) {
  switch (index) {
    case 0:
      return kGridClearRef;
    case 1:
      return kGridRegistrationRef;
    case 2:
      return kGridContourCutRef;
    case 3:
      return kGridUnderBaseRef;
    default:
      // The mask keeps stray high bits of a code from changing the kind of the reference: FF0000
      // becomes 0x10FF0000.
      return kGridRgbRef + (codes[static_cast<size_t>(index)] & 0xFFFFFF);
  }
}

// Saturation is kept, so for a grey base both hue neighbours equal the base. Lightness is held to
// 0.1..0.9 for the last two only: a white base gives 0.9 for both.
std::array<int32_t, 4> RelativeColors(uint32_t base) {
  const THsl hsl = ToHsl(base & 0xFFFFFF);
  auto with = [&hsl](float h, float l) { return ToRgb({h, hsl.S, l}); };
  return {with(WrapHue(hsl.H - kHueStep), hsl.L), with(WrapHue(hsl.H + kHueStep), hsl.L),
          with(hsl.H, std::clamp(hsl.L + kLightStep, kMinLight, kMaxLight)),
          with(hsl.H, std::clamp(hsl.L - kLightStep, kMinLight, kMaxLight))};
}

std::string PaletteCellHint(const std::string& name, const std::string& paletteTitle) {
  return "Palette Color: \"" + name + "\" \nColor Palette: " + paletteTitle + "\n\n" + kClickHelp;
}

std::string SystemCellHint(int32_t index, const std::string& name) {
  return std::string(index < 4 ? "System Color: \"" : "Standard RGB: \"") + name + "\"\n" + kClickHelp;
}

}  // namespace zn
