#pragma once
// Conversions between the pieces the curve tools build in document
// coordinates and the segment chains the curve chopper edits in the curve's
// own coordinates.
#include "curves/base_curve.h"
#include "drawing/overlay/canvas_ex.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/segment/qr_segment.h"

namespace zn {

// The pieces mapped into Curve's own coordinates, as a linked segment chain
// (the caller's); null for no pieces.
TQRSegment* ToCurveChain(const TBaseCurve& curve, TQRSplineList pieces);
// The segments of Chain as pieces, in chain order; Chain is freed.
TQRSplineList ChainToSplines(TQRSegment* chain);
// Every piece mapped through M.
void MapPieces(TQRSplineList& pieces, const IMatrix& m);
// A straight piece from A to B.
TQRSpline LinePiece(const TPoint2D& a, const TPoint2D& b);
// Straight pieces drawn as lines, conics flattened to a quarter pixel, all
// through the view matrix M.
void DrawPieces(TCanvasEx& canvas, const TQRSplineList& pieces, const IMatrix& m);

}  // namespace zn
