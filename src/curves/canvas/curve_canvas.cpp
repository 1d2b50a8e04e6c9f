/*
 * Draws the pieces of a curve in one walk over contours and nodes, the corner piece of a node
 * before the straight piece that follows it. Points arrive already mapped by a single draw matrix,
 * so clipping, flattening and rounding all work in target coordinates. The whole-curve entry
 * points supply the line routine and clip box, and the overlay entry turns its check into the
 * walk's abort hook.
 */
#include "curves/canvas/curve_canvas.h"

#include "geometry/conic/conic_flatten.h"
#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

// The pieces of every contour of two or more nodes, conics only where their
// control triangle meets Clip, lines through Line(a, b). False when Abort
// stopped the walk.
template <class Line>
bool DrawPieces(const TBaseCurve& curve, TCanvas& canvas, Line&& line, const TAffineMatrix& m, const TRect2D& clip,
                TDrawAbortFunc abort, void* userData) {
  // A null hook never stops the walk. One contour of three nodes asks a given hook 1 + 1 + 3 = 5
  // times.
  auto aborted = [&] { return abort && abort(userData); };
  if (aborted()) return false;
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    if (aborted()) return false;
    const TBaseContour& c = *curve.GetContour(k);
    if (c.GetNodeCount() < 2) continue;
    for (int32_t i = c.First; i <= c.Last; ++i) {
      if (aborted()) return false;
      TCurvePiece piece;
      if (c.GetCornerPiece(i, &m, piece)) {
        // A conic of positive weight stays inside its control triangle, so a triangle clear of the
        // clip box is skipped before flattening; lines go out untested.
        if (piece.IsLine)
          line(RoundPoint2D(piece.P0), RoundPoint2D(piece.P2));
        else if (RectsOverlap(ConicHullBounds(piece.P0, piece.P1, piece.P2), clip, 0))
          DrawConicOnCanvas(canvas, piece.P0, kCanvasFlatness, piece.W, piece.P1, piece.P2);
      }
      if (c.GetStraightPiece(i, &m, piece)) line(RoundPoint2D(piece.P0), RoundPoint2D(piece.P2));
    }
  }
  return true;
}

// The overlay check and the stage it is asked for, passed through Draw's
// abort hook.
struct TPaintCheckArgs {
  const TEditPaintCheck* Check;
  int32_t Stage;
  TCanvasEx* Canvas;
};

// The check returns True to go on, the hook True to stop, hence the negation.
bool StopPainting(void* userData) {
  auto* args = static_cast<TPaintCheckArgs*>(userData);
  return !(*args->Check)(args->Stage, *args->Canvas);
}

}  // namespace

void DrawConicOnCanvas(TCanvas& canvas, const TPoint2D& p0, float flatness, float weight, const TPoint2D& p1,
                       const TPoint2D& p2) {
  FlattenConic(p0, p1, p2, weight, flatness, [&canvas](const TCubicBezier& b) {
    const TPoint points[4] = {RoundPoint2D(b.P0), RoundPoint2D(b.P1), RoundPoint2D(b.P2), RoundPoint2D(b.P3)};
    canvas.PolyBezier(points);
  });
}

bool Draw(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* matrix, TDrawAbortFunc abort, void* userData,
          bool useCurveMatrix) {
  auto line = [&canvas](const TPoint& a, const TPoint& b) {
    canvas.DrawTo(a.X, a.Y, true);
    canvas.DrawTo(b.X, b.Y, false);
  };
  return DrawPieces(curve, canvas.Canvas(), line, curve.GetDrawMatrix(useCurveMatrix, matrix),
                    RectToRect2D(canvas.ClipRect()), abort, userData);
}

void DrawToCanvas(const TBaseCurve& curve, TCanvas& canvas, const TRect2D& r, const IMatrix* matrix,
                  bool useCurveMatrix) {
  auto line = [&canvas](const TPoint& a, const TPoint& b) {
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
  };
  // R is mapped through Matrix only, never through the curve's own matrix.
  DrawPieces(curve, canvas, line, curve.GetDrawMatrix(useCurveMatrix, matrix), matrix ? matrix->TransformRect(r) : r,
             nullptr, nullptr);
}

bool DrawEditOverlay(const TBaseCurve& curve, int32_t stage, TCanvasEx& canvas, const IMatrix* matrix,
                     const TEditPaintCheck& check) {
  if (check && !check(stage, canvas)) return false;
  // The hook is called only while Draw runs, so a pointer to this local is enough.
  TPaintCheckArgs args{&check, stage, &canvas};
  return Draw(curve, canvas, matrix, check ? &StopPainting : nullptr, &args, true);
}

}  // namespace zn
