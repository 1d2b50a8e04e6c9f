#pragma once
// TVecPalPainter: the pick list of one clip-art category: its palettes as
// the list's categories and the loaded palette's shapes, filled black, as
// the catalogue grid. Each painter names the category it shows and makes it
// the server's current one when it refreshes.
#include <cstdint>

#include "drawing/stored_dynamic_painter.h"
#include "foundation/resources/global_server.h"
#include "resources/category_forwarding.h"

namespace zn {

class TClipCrv;

// Numbers the start-up registers the two clip-art pick lists under, and the
// properties that use them.
inline constexpr int32_t kClipArtPainterID = 200;
inline constexpr int32_t kLogoPainterID = 201;
inline constexpr int32_t kClipArtPropID = 100133;
inline constexpr int32_t kLogoPropID = 100457;

// Fills Shape in opaque black into Target, scaled to fit and centred.
void DrawClipShape(QPainter& canvas, const TClipCrv& shape, const TRect& target);

class TVecPalPainter : public TStoredDynamicPainter, public TForwardedCategories {
 public:
  // Cells of 90 x 90 pixels, a preview of 300 x 332.
  TVecPalPainter(TRef<IGlobalServer> server, int32_t categoryID, int32_t choiceRows, int32_t columns);
  // The same with a layout of its own (the clip-art dialog).
  TVecPalPainter(TRef<IGlobalServer> server, int32_t categoryID, int32_t choiceRows, int32_t columns,
                 int32_t cellWidth, int32_t cellHeight, int32_t previewWidth, int32_t previewHeight);

  // Makes the painter's category current, then refreshes as the base does;
  // nothing without a server object.
  void Refresh(int32_t index) override;
  // The shape on white inside a 10-pixel margin, tinted and framed when
  // Selected; nothing for a position that shows no shape.
  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // White, and the shape inside a 20-pixel margin.
  void DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) override;

  int32_t CategoryID;

 private:
  const TClipCrv* ShapeAt(int32_t index) const;
  ICategoryServer* ForwardedCategories() const override;
};

}  // namespace zn
