/*
 * Moves pieces between document and curve coordinates and between lists and linked chains, and
 * draws them on an overlay canvas.
 */
#include "editing/curve_tools/tool_chains.h"

#include "curves/canvas/curve_canvas.h"
#include "curves/edit/curve_chopper.h"

namespace zn {

TQRSegment* ToCurveChain(const TBaseCurve& curve, TQRSplineList pieces) {
  if (pieces.empty()) return nullptr;
  // The curve's matrix leads to document coordinates, so its inverse leads back. The list was
  // taken by value, so the caller's pieces stay unmapped.
  MapPieces(pieces, *curve.GetIMatrix()->Inverse());
  return TCurveChopper::SplinesToSegments(pieces);
}

TQRSplineList ChainToSplines(TQRSegment* chain) {
  TQRSplineList pieces;
  // Straight segments get weight 0, as in LinePiece, whatever weight they store.
  for (const TQRSegment* s : TQRSegment::ChainToList(chain))
    pieces.emplace_back(s->StartPt, s->CtrlPt, s->EndPt, s->IsLine ? 0.0f : s->Weight);
  TQRSegment::FreeChain(chain);
  return pieces;
}

void MapPieces(TQRSplineList& pieces, const IMatrix& m) {
  for (TQRSpline& piece : pieces) piece.Transform(m);
}

TQRSpline LinePiece(const TPoint2D& a, const TPoint2D& b) { return TQRSpline(a, VecLerp(a, b, 0.5f), b, 0); }

void DrawPieces(TCanvasEx& canvas, const TQRSplineList& pieces, const IMatrix& m) {
  for (const TQRSpline& piece : pieces) {
    const TPoint2D a = m.TransformPt(piece.StartPt);
    const TPoint2D b = m.TransformPt(piece.EndPt);
    if (piece.IsLine) {
      canvas.LineF(a, b);
    } else {
      DrawConicOnCanvas(canvas.Canvas(), a, kCanvasFlatness, piece.Weight, m.TransformPt(piece.CtrlPt), b);
      // The conic goes straight to the inner canvas, so its end points are reported to the overlay
      // canvas here.
      canvas.IncludePointF(a);
      canvas.IncludePointF(b);
    }
  }
}

}  // namespace zn
