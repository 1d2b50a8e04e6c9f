/*
 * Both searches walk the whole library through ForEachColour and collect TColMatch records, one by
 * screen distance and the other by name or code. The records hold plain pointers to palettes and
 * colours, so they are usable only while those stay in the library. The two small functions at the
 * end turn a match and its palette into display values.
 */
#include "controls/colour/colour_search.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "controls/colour/channel_models.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_name_paths.h"

namespace zn {
namespace {

// Folds one UTF-16 unit at a time by the C locale, so the length stays the same.
std::u16string Folded(std::u16string text) {
  for (char16_t& ch : text) ch = static_cast<char16_t>(std::towlower(static_cast<wint_t>(ch)));
  return text;
}

// Every colour of the library in order, with its palette and indexes.
template <class TVisit>
void ForEachColour(const TColorLib& lib, TVisit visit) {
  for (int32_t p = 0; p < lib.GetPaletteCount(); ++p) {
    TUniColorPalette* palette = lib.GetPalette(p);
    for (int32_t c = 0; c < palette->GetCount(); ++c) visit(p, *palette, c, *palette->GetColor(c));
  }
}

}  // namespace

std::vector<TColMatch> FindMatchingColours(const TColorLib& lib, const TStandardColorConverter& converter,
                                           uint32_t target, int32_t tolerance) {
  std::vector<TColMatch> matches;
  // Comparing squares spares a root per colour. Tolerance 10 gives 100, which channel differences
  // of 6, 8 and 0 just meet. The square has to fit int32_t, so tolerance may not exceed 46340.
  const int32_t limit = tolerance * tolerance;
  ForEachColour(lib, [&](int32_t p, TUniColorPalette& palette, int32_t c, TuniColorObj& item) {
    const uint32_t display = ScreenColour(converter, item.Color);
    int32_t d2 = 0;
    // Shifts 0, 8 and 16 cover blue, green and red. Alpha is left out, so an opaque display colour
    // compares with a target that has none.
    for (int shift = 0; shift <= 16; shift += 8) {
      const int32_t d = static_cast<int32_t>(display >> shift & 0xFF) - static_cast<int32_t>(target >> shift & 0xFF);
      d2 += d * d;
    }
    if (d2 <= limit) matches.push_back({c, p, d2, display, &palette, &item});
  });
  // Stable, so that equal distances stay in library order.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const TColMatch& a, const TColMatch& b) { return a.Distance2 < b.Distance2; });
  return matches;
}

std::vector<TColMatch> FindColoursByName(const TColorLib& lib, const TStandardColorConverter& converter,
                                         const std::u16string& text) {
  std::vector<TColMatch> exact, partial;
  const std::u16string wanted = Folded(text);
  // An empty text would be found in every name.
  if (wanted.empty()) return {};
  ForEachColour(lib, [&](int32_t p, TUniColorPalette& palette, int32_t c, TuniColorObj& item) {
    // The stored name is split so that only name and code are searched, not the origin.
    std::u16string name, code, origin;
    SplitPalettePath(item.Name, name, code, origin);
    name = Folded(name);
    code = Folded(code);
    const TColMatch match{c, p, 0, ScreenColour(converter, item.Color), &palette, &item};
    if (name == wanted || code == wanted)
      exact.push_back(match);
    else if (name.find(wanted) != std::u16string::npos || code.find(wanted) != std::u16string::npos)
      partial.push_back(match);
  });
  exact.insert(exact.end(), partial.begin(), partial.end());
  return exact;
}

int32_t MatchDifference(const TColMatch& match) {
  // A squared distance of 50 has the root 7.07 and shows as 7.
  return static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(match.Distance2))));
}

std::u16string MatchPaletteText(const TUniColorPalette& palette) { return palette.Vendor + u" " + palette.PaletteName; }

}  // namespace zn
