#pragma once
// The node markers that the node editors draw into their overlays, all
// self-inverse (drawn twice, the pixels come back): slider handles, node
// points, arc midpoints, open contour ends and dotted contour outlines.
// Points are the curve's world points mapped through Mapper (world to
// device; null for none). Each routine adds what it drew to the canvas's
// drawn area.
#include "curves/base_curve.h"
#include "drawing/overlay/canvas_ex.h"

namespace zn {

inline constexpr TColor32 kSliderMarkColor = 0xFF0080FF;   // RGB(0, 128, 255)
inline constexpr TColor32 kOpenEndMarkColor = 0xFF0064C8;  // RGB(0, 100, 200)

// Rounded nodes: their arc start and end (a point shared with the previous
// node's arc drawn once, by that node; none at a slider of 1 or more).
// Other nodes: their point. The area spanned by the points, grown by 8
// pixels, joins the drawn area.
void DrawNodeSliders(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* mapper);
// Sharp nodes by their point, rounded ones by their arc midpoint.
void DrawNodeMarks(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* mapper);
// The first and last node of every open contour.
void DrawOpenEnds(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* mapper);
// The contour one pixel right of and below its place; with SetPen in a
// dotted inverting pen.
void DrawContourOutline(const TBaseContour& contour, TCanvasEx& canvas, const IMatrix* mapper, bool setPen);

}  // namespace zn
