#pragma once
// What a fill reference looks like to the user: its display colour and its
// display name, from the document's colour table, the built-in colour table
// or the table of system colours. Real colours always carry alpha $FF; a
// reference without one single colour gives a placeholder with alpha $FE.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/link_interfaces.h"

namespace zn {

class TLocalUniColorServer;

// Placeholder colours.
inline constexpr uint32_t kNoColorPlaceholder = 0xFE808080;       // no single colour (and the start value)
inline constexpr uint32_t kMissingColorPlaceholder = 0xFE800000;  // a document colour that is not there
inline constexpr uint32_t kResourceColorPlaceholder = 0xFE008000; // gradients, textures, logos, unknown system colours

// One built-in colour: a $RRGGBB value and its name.
struct TBuiltInColor {
  int32_t Value;
  std::string_view Name;
};
inline constexpr int32_t kBuiltInColorCount = 40;
extern const std::array<TBuiltInColor, kBuiltInColorCount> kBuiltInColors;

// How a system colour (references $2xxxxxxx) looks: its name, display
// colour, and the brush that paints it (a hatch of HatchStyle in HatchFore
// over HatchBack, or, for HatchStyle 0, solid BrushColor).
struct TSystemColorLook {
  std::string_view Name;
  uint32_t DisplayColor;
  int32_t HatchStyle;  // 5 diagonal cross, 12 fifty percent, 0 solid
  uint32_t HatchFore;
  uint32_t HatchBack;
  uint32_t BrushColor;
};
inline constexpr int32_t kHatchDiagonalCross = 5;
inline constexpr int32_t kHatchPercent50 = 12;
// The look of system colour Code; codes other than 1, 2 and 3 share the
// look of an unknown system colour (its name comes from SystemColorName).
const TSystemColorLook& SystemColorLook(int32_t code);
// "(Contour Cut Color)" ...; "*System: " + Code + ")" for unknown codes.
std::string SystemColorName(int32_t code);

// Index 0..39 of the first built-in colour whose value equals the low 24
// bits of Ref; -1 when none.
int32_t BuiltInColorIndex(int32_t ref);
// Red, green and blue of Color in decimal, joined by ",".
std::string ColorToRgbText(uint32_t color);

// Color starts as kNoColorPlaceholder and the answer as false; nothing
// more for a negative Ref or a null Server. Document colours give their
// server colour, RGB references their value, system colours their display
// colour (all with alpha $FF, true); a missing document colour gives
// kMissingColorPlaceholder; gradients, textures and logos
// kResourceColorPlaceholder (false).
bool FillRefToColor(const TLocalUniColorServer* server, int32_t ref, uint32_t& color);
// False with kNoColorPlaceholder for -1, without looking for a document;
// else FillRefToColor with the colour server of Link's document.
bool LinkFillRefToColor(IznLinkObj* link, int32_t ref, uint32_t& color);
// FillRefToColor with the current document's colour server; false with
// Color untouched when there is none.
bool ActiveFillRefToColor(int32_t ref, uint32_t& color);
// Name is cleared; false only for a null Server, else true with the name
// of the reference ("Clear", "Mask", "Default", the colour's name, ...;
// empty for kinds that have no name).
bool FillRefToName(const TLocalUniColorServer* server, int32_t ref, std::string& name);

}  // namespace zn
