#pragma once
// The areas of a shown page that a document change asks to be painted
// again: the links of the page's subtree keep their redraw areas and carry
// lsUpdateArea while they hold some.
#include "drawing/link_interfaces.h"
#include "geometry/vector2d.h"

namespace zn {

// What no redraw area gives: inverted, so that RectIsValid rejects it and a
// union with it is the other rectangle.
inline constexpr TRect2D kNoRedrawArea{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};

// The union of the redraw areas of Page and of every link below it that
// carries lsUpdateArea, descending only where the child status carries it;
// kNoRedrawArea when nothing does.
TRect2D CollectRedrawAreas(IznLinkObj* page);

}  // namespace zn
