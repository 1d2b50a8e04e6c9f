#pragma once
// TRulerDrawer: what a ruler draws on. Positions are ruler coordinates: Along
// runs from the ruler's start (0) to its length, Across from its outer edge
// (0) to its thickness, where the ticks stand. The screen ruler draws into
// its bitmap through one, printable rulers through a drawer that maps ruler
// coordinates onto a page.
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/bitmap/color32.h"

namespace zn {

// The ink of ticks, lines and texts, and the grey of the marks beside them.
inline constexpr TColor32 kRulerInk = 0xFF000000;
inline constexpr TColor32 kRulerGrey = 0xFF7F7F7F;

// Ruler lengths and layouts round to the nearest whole unit, exact halves to
// the even neighbour.
inline int32_t RoundRulerUnits(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

class TRulerDrawer {
 public:
  virtual ~TRulerDrawer() = default;

  // A label with its top-left corner at (Along, Across).
  virtual void DrawText(const std::string& text, bool bold, float along, float across) = 0;
  virtual int32_t TextWidth(const std::string& text) const = 0;
  virtual int32_t TextHeight(const std::string& text) const = 0;
  // A line across the ruler at Along, from Across From to To.
  virtual void DrawTick(TColor32 color, float along, float from, float to) = 0;
  // A line along the ruler at Across, from Along From to To.
  virtual void DrawLine(TColor32 color, float across, float from, float to) = 0;
  virtual int32_t GetLength() const = 0;
  virtual int32_t GetThickness() const = 0;
  virtual int32_t GetThickness2() const = 0;
  // Across position of the labels: two tick units.
  virtual int32_t GetLabelOffset() const = 0;
  virtual int32_t GetUnitRounded() const = 0;
  // The unit of tick lengths: a tick of level n is n units long.
  virtual float GetTickUnit() const = 0;
};

}  // namespace zn
