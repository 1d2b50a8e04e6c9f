#pragma once
// TGradientPainter: the pick lists of gradients: swatch cells on white (light
// blue when selected) with a soft shadow, no preview, "Edit Gradient" in
// place of "More Items...", and the palettes of its server as categories.
#include <cstdint>
#include <string>

#include "drawing/stored_dynamic_painter.h"
#include "resources/category_forwarding.h"

namespace zn {

class TGradientPainter : public TStoredDynamicPainter, public TForwardedCategories {
 public:
  TGradientPainter(TRef<IDynamicServer> server, int32_t choiceRows, int32_t columns, int32_t itemWidth,
                   int32_t itemHeight, int32_t activeRows);

  // The gradient in the cell inset by 8 pixels, over the cell's background,
  // with a shadow and, when Focused, a focus frame; nothing for a position
  // that shows no gradient.
  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // "Choice: " and the catalogue index, or "Active: " and the active index.
  std::string GetItemHint(int32_t index) const override;

 private:
  ICategoryServer* ForwardedCategories() const override;
};

}  // namespace zn
