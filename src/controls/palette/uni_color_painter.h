#pragma once
// TUniColorPainter: the cells of the colour server's pick lists, a swatch of
// the colour with its name written on it in a colour that stays readable.
#include <cstdint>
#include <string>

#include "drawing/stored_dynamic_painter.h"

namespace zn {

class IUniColorServer;

// Painter and formatter id of colours in the property registries.
inline constexpr int32_t kColorPainterID = 100;
inline constexpr char kEditColorCaption[] = "Edit Color...";

// The text colour on a swatch of Color ($RRGGBB): silver on dark colours,
// white on middle ones, black on light ones.
uint32_t SwatchTextColor(uint32_t color);

class TUniColorPainter final : public TStoredDynamicPainter {
 public:
  // Cells of 100 x 22 pixels in two columns, 15 catalogue and 8 active rows.
  explicit TUniColorPainter(TRef<IDynamicServer> server);

  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // "Choice: " or "Active: " and the server index.
  std::string GetItemHint(int32_t index) const override;

 private:
  IUniColorServer* colors_;  // the server's colour interface, null when it has none
};

}  // namespace zn
