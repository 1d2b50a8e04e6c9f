#pragma once
// TStandardColorConverter converts a colour between any two of the eight
// colour models through an 8 x 8 table of conversion routines, turns any
// colour into screen RGB (CMYK through the 16-primary ink model), and names
// models and channels and formats colours for the user. Its table and ink
// copy are complete when it is created and never change; its only changing
// state is the attached spot colour list of the current document.
//
// Nothing here throws: an unsupported model pair returns the colour
// unchanged, a colour without a route to RGB shows black, a model byte
// outside 0..7 is "<Unknown>" and has no channels and no conversions.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"
#include "resources/colour/colour_types.h"

namespace zn {

class TSpotColorList;

// One table entry: the routine and the data handed to it (the converter).
using TColorConvertProc = void (*)(const void* data, const TUniColorRec& source, TUniColorRec& target);
struct TColorConversion {
  TColorConvertProc Proc = nullptr;
  const void* Data = nullptr;
};

class TStandardColorConverter : public TRefObj {
 public:
  TStandardColorConverter();
  ~TStandardColorConverter() override;

  // Color in the Target model through the table; an unchanged copy when the
  // pair has no entry (System, SpotColor and unknown models).
  void ConvertColor(const TUniColorRec& color, uint8_t target, TUniColorRec& result) const;
  // The screen colour: CMYK through the ink model, every other model through
  // its table entry to RGB; black when there is none.
  void ColorToRGB(const TUniColorRec& color, TRGBFloat& c) const;
  // The entry [Source, Target]; the top bit of Source is ignored. Empty
  // outside the table.
  TColorConversion GetConversion(uint8_t sourceModel, uint8_t targetModel) const;

  static int32_t GetChannelCount(uint8_t model);
  // The stored range and the display scale of a channel; 0, 1 and 1 for a
  // channel the model does not have.
  static void GetChannelRange(uint8_t model, int32_t channel, float& min, float& max, float& scale);
  static float GetChannelScale(uint8_t model, int32_t channel);
  // "Red", "Cyan", "Ink: 10" ...; empty for a channel the model does not have.
  static std::string GetChannelName(uint8_t model, int32_t channel, uint8_t index);
  // The opaque swatch colour (ARGB) that stands for a channel in the colour
  // dialogs; a spot colour's display colour, an extra ink's screen colour.
  uint32_t GetChannelColor(uint8_t model, int32_t channel, uint8_t index) const;
  // "RGB", "SpotColor [Gold]", "<Unknown>" ...
  std::string GetModelName(uint8_t model, uint8_t index) const;
  // The channel values at display scale, "255,0,0"; with the model name
  // "RGB (255,0,0)". Decimals use the user's decimal separator.
  std::string FormatColor(const TUniColorRec& color, bool withModel) const;

  static void MakeGrayColor(TUniColorRec& c, float value);
  static void MakeRGBColor(TUniColorRec& c, float r, float g, float b);
  static void MakeLabColor(TUniColorRec& c, float l, float a, float b);
  static void MakeCMYColor(TUniColorRec& c, float cyan, float magenta, float yellow);
  static void MakeCMYKColor(TUniColorRec& c, float cyan, float magenta, float yellow, float black);

  // Holds a counted reference to List (null detaches) and drops the previous one.
  void SetSpotColors(TSpotColorList* list);
  // The attached list's record with that ID; null without list or record.
  const TSpotColorRec* FindSpotColor(int32_t id) const;

  TRef<TSpotColorList> SpotColors;
  // This converter's copy of the extra inks, which every conversion uses.
  TExtraInkTable Inks;
  TColorConversion Conversions[kColorModelCount][kColorModelCount];

 private:
  void BuildConversionTable();
};

// Same model, and for System and SpotColor the same Index; ExtraInk colours
// that use their extra inks (channel 4 or 5 above 0) are never alike.
bool SameColorKind(const TUniColorRec& a, const TUniColorRec& b);
// Sum of squared channel differences; 2147483648.0 when not SameColorKind.
float ColorDistance(const TUniColorRec& a, const TUniColorRec& b);

}  // namespace zn
