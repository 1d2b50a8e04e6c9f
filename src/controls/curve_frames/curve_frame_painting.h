#pragma once
// Drawing the curve frames' pictures into the view bitmaps: geometric
// curves through the view matrix, welder segment lists through the map from
// the work square to the view, objects, and the view's caption.
#include <QPainter>

#include "curves/weld/curve_list.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/interface_list.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

// A pen Width pixels wide in Color (0xAARRGGBB); width 0 is a hairline.
QPen FramePen(TColor32 color, float width, bool dashed = false);

// Curve through View, stroked with Pen.
void StrokeCurve(QPainter& painter, const TGeoCurve& curve, const TAffineMatrix& view, const QPen& pen);
// Every curve of Geo (null ignored) through View, stroked with Pen or, with
// a null pen, filled with Fill.
void StrokeCompound(QPainter& painter, const TCompoundGeo* geo, const TAffineMatrix& view, const QPen& pen);
void FillCompound(QPainter& painter, const TCompoundGeo* geo, const TAffineMatrix& view, TColor32 fill);

// List (null ignored) through WorkToView: its contours as whole paths, or
// with Segments every segment on its own. Quadratic pieces are drawn as
// their exact cubic forms.
void StrokeCurveList(QPainter& painter, const weld::TCurveList* list, const TAffineMatrix& workToView, const QPen& pen,
                     bool segments);

// The objects drawn into Bitmap through View.
void DrawItems(TBitmap32& bitmap, const TInterfaceList& items, const TAffineMatrix& view);

// Text at (10, 10) of the view.
void DrawViewCaption(QPainter& painter, const std::string& text);

}  // namespace zn
