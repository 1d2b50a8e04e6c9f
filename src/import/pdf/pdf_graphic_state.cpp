/*
 * Implements saving and restoring of the graphics record and the building of a path. The path is
 * created on the first drawing call, and a move alone only records the point, so moves without
 * drawing leave no path behind. Take or Drop ends a path, and the next drawing call starts a new
 * one.
 */
#include "import/pdf/pdf_graphic_state.h"

namespace zn {

void TPDFGraphicStack::Save() {
  if (saved_.size() >= kMaxPdfSaveDepth) return;
  saved_.push_back(Current);
  ++depth_;
}

void TPDFGraphicStack::Restore() {
  // An unbalanced restore takes the depth below zero while Current stays as it is.
  --depth_;
  if (saved_.empty()) return;
  Current = saved_.back();
  saved_.pop_back();
}

void TPDFGraphicStack::Reset() {
  Current = {};
  saved_.clear();
  depth_ = 0;
}

TVectorPath& TPDFPathStack::Path() {
  if (!path_) path_.emplace();
  return *path_;
}

void TPDFPathStack::StartFigure() {
  // Writes the pending move just before the first segment; later segments continue the open
  // figure.
  if (!figureOpen_) Path().MoveTo(current_);
  figureOpen_ = true;
}

void TPDFPathStack::MoveTo(const TPoint2D& p) {
  current_ = p;
  figureOpen_ = false;
}

void TPDFPathStack::LineTo(const TPoint2D& p) {
  StartFigure();
  Path().LineTo(p);
  current_ = p;
}

void TPDFPathStack::CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) {
  StartFigure();
  Path().CubicTo(c1, c2, p);
  current_ = p;
}

void TPDFPathStack::Rectangle(float x, float y, float w, float h) {
  // Negative sizes are turned round so that x and y are the lower values: x 10 with w -4 becomes x
  // 6 with w 4.
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  Path().AddPolyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
  figureOpen_ = false;
}

void TPDFPathStack::CloseFigure() {
  if (path_) path_->CloseFigure();
  figureOpen_ = false;
}

void TPDFPathStack::Drop() {
  path_.reset();
  figureOpen_ = false;
}

std::optional<TVectorPath> TPDFPathStack::Take() {
  std::optional<TVectorPath> path = std::move(path_);
  // A moved-from optional still counts as holding a value, so without the reset the next path
  // would build on the emptied one.
  path_.reset();
  figureOpen_ = false;
  return path;
}

void TPDFPathStack::Reset() {
  path_.reset();
  current_ = {};
  figureOpen_ = false;
}

TVectorPath CloseAllFigures(const TVectorPath& path) {
  TVectorPath closed;
  closed.SetFillMode(path.FillMode());
  for (const TVectorPath::TOp& op : path.Ops()) {
    switch (op.Kind) {
      case TVectorPath::TOpKind::Move:
        // A move ends the figure before it, so that one is closed first; the last figure is closed
        // after the loop.
        closed.CloseFigure();
        closed.MoveTo(op.P[0]);
        break;
      case TVectorPath::TOpKind::Line:
        closed.LineTo(op.P[0]);
        break;
      case TVectorPath::TOpKind::Cubic:
        closed.CubicTo(op.P[0], op.P[1], op.P[2]);
        break;
      case TVectorPath::TOpKind::Close:
        closed.CloseFigure();
        break;
    }
  }
  closed.CloseFigure();
  return closed;
}

}  // namespace zn
