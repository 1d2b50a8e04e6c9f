#pragma once
// The soft blue highlight behind the selected item of owner-drawn lists,
// combo boxes and tree views: a picture of the item's size made of two
// colour ramps (a light upper half, a deeper lower half) with a grey frame,
// blended over what is painted below at a master alpha of 96 of 255.
#include <QImage>
#include <QRect>

class QPainter;

namespace zn {

// Master alpha of the highlight (of 255).
inline constexpr int kItemHighlightAlpha = 96;

// The highlight picture of Size, unblended (opaque ARGB32).
QImage ItemHighlightImage(const QSize& size);
// Blends the picture over Rect; nothing for an empty rectangle.
void DrawItemHighlight(QPainter& painter, const QRect& rect);

}  // namespace zn
