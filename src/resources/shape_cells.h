#pragma once
// What clip art and shape art share: fitting a shape into a pick-list cell
// or preview, marking the selected cell, and the curve an inserted shape
// becomes.
#include <QTransform>
#include <functional>

#include "geometry/curve/geo_curve.h"
#include "geometry/curve/path_sink.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

// Library shapes are inserted at 100 times their stored size, in
// millimetres.
inline constexpr float kInsertedShapeScale = 100.0f;

// A new curve of Path scaled by kInsertedShapeScale, as the insert commands
// turn a library shape into a curve object; null when it has no contour.
TGeoCurvePtr MakeInsertedShapeCurve(const IPathSource& path);
// Scales Bounds uniformly by the smaller of the two ratios of Target to
// Bounds (2147483648 for a ratio that cannot be formed) and centres it in
// Target.
QTransform FitShapeTransform(const TRect2D& bounds, const TRect& target);
// Rect shrunk by D pixels on every side.
TRect InsetRect(const TRect& rect, int32_t d);
// A dotted frame just inside Rect, as a focused list cell has.
void DrawCellFocus(QPainter& canvas, const TRect& rect);
// A pick-list cell of a shape: DrawShape draws into the white cell shrunk
// by Margin, then a selected cell gets the selection tint and frame.
void PaintShapeCell(QPainter& canvas, const TRect& rect, bool selected, int32_t margin,
                    const std::function<void(QPainter&, const TRect&)>& drawShape);
// A big preview of a shape: white, and DrawShape into Rect shrunk by Margin.
void PaintShapePreview(QPainter& canvas, const TRect& rect, int32_t margin,
                       const std::function<void(QPainter&, const TRect&)>& drawShape);

}  // namespace zn
