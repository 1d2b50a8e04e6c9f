#pragma once
// TTexture32Painter: the pick lists of textures: 120 x 126 cells with the
// thumbnail and name, a 300 x 332 preview, and the categories of its server.
#include <cstdint>
#include <string>

#include "drawing/stored_dynamic_painter.h"
#include "foundation/resources/global_server.h"
#include "resources/category_forwarding.h"

namespace zn {

// The number the start-up registers the texture pick-list painter under.
inline constexpr int32_t kTexturePainterID = 120;

class TTexture32Painter : public TStoredDynamicPainter, public TForwardedCategories {
 public:
  // Start-up passes 4 catalogue rows, 4 columns and 2 active rows; the
  // texture dialog 4, 4 and 0.
  TTexture32Painter(TRef<IGlobalServer> server, int32_t choiceRows, int32_t columns, int32_t activeRows);

  // Also empties the catalogue maps: the catalogue grid shows every item in
  // catalogue order.
  void ClearMaps() override;
  // The texture's cell on white, or light blue when Selected (the pickers
  // pass the selection for both), with a focus frame around a selected one;
  // nothing for a position that shows no texture.
  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // The texture's preview image at Rect's top-left.
  void DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) override;
  // "Choice: " and the catalogue index, or "Active: " and the active index.
  std::string GetItemHint(int32_t index) const override;


 private:
  class TFileTexture32* TextureAt(int32_t serverIndex) const;
  ICategoryServer* ForwardedCategories() const override;
};

}  // namespace zn
