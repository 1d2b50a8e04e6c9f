#pragma once
// The soft blue highlight over the hot item of owner-drawn grids: a
// vertical two-part gradient with a grey frame, blended over what is
// painted below.
#include <QRect>

class QPainter;

namespace zn {

// Master alpha of the highlight (of 255).
inline constexpr int kItemHighlightAlpha = 96;

void DrawItemHighlight(QPainter& painter, const QRect& rect);

}  // namespace zn
