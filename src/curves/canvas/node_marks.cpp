/*
 * Draws editing marks for a curve's nodes, sliders and open ends, and the outline of a single
 * contour, with pens that combine with the pixels below. Node data comes in world coordinates and
 * passes through the optional mapper just before drawing. Each routine also gathers the area it
 * touched and reports it to the canvas once, after its last mark.
 */
#include "curves/canvas/node_marks.h"

#include "curves/canvas/curve_canvas.h"

namespace zn {
namespace {

TPoint2D MapPt(const IMatrix* mapper, const TPoint2D& p) { return mapper ? mapper->TransformPt(p) : p; }

// Squares drawn by a marker routine, and the pixels they cover.
class TMarkerPainter {
 public:
  explicit TMarkerPainter(TCanvasEx& canvas) : canvas_(canvas) {}
  // Reports the union of all marks when the painter goes out of scope; an area without width or
  // height is left out.
  ~TMarkerPainter() {
    if (area_.Left < area_.Right && area_.Top < area_.Bottom) canvas_.IncludeRect(area_);
  }

  // The square of TCanvasEx::DrawSquareF with its pixels.
  void Square(const TPoint2D& p, int32_t r) {
    canvas_.DrawSquareF(p, r);
    const TPoint q = RoundPoint2D(p);
    // Right and bottom are exclusive. A negative R gives an odd width centred on the pixel: -1
    // covers q - 1 to q + 2, three pixels, while 2 covers q - 2 to q + 2, four.
    Include(r >= 0 ? TRect{q.X - r, q.Y - r, q.X + r, q.Y + r} : TRect{q.X + r, q.Y + r, q.X - r + 1, q.Y - r + 1});
  }
  void Include(const TRect& r) {
    area_ = {std::min(area_.Left, r.Left), std::min(area_.Top, r.Top), std::max(area_.Right, r.Right),
             std::max(area_.Bottom, r.Bottom)};
  }

 private:
  TCanvasEx& canvas_;
  TRect area_ = kNoDrawnArea;
};

}  // namespace

void DrawNodeSliders(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* mapper) {
  TRect2D spanned = kEmptyCurveBounds;
  auto square = [&](const TPoint2D& world, int32_t r) {
    const TPoint2D p = MapPt(mapper, world);
    canvas.DrawSquareF(p, r);
    spanned = RectIncludePt(spanned, p);
  };
  TNodeInfo info;
  for (int32_t i = 0; i < curve.GetControlPtCount(); ++i) {
    curve.GetNodeInfoAt(i, info);
    if (info.HasSliders) {
      canvas.SetPenMode(pmNotXor, false, kSliderMarkColor);
      // With JoinPrev the previous node's arc ends at this same point, so the start square is left
      // out. A slider of 1 would put the square on the neighbour's own point and is skipped too.
      if (!info.JoinPrev && info.Slider1 < 1) square(VecLerp(info.Point, info.PrevPoint, info.Slider1), -1);
      if (info.Slider2 < 1) square(VecLerp(info.Point, info.NextPoint, info.Slider2), -1);
    } else {
      canvas.SetPenMode(pmNot, false, clBlue);
      square(info.Point, 2);
    }
  }
  // Only square centres were gathered, so the box grows by 8 to take in the squares around them.
  if (RectIsValid(spanned)) canvas.IncludeRect(Rect2DToRect(RectInflate(spanned, 8)));
}

void DrawNodeMarks(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* mapper) {
  TMarkerPainter painter(canvas);
  canvas.SetPenMode(pmNot, false, clBlue);
  TNodeInfo info;
  for (int32_t i = 0; i < curve.GetControlPtCount(); ++i) {
    curve.GetNodeInfoAt(i, info);
    if (!info.HasSliders) {
      painter.Square(MapPt(mapper, info.Point), 2);
      continue;
    }
    const TPoint2D start = VecLerp(info.Point, info.PrevPoint, info.Slider1);
    const TPoint2D end = VecLerp(info.Point, info.NextPoint, info.Slider2);
    const float w = info.Weight;
    // The conic's point at parameter 1/2. With weight 1 and Y values 0, 4, 0 for start, node and
    // end it gives (0 + 8 + 0) / 4 = 2.
    const TPoint2D mid{(start.X + 2 * w * info.Point.X + end.X) / (2 * w + 2),
                       (start.Y + 2 * w * info.Point.Y + end.Y) / (2 * w + 2)};
    painter.Square(MapPt(mapper, mid), -1);
  }
}

void DrawOpenEnds(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* mapper) {
  TMarkerPainter painter(canvas);
  canvas.SetPenMode(pmNotXor, false, kOpenEndMarkColor);
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    const TBaseContour& c = *curve.GetContour(k);
    if (!c.IsOpen) continue;
    TPoint2D p;
    curve.GetNodePoint(c.First, true, p);
    // First and last node get different sizes, 11 and 13 pixels wide, which tells the ends apart.
    painter.Square(MapPt(mapper, p), -5);
    curve.GetNodePoint(c.Last, true, p);
    painter.Square(MapPt(mapper, p), -6);
  }
}

void DrawContourOutline(const TBaseContour& contour, TCanvasEx& canvas, const IMatrix* mapper, bool setPen) {
  if (setPen) canvas.SetPenMode(pmNotXor, true, kSliderMarkColor);
  TAffineMatrix m = contour.Curve->GetDrawMatrix(true, mapper);
  // Added after the mapping, so the outline shifts by one unit of the target right and down at
  // every zoom.
  m.DX += 1;
  m.DY += 1;
  TMarkerPainter painter(canvas);
  contour.ForEachPiece(&m, [&](const TCurvePiece& piece) {
    if (piece.IsLine)
      canvas.LineF(piece.P0, piece.P2);
    else
      DrawConicOnCanvas(canvas.Canvas(), piece.P0, kCanvasFlatness, piece.W, piece.P1, piece.P2);
    // The control point counts as well, because the conic bulges towards it beyond the box of its
    // two ends.
    for (const TPoint2D& p : {piece.P0, piece.P1, piece.P2}) {
      const TPoint q = RoundPoint2D(p);
      painter.Include({q.X, q.Y, q.X + 1, q.Y + 1});
    }
  });
}

}  // namespace zn
