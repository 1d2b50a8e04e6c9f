#pragma once
// Glyph outlines of the font engine (platform/font_face.h) drawn into a
// recorded path through a point mapping.
#include <functional>
#include <vector>

#include "import/model/vector_path.h"
#include "platform/font_face.h"

namespace zn {

// Appends the figures of Outline, every point mapped by Map.
void AddFontOutline(TVectorPath& path, const std::vector<TFontPathPoint>& outline,
                    const std::function<TPoint2D(const TFontPathPoint&)>& map);

}  // namespace zn
