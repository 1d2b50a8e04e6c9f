// TBaseCurve: the curve as figures of a path.
#include "curves/base_curve.h"
#include "geometry/conic/conic_flatten.h"

namespace zn {

void AddConicToPath(IPathSink& path, const TPoint2D& p0, float flatness, float weight, const TPoint2D& p1,
                    const TPoint2D& p2) {
  // The start point p0 is not emitted, so the path must already stand there.
  FlattenConic(p0, p1, p2, weight, flatness, [&path](const TCubicBezier& b) { path.CubicTo(b.P1, b.P2, b.P3); });
}

TAffineMatrix TBaseCurve::GetDrawMatrix(bool useCurveMatrix, const IMatrix* matrix) const {
  if (useCurveMatrix) return matrix ? AffineConcat(matrix_, IMatrixToAffine(*matrix)) : matrix_;
  return matrix ? IMatrixToAffine(*matrix) : TAffineMatrix{};
}

void TBaseCurve::AddPiecesToPath(IPathSink& path, const TBaseContour& contour, const TAffineMatrix& m, float flatness,
                                 const TRect2D* rect, bool closeFigure) const {
  if (contour.GetNodeCount() < 2) return;
  bool started = false;
  TPoint2D current;
  // The first point opens the figure; later ones equal to the current point are dropped, so pieces
  // that join exactly add no empty line.
  auto lineTo = [&](const TPoint2D& p) {
    if (!started)
      path.MoveTo(p);
    else if (!(p == current))
      path.LineTo(p);
    started = true;
    current = p;
  };
  contour.ForEachPiece(&m, [&](const TCurvePiece& piece) {
    lineTo(piece.P0);
    if (piece.IsLine) {
      lineTo(piece.P2);
    } else if (rect && !RectsOverlap(ConicHullBounds(piece.P0, piece.P1, piece.P2), *rect, 0)) {
      // Out of sight: the control polygon will do.
      lineTo(piece.P1);
      lineTo(piece.P2);
    } else {
      AddConicToPath(path, piece.P0, flatness, piece.W, piece.P1, piece.P2);
      // The cubics bypass lineTo, so the end is recorded here; otherwise the next piece would add
      // a line to the point already reached.
      current = piece.P2;
    }
  });
  // Without a started figure there is nothing of this contour to close.
  if (started && closeFigure) path.CloseFigure();
}

void TBaseCurve::GetPath(IPathSink& path, bool useCurveMatrix, const IMatrix* matrix, float flatness) const {
  const TAffineMatrix m = GetDrawMatrix(useCurveMatrix, matrix);
  for (const auto& c : contours_) AddPiecesToPath(path, *c, m, flatness, nullptr, Closed);
}

void TBaseCurve::GetFillPath(IPathSink& path, bool& allClosed, bool useCurveMatrix, const IMatrix* matrix,
                             float flatness) const {
  allClosed = true;
  // A closed curve closes every contour it draws, even one whose IsOpen is set, so allClosed stays
  // true.
  if (Closed) return GetPath(path, useCurveMatrix, matrix, flatness);
  const TAffineMatrix m = GetDrawMatrix(useCurveMatrix, matrix);
  for (const auto& c : contours_) {
    if (c->IsOpen) {
      allClosed = false;
      continue;
    }
    AddPiecesToPath(path, *c, m, flatness, nullptr, true);
  }
}

void TBaseCurve::GetPathInRect(IPathSink& path, const TRect2D& r, bool closedOnly, const IMatrix* matrix,
                               bool useCurveMatrix, float flatness) const {
  const TAffineMatrix m = GetDrawMatrix(useCurveMatrix, matrix);
  // The rectangle clips nothing; it only coarsens arcs outside it, and is compared with points
  // already transformed by m.
  for (const auto& c : contours_)
    if (!closedOnly || !c->IsOpen) AddPiecesToPath(path, *c, m, flatness, &r, Closed);
}

}  // namespace zn
