/*
 * Records drawing calls as a list of operations that can later be replayed into another sink,
 * measured, mapped or checked. Two pieces of state steer the recording: whether a figure is open,
 * and the last point reached. Drawing without an open figure starts one implicitly, so a stored
 * line or cubic follows a move within its figure. Arcs and ellipses go through the same cubic
 * calls, so the list holds just four kinds of operation.
 */
#include "import/model/vector_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/checked_int.h"
#include "geometry/vector2d.h"

namespace zn {

void TVectorPath::MoveTo(const TPoint2D& p) {
  ops_.push_back({TOpKind::Move, {p}});
  current_ = p;
  open_ = true;
}

void TVectorPath::ContinueTo(const TPoint2D& p) {
  if (!open_ || !(p == current_)) LineTo(p);
}

void TVectorPath::LineTo(const TPoint2D& p) {
  // With no figure open there is nothing to draw from, so P becomes the start and no line is
  // recorded.
  if (!open_) {
    MoveTo(p);
    return;
  }
  ops_.push_back({TOpKind::Line, {p}});
  current_ = p;
}

void TVectorPath::CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) {
  // current_ survives CloseFigure, so a cubic after a close starts at the last point recorded, not
  // at the closed figure's start.
  if (!open_) MoveTo(current_);
  ops_.push_back({TOpKind::Cubic, {c1, c2, p}});
  current_ = p;
}

void TVectorPath::CloseFigure() {
  if (!open_) return;
  ops_.push_back({TOpKind::Close, {}});
  open_ = false;
}

void TVectorPath::AddPolyline(const std::vector<TPoint2D>& points, bool closed) {
  if (points.empty()) return;
  MoveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  if (closed) CloseFigure();
}

// A quarter turn or less per cubic keeps the error of the usual
// 4/3 tan(a/4) control length far below a thousandth of the radius.
void TVectorPath::AddArcPieces(const TPoint2D& centre, float rx, float ry, double start, double sweep) {
  sweep = std::clamp(sweep, -2 * std::numbers::pi, 2 * std::numbers::pi);
  // A full turn gives 4 pieces, three quarters give 3; the 1e-9 stops rounding from adding a
  // sliver piece, and the lower limit of 1 keeps the division below valid for a zero sweep.
  const int pieces = std::max(1, ClampedToInt(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9), 1));
  const double step = sweep / pieces;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  auto at = [&](double a, double scale, double dir) {
    // dir 0: the point, +-1: the tangent scaled by k.
    return TPoint2D{static_cast<float>(centre.X + rx * (std::cos(a) - dir * scale * std::sin(a))),
                    static_cast<float>(centre.Y + ry * (std::sin(a) + dir * scale * std::cos(a)))};
  };
  double a = start;
  for (int i = 0; i < pieces; ++i) {
    const double b = a + step;
    CubicTo(at(a, k, 1), at(b, k, -1), at(b, 0, 0));
    a = b;
  }
}

void TVectorPath::AddArc(const TPoint2D& centre, float rx, float ry, double start, double sweep) {
  // An infinite sweep passes, because AddArcPieces clamps it to one full turn.
  if (!std::isfinite(start) || std::isnan(sweep)) return;
  MoveTo({static_cast<float>(centre.X + rx * std::cos(start)), static_cast<float>(centre.Y + ry * std::sin(start))});
  AddArcPieces(centre, rx, ry, start, sweep);
}

void TVectorPath::AddEllipse(const TPoint2D& centre, float rx, float ry) {
  AddArc(centre, rx, ry, 0, 2 * std::numbers::pi);
  CloseFigure();
}

TRect2D TVectorPath::GetPathBounds() const {
  TRect2D r = kEmptyImportRect;
  for (const TOp& op : ops_) {
    const int count = op.Kind == TOpKind::Cubic ? 3 : op.Kind == TOpKind::Close ? 0 : 1;
    for (int i = 0; i < count; ++i) r = RectIncludePt(r, op.P[i]);
  }
  return r;
}

void TVectorPath::ReadPath(IPathSink& sink) const {
  sink.SetFillMode(fillMode_);
  for (const TOp& op : ops_) {
    switch (op.Kind) {
      case TOpKind::Move: sink.MoveTo(op.P[0]); break;
      case TOpKind::Line: sink.LineTo(op.P[0]); break;
      case TOpKind::Cubic: sink.CubicTo(op.P[0], op.P[1], op.P[2]); break;
      case TOpKind::Close: sink.CloseFigure(); break;
    }
  }
}

TVectorPath TVectorPath::Transformed(const TAffineMatrix& m) const {
  TVectorPath copy = *this;
  for (TOp& op : copy.ops_)
    for (TPoint2D& p : op.P) p = AffineTransformPt(m, p);
  copy.current_ = AffineTransformPt(m, current_);
  return copy;
}

// A coordinate that is not a number fails the comparison below, and the negation turns that into a
// rejection.
bool TVectorPath::IsSane() const {
  for (const TOp& op : ops_)
    for (const TPoint2D& p : op.P)
      if (!(std::abs(p.X) <= kMaxImportCoordinate && std::abs(p.Y) <= kMaxImportCoordinate)) return false;
  return true;
}

int32_t TVectorPath::FigureCount() const {
  int32_t count = 0;
  for (const TOp& op : ops_) count += op.Kind == TOpKind::Move;
  return count;
}

}  // namespace zn
