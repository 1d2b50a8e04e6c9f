// What the converter tells about models and channels: counts, ranges, names,
// swatch colours, and the text form of a colour.
#include <array>
#include <span>

#include "foundation/text/text_format.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/real_colors.h"
#include "resources/colour/spot_colour_list.h"

namespace zn {
namespace {

// Min and Max bound the stored value, before the model's Scale is applied; Swatch is opaque ARGB.
struct TChannelInfo {
  const char* Name;
  float Min;
  float Max;
  uint32_t Swatch;
};

// One Scale serves all channels of the model, and Format needs one placeholder per channel.
// Entries of Channels from ChannelCount on are zero-filled with a null Name, so they must not be
// read.
struct TModelInfo {
  const char* Name;
  float Scale;
  const char* Format;
  std::array<TChannelInfo, kColorChannelCount> Channels;
  int32_t ChannelCount;
};

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kGrey = 0xFF7F7F7F;
constexpr TChannelInfo kCyan = {"Cyan", 0, 1, 0xFF00FFFF};
constexpr TChannelInfo kMagenta = {"Mag", 0, 1, 0xFFFF00FF};
constexpr TChannelInfo kYellow = {"Yel", 0, 1, 0xFFFFFF00};
constexpr TChannelInfo kKey = {"Black", 0, 1, kBlack};
// Channels 4 and 5 of ExtraInk are named and coloured by their ink.
constexpr TChannelInfo kInk = {"Ink: ", 0, 1, kBlack};

// Indexed by the model byte, so the rows must stay in the order of the model constants. The count
// closing each row is written by hand and has to agree with the channels listed and with the
// placeholders in the format.
constexpr std::array<TModelInfo, kColorModelCount> kModels = {{
    {"System", 1, "%.2f", {{{"Value", 0, 1, kGrey}}}, 1},
    {"GrayScale", 100, "%.1f", {{{"Value", 0, 1, kBlack}}}, 1},
    {"RGB", 255, "%.0f,%.0f,%.0f", {{{"Red", 0, 1, 0xFFFF0000}, {"Green", 0, 1, 0xFF00FF00}, {"Blue", 0, 1, 0xFF0000FF}}}, 3},
    {"CieLab", 1, "%.1f, %.1f, %.1f", {{{"L", 0, 100, kBlack}, {"a*", -128, 128, 0xFFFF0000}, {"b*", -128, 128, 0xFF0000FF}}}, 3},
    {"CMY", 100, "%.0f,%.0f,%.0f", {{kCyan, kMagenta, kYellow}}, 3},
    {"CMYK", 100, "%.0f,%.0f,%.0f,%.0f", {{kCyan, kMagenta, kYellow, kKey}}, 4},
    {"ExtraInk", 100, "%.0f,%.0f,%.0f,%.0f,  %.0f,%.0f", {{kCyan, kMagenta, kYellow, kKey, kInk, kInk}}, 6},
    {"SpotColor", 100, "%.2f", {{{"Value", 0, 1, kGrey}}}, 1},
}};
// Prints all six channels, which keep their stored values because an unknown model has a scale of
// 1.
constexpr const char* kUnknownModelFormat = "%.1f, %.1f, %.1f, %.1f,  %.1f, %.1f";

// The model's channel, or null for a channel or model that does not exist.
const TChannelInfo* ChannelInfo(uint8_t model, int32_t channel) {
  // The model test must come first, as the last test already indexes kModels with it.
  if (model >= kColorModelCount || channel < 0 || channel >= kModels[model].ChannelCount) return nullptr;
  return &kModels[model].Channels[channel];
}

// Ink number of ExtraInk channel 4 (high nibble of Index) or 5 (low nibble).
uint8_t InkOfChannel(int32_t channel, uint8_t index) { return channel == 4 ? index >> 4 : index & 15; }

}  // namespace

int32_t TStandardColorConverter::GetChannelCount(uint8_t model) {
  return model < kColorModelCount ? kModels[model].ChannelCount : 0;
}

// Multiplying by the scale takes a stored value to the displayed one: Red runs from 0 to 1 with
// scale 255 and is shown as 0 to 255, while L of CieLab is stored as 0 to 100 with scale 1.
void TStandardColorConverter::GetChannelRange(uint8_t model, int32_t channel, float& min, float& max, float& scale) {
  const TChannelInfo* info = ChannelInfo(model, channel);
  min = info ? info->Min : 0;
  max = info ? info->Max : 1;
  scale = info ? kModels[model].Scale : 1;
}

float TStandardColorConverter::GetChannelScale(uint8_t model, int32_t channel) {
  return ChannelInfo(model, channel) ? kModels[model].Scale : 1;
}

std::string TStandardColorConverter::GetChannelName(uint8_t model, int32_t channel, uint8_t index) {
  const TChannelInfo* info = ChannelInfo(model, channel);
  if (!info) return {};
  std::string name = info->Name;
  // An Index of 0xA3 names channel 4 "Ink: 10" and channel 5 "Ink: 3".
  if (model == cmExtraInk && channel >= 4) name += std::to_string(InkOfChannel(channel, index));
  return name;
}

// Spot and ink swatches are made opaque like all others, so that a painter
// that honours alpha shows them.
uint32_t TStandardColorConverter::GetChannelColor(uint8_t model, int32_t channel, uint8_t index) const {
  const TChannelInfo* info = ChannelInfo(model, channel);
  if (!info) return kBlack;
  if (model == cmSpotColor) {
    // Without an attached list or a matching record, control falls to the end and the model's grey
    // swatch is returned.
    if (const TSpotColorRec* spot = FindSpotColor(index)) return FloatRGBToColor32(spot->DisplayColor) | kBlack;
  } else if (model == cmExtraInk && channel >= 4) {
    // An ink's R, G and B fields hold its cyan, magenta and yellow shares, as the call below
    // shows. They therefore pass through ColorToRGB as a CMYK colour without black and cannot be
    // used as screen RGB directly.
    const TRGBFloat& ink = Inks[InkOfChannel(channel, index)];
    TUniColorRec inkColor;
    MakeCMYKColor(inkColor, ink.R, ink.G, ink.B, 0);
    TRGBFloat rgb;
    ColorToRGB(inkColor, rgb);
    return FloatRGBToColor32(rgb) | kBlack;
  }
  return info->Swatch;
}

std::string TStandardColorConverter::GetModelName(uint8_t model, uint8_t index) const {
  // Guards the table access below; FormatColor relies on it when it names a colour of an unknown
  // model.
  if (model >= kColorModelCount) return "<Unknown>";
  std::string name = kModels[model].Name;
  if (model == cmSpotColor)
    if (const TSpotColorRec* spot = FindSpotColor(index)) name += " [" + spot->GetName() + "]";
  return name;
}

// All six channels are scaled and handed over, whatever the model; the format decides how many
// appear. RGB channels 1, 0.2 and 0 become 255, 51 and 0, giving "255,51,0", or "RGB (255,51,0)"
// with the model name.
std::string TStandardColorConverter::FormatColor(const TUniColorRec& color, bool withModel) const {
  std::array<TFormatArg, kColorChannelCount> values = {0, 0, 0, 0, 0, 0};
  for (int32_t i = 0; i < kColorChannelCount; ++i)
    values[i] = TFormatArg(static_cast<double>(color.Channels[i] * GetChannelScale(color.Model, i)));
  const char* format = color.Model < kColorModelCount ? kModels[color.Model].Format : kUnknownModelFormat;
  std::string text = FormatText(format, std::span<const TFormatArg>(values), LocaleNumberSeparators());
  if (withModel) text = GetModelName(color.Model, color.Index) + " (" + text + ")";
  return text;
}

}  // namespace zn
