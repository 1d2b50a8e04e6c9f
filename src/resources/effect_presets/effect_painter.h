#pragma once
// TEffectPainter: the pick list of effect presets: the palettes as its
// categories and the presets of the shown palette as 160 x 155 cells with
// thumbnail and name, with a 470 x 320 preview.
#include <cstdint>

#include "drawing/stored_dynamic_painter.h"
#include "foundation/resources/global_server.h"
#include "resources/category_forwarding.h"

namespace zn {


// The number the start-up registers the preset pick list under, and the
// property that uses it.
inline constexpr int32_t kEffectPainterID = 250;
inline constexpr int32_t kEffectPresetPropID = 100463;

class TEffectPainter : public TStoredDynamicPainter, public TForwardedCategories {
 public:
  // Start-up passes 3 catalogue rows and 3 columns; the effects dialog 3
  // and 2.
  TEffectPainter(TRef<IGlobalServer> server, int32_t choiceRows, int32_t columns);

  // Also empties the catalogue maps: the catalogue grid shows every preset
  // in catalogue order.
  void ClearMaps() override;
  // On white: the thumbnail at (5, 5) and the name centred below it at 120;
  // a focus frame when Selected. A preset without thumbnail leaves the
  // cell as it is.
  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // On white, the preview picture centred in Rect; nothing without one.
  void DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) override;

 private:
  ICategoryServer* ForwardedCategories() const override;
};

}  // namespace zn
