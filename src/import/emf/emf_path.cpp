/*
 * Collects drawing calls into one vector path. Open pieces go through Continue, which decides from
 * figureOpen_ whether to join the current figure or start another, while closed shapes clear that
 * flag so that the next piece starts afresh. The point count is kept alongside and follows the
 * points given, not the operations stored.
 */
#include "import/emf/emf_path.h"

namespace zn {

// A point equal to the current end adds no line but is still counted. The end is the third point
// of a cubic and the first of a move or line. An open figure implies an earlier MoveTo, so back()
// has an operation to read.
void TEmfPath::Continue(const TPoint2D& p) {
  if (!figureOpen_) {
    path_.MoveTo(p);
    figureOpen_ = true;
  } else if (!(p == path_.Ops().back().P[path_.Ops().back().Kind == TVectorPath::TOpKind::Cubic ? 2 : 0])) {
    path_.LineTo(p);
  }
  ++points_;
}

void TEmfPath::AddLines(const std::vector<TPoint2D>& points) {
  if (points.empty()) return;
  Continue(points.front());
  for (size_t i = 1; i < points.size(); ++i) path_.LineTo(points[i]);
  // Continue has already counted the first point.
  points_ += static_cast<int32_t>(points.size()) - 1;
}

void TEmfPath::AddBeziers(const std::vector<TPoint2D>& points) {
  if (points.empty()) return;
  Continue(points.front());
  // Seven points give two curves, from i = 1 and i = 4; an eighth would be left over.
  for (size_t i = 1; i + 2 < points.size(); i += 3) {
    path_.CubicTo(points[i], points[i + 1], points[i + 2]);
    points_ += 3;
  }
}

void TEmfPath::AddPolygon(const std::vector<TPoint2D>& points) {
  if (points.empty()) return;
  path_.AddPolyline(points, true);
  figureOpen_ = false;
  points_ += static_cast<int32_t>(points.size());
}

void TEmfPath::AddRectangle(float x, float y, float width, float height) {
  AddPolygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

void TEmfPath::AddArc(const TPoint2D& centre, float rx, float ry, double start, double sweep) {
  // Built apart so that the arc's opening move can become a joining line in the current figure.
  TVectorPath arc;
  arc.AddArc(centre, rx, ry, start, sweep);
  for (const TVectorPath::TOp& op : arc.Ops()) {
    if (op.Kind == TVectorPath::TOpKind::Move) {
      Continue(op.P[0]);
    } else if (op.Kind == TVectorPath::TOpKind::Cubic) {
      path_.CubicTo(op.P[0], op.P[1], op.P[2]);
      points_ += 3;
    }
  }
}

void TEmfPath::AddClosed(const TVectorPath& figure) {
  figure.ReadPath(path_);
  path_.CloseFigure();
  figureOpen_ = false;
  // A move, four cubics and a close count as 1 + 12 + 0 = 13 points.
  for (const TVectorPath::TOp& op : figure.Ops())
    points_ += op.Kind == TVectorPath::TOpKind::Cubic ? 3 : op.Kind == TVectorPath::TOpKind::Close ? 0 : 1;
}

void TEmfPath::CloseFigure() {
  path_.CloseFigure();
  figureOpen_ = false;
}

std::unique_ptr<TVectorPath> TEmfPath::Copy(bool closeAll) const {
  if (!closeAll) return std::make_unique<TVectorPath>(path_);
  auto closed = std::make_unique<TVectorPath>();
  bool open = false;
  for (const TVectorPath::TOp& op : path_.Ops()) {
    switch (op.Kind) {
      case TVectorPath::TOpKind::Move:
        // A new move closes the figure before it; the flag spares figures that already have their
        // own close.
        if (open) closed->CloseFigure();
        closed->MoveTo(op.P[0]);
        open = true;
        break;
      case TVectorPath::TOpKind::Line: closed->LineTo(op.P[0]); break;
      case TVectorPath::TOpKind::Cubic: closed->CubicTo(op.P[0], op.P[1], op.P[2]); break;
      case TVectorPath::TOpKind::Close:
        closed->CloseFigure();
        open = false;
        break;
    }
  }
  // No move follows the last figure, so it is closed here.
  if (open) closed->CloseFigure();
  return closed;
}

}  // namespace zn
