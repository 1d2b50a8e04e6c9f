/*
 * Paints curve areas and the brush mark straight onto a canvas, holding no state between calls;
 * the brush shape is drawn before its cross, each in its own not-xor pen.
 */
#include "editing/erase/eraser_drawing.h"

#include <QBrush>
#include <QColor>

#include "drawing/overlay/canvas_ex.h"
#include "drawing/qt_path.h"

namespace zn {
namespace {

constexpr float kFillFlatness = 0.25f;

}  // namespace

void FillCurve(TCanvas& canvas, const TGeoCurve& area, const IMatrix& matrix, TColor32 colour) {
  const QPainterPath path = GeoCurveToPath(area, &matrix, kFillFlatness);
  canvas.Painter().fillPath(path, QBrush(QColor::fromRgba(colour)));
}

void DrawBrush(TCanvas& canvas, const TRect& square, const TPoint& centre, bool round, TColor32 brushColour,
               TColor32 crossColour, int32_t crossSize) {
  SetNotXorPenStyle(canvas, brushColour, true);
  if (round)
    canvas.Ellipse(square.Left, square.Top, square.Right, square.Bottom);
  else
    canvas.Rectangle(square);
  SetNotXorPenStyle(canvas, crossColour, false);
  canvas.MoveTo(centre.X - crossSize, centre.Y);
  // The extra 1 goes on the far end alone: with centre 100 and size 5 the arm runs from 95 to 106.
  canvas.LineTo(centre.X + crossSize + 1, centre.Y);
  canvas.MoveTo(centre.X, centre.Y - crossSize);
  canvas.LineTo(centre.X, centre.Y + crossSize + 1);
}

}  // namespace zn
