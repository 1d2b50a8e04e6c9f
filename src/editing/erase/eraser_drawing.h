#pragma once
// The marks of the eraser and the brush on the view: the stroke's area
// filled in a light colour and the brush outline at the pointer. Kept apart
// so the stroke logic stays free of the painting library.
#include <cstdint>

#include "drawing/overlay/canvas.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/matrix_obj.h"

namespace zn {

// Area (document units) through Matrix, filled with Colour (flatness a
// quarter pixel).
void FillCurve(TCanvas& canvas, const TGeoCurve& area, const IMatrix& matrix, TColor32 colour);
// The brush in the screen rectangle Square: a hollow circle (Round) or
// square in a dotted inverting pen of BrushColour, with a not-xor cross of
// CrossSize pixels at Centre.
void DrawBrush(TCanvas& canvas, const TRect& square, const TPoint& centre, bool round, TColor32 brushColour,
               TColor32 crossColour, int32_t crossSize);

}  // namespace zn
