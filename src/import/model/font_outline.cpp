/*
 * Replays the typed points of glyph outlines as move, line, cubic and close calls on a path.
 */
#include "import/model/font_outline.h"

namespace zn {

void AddFontOutline(TVectorPath& path, const std::vector<TFontPathPoint>& outline,
                    const std::function<TPoint2D(const TFontPathPoint&)>& map) {
  for (size_t i = 0; i < outline.size(); ++i) {
    const TFontPathPoint& p = outline[i];
    const uint8_t type = p.Type & static_cast<uint8_t>(~kPathClose);
    if (type == kPathStart) {
      path.MoveTo(map(p));
    } else if (type == kPathBezier && i + 2 < outline.size()) {
      // A cubic uses this point and the next two; when fewer than two follow, the point becomes a
      // line end instead.
      path.CubicTo(map(p), map(outline[i + 1]), map(outline[i + 2]));
      i += 2;
    } else {
      path.LineTo(map(p));
    }
    // After a cubic, i stands on its last point, whose close flag counts.
    if (outline[i].Type & kPathClose) path.CloseFigure();
  }
}

}  // namespace zn
