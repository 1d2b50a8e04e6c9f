#pragma once
// TShapeArtPainter: the pick list of one shape-art group, its shapes drawn
// as thin black outlines. Each painter names the group it shows and selects
// it in the server when it refreshes.
#include <cstdint>

#include "drawing/stored_dynamic_painter.h"
#include "foundation/resources/global_server.h"

namespace zn {

class TCapPath;

// Numbers of the five group pick lists (groups 0 to 4 in order) and the
// properties that use them.
inline constexpr int32_t kShapeArtGroupCount = 5;
inline constexpr int32_t kShapeArtFirstPainterID = 220;
inline constexpr int32_t kShapeArtPropIDs[kShapeArtGroupCount] = {100455, 100458, 100459, 100460, 100461};

// Strokes Path with an opaque black pen 1 pixel wide into Target, scaled
// to fit and centred.
void DrawShapeArt(QPainter& canvas, const TCapPath& path, const TRect& target);

class TShapeArtPainter : public TStoredDynamicPainter {
 public:
  // Cells of 64 x 64 pixels, a preview of 140 x 140.
  TShapeArtPainter(TRef<IGlobalServer> server, int32_t groupIndex, int32_t choiceRows, int32_t columns);

  // Selects the painter's group, then refreshes as the base does; nothing
  // without a server object.
  void Refresh(int32_t index) override;
  // The shape on white inside an 8-pixel margin, tinted and framed when
  // Selected; nothing for a position that shows no shape.
  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // White, and the shape inside a 20-pixel margin.
  void DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) override;

  int32_t GroupIndex;

 private:
  const TCapPath* PathAt(int32_t index) const;
};

}  // namespace zn
