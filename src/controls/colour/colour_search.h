#pragma once
// Searching the colour library: the colours of every palette that lie
// within a tolerance of a given colour (by the 0..255 distance of their
// screen colours, nearest first), or whose name or code holds a text
// (exact matches first).
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

class TColorLib;
class TStandardColorConverter;
class TUniColorPalette;
class TuniColorObj;

struct TColMatch {
  int32_t ColorIndex = 0;
  int32_t PaletteIndex = 0;
  int32_t Distance2 = 0;
  // Opaque ARGB of the colour on screen.
  uint32_t DisplayColor = 0;
  TUniColorPalette* Palette = nullptr;
  TuniColorObj* Color = nullptr;
};

// Colours whose squared distance to Target ($RRGGBB) is at most
// Tolerance², nearest first (equal distances in library order).
std::vector<TColMatch> FindMatchingColours(const TColorLib& lib, const TStandardColorConverter& converter,
                                           uint32_t target, int32_t tolerance);
// Colours whose name or code holds Text, ignoring case: those whose name or
// code equals it first, then the rest, each in library order. Nothing for
// an empty text. Distance2 is 0.
std::vector<TColMatch> FindColoursByName(const TColorLib& lib, const TStandardColorConverter& converter,
                                         const std::u16string& text);

// "Difference": the distance rounded.
int32_t MatchDifference(const TColMatch& match);
// "Color Palette": vendor, a blank and the palette name.
std::u16string MatchPaletteText(const TUniColorPalette& palette);

}  // namespace zn
