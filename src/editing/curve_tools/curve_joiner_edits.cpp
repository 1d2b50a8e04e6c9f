// TCurveJoiner: the joining pieces and the changes they make.
#include <numbers>

#include "curves/base_contour.h"
#include "curves/edit/curve_chopper.h"
#include "editing/curve_tools/curve_joiner.h"
#include "editing/curve_tools/tool_chains.h"
#include "geometry/conic/qr_spiral.h"
#include "geometry/spline/curve_smoother.h"

namespace zn {
namespace {

// A corner join turning further than this (to the left) would fold back.
constexpr float kMaxSharpTurn = 3 * std::numbers::pi_v<float> / 4;

// Range re-fit in screen pixels: sample step and fit tolerance.
constexpr float kReduceStep = 4;
// Multiplied by no scale, since ReduceRangeUndo moves the pieces into view coordinates before
// fitting them.
constexpr float kReduceTolerance = 5;

// The picks in the contour's running order: swapped (each turned around)
// when the start runs backwards.
std::pair<TCurvePick, TCurvePick> Ordered(const TCurvePick& start, const TCurvePick& end) {
  // FindEndPick gives both picks of one contour the same flag, so after the swap neither is
  // reversed. For example, a reversed start at 3.2 with an end at 1.5 becomes 1.5 to 3.2, both
  // running forwards.
  if (!start.Reversed) return {start, end};
  TCurvePick p = end, q = start;
  p.Reversed = !p.Reversed;
  q.Reversed = !q.Reversed;
  return {p, q};
}

bool SameContour(const TCurvePick& a, const TCurvePick& b) {
  return a.Valid && b.Valid && a.HasContour() && a.Contour == b.Contour;
}

}  // namespace

// Serves the preview as well as the edits, so what is shown while dragging comes from the same
// pieces. An empty list means no join is possible, and MakeJoinUndo then makes no change.
TQRSplineList TCurveJoiner::MakeJoinSplines(const TCurvePick& first, const TCurvePick& second, float pixel,
                                            bool ctrl) const {
  if (!first.Valid || !second.Valid) return {};
  switch (joinKind_) {
    case jkLine: return {LinePiece(first.Point, second.Point)};
    case jkSpiral:
      // Ctrl replaces the spiral by a smooth join that also takes the curvature at both picks into
      // account.
      if (ctrl)
        return TDataSmoother::MakeSmoothJoin(first.Point, second.Point, first.Direction(), second.Direction(),
                                             static_cast<float>(first.RunCurvature()),
                                             static_cast<float>(second.RunCurvature()));
      return TQRSpiral::MakeSpiralJoin(first.Point, second.Point, first.Direction(), second.Direction(), pixel);
    case jkSharp: return SharpSplines(first, second);
    case jkRange: return RangeSplines(first, second);
    case jkNone: break;
  }
  return {};
}

// Extends the first pick forwards and the second backwards until they meet. From (0,0) heading
// (1,0) to (10,10) heading (0,1), the corner falls at (10,0) and two lines result. Rays that miss
// each other give no join.
TQRSplineList TCurveJoiner::SharpSplines(const TCurvePick& first, const TCurvePick& second) const {
  const TPoint2D firstDir = first.Direction();
  const TPoint2D secondDir = second.Direction();
  if (VecAngleBetween(firstDir, secondDir) > kMaxSharpTurn) return {};
  TPoint2D meet;
  if (!RaysIntersect(first.Point, firstDir, second.Point, VecScale(secondDir, -1), meet)) return {};
  return {LinePiece(first.Point, meet), LinePiece(meet, second.Point)};
}

TQRSplineList TCurveJoiner::RangeSplines(const TCurvePick& first, const TCurvePick& second) const {
  if (!curve_ || !SameContour(first, second)) return {};
  float x = first.Pos, y = second.Pos;
  // The preview passes the picks as they were made, so a backward pair is put in order here.
  // ReduceRangeUndo has already ordered its picks, which clears the flag and prevents a second
  // swap.
  if (first.Reversed) std::swap(x, y);
  const TBaseContour* contour = curve_->GetContour(first.Contour);
  // An open contour has no way from a later position back to an earlier one. On a closed contour,
  // such a range runs on past the contour's starting point.
  if (!contour || (contour->IsOpen && y < x)) return {};
  return ChainToSplines(TCurveChopper::ExtractRange(contour->GetSegmentChain(true), x, y));
}

TCurveChange TCurveJoiner::MakeJoinUndo(const TCurvePick& start, const TCurvePick& end, float pixel,
                                        bool ctrl) const {
  if (!curve_ || !start.HasContour() || !end.HasContour()) return {};
  if (start.Contour == end.Contour) {
    // ReplaceRange needs the range in running order, and the bridge must be built from the same
    // ordered picks, or it would run against the contour it is set into.
    const auto [a, b] = Ordered(start, end);
    TQRSegment* bridge = ToCurveChain(*curve_, MakeJoinSplines(a, b, pixel, ctrl));
    if (!bridge) return {};
    auto undo = TCurveChopper::ReplaceRange(curve_->GetContour(a.Contour), bridge, a.Pos, b.Pos);
    // The chain still belongs to this method after the call, so it is freed whether or not a
    // change was made.
    TQRSegment::FreeChain(bridge);
    return undo ? TCurveChange(std::move(undo)) : TCurveChange();
  }
  // Between two contours the picks keep their order; the Reversed flags go to JoinContours
  // instead.
  TQRSegment* bridge = ToCurveChain(*curve_, MakeJoinSplines(start, end, pixel, ctrl));
  if (!bridge) return {};
  auto undo = TCurveChopper::JoinContours(curve_->GetContour(start.Contour), curve_->GetContour(end.Contour), bridge,
                                          start.Reversed, end.Reversed, start.Pos, end.Pos);
  TQRSegment::FreeChain(bridge);
  return undo ? TCurveChange(std::move(undo)) : TCurveChange();
}

TCurveChange TCurveJoiner::ReduceRangeUndo(const TCurvePick& start, const TCurvePick& end) const {
  const TRef<IMatrix> view = ViewMatrix();
  if (!curve_ || !view || !SameContour(start, end)) return {};
  const auto [p, q] = Ordered(start, end);
  TQRSplineList pieces = RangeSplines(p, q);
  if (pieces.empty()) return {};
  // Fitting in view coordinates ties the precision to the zoom: at 200 percent, the 5 pixel
  // tolerance allows 2.5 document units. The inverse matrix must bring the pieces back before they
  // enter the curve.
  MapPieces(pieces, *view);
  pieces = TDataSmoother::SmoothSplines(pieces, kReduceStep, kReduceTolerance);
  MapPieces(pieces, *view->Inverse());
  TQRSegment* chain = ToCurveChain(*curve_, std::move(pieces));
  if (!chain) return {};
  auto undo = TCurveChopper::ReplaceRange(curve_->GetContour(p.Contour), chain, p.Pos, q.Pos);
  TQRSegment::FreeChain(chain);
  return undo ? TCurveChange(std::move(undo)) : TCurveChange();
}

TCurveChange TCurveJoiner::DeleteRangeUndo(const TCurvePick& start, const TCurvePick& end) const {
  if (!curve_ || !SameContour(start, end)) return {};
  const auto [p, q] = Ordered(start, end);
  // Unlike the other range edit, this one needs no replacement pieces. A refused deletion returns
  // before the curve's Closed flag is touched.
  auto undo = TCurveChopper::DeleteRange(curve_->GetContour(p.Contour), p.Pos, q.Pos);
  if (!undo) return {};
  // What is left is open: it is drawn as a line, not filled; undo fills it
  // again as before.
  undo->ClosedBefore = curve_->Closed ? 1 : 0;
  // ClosedBefore has to be read before the curve's flag is cleared below, or undo would restore an
  // open curve.
  undo->ClosedAfter = 0;
  curve_->Closed = false;
  return TCurveChange(std::move(undo));
}

TCurveChange TCurveJoiner::BreakUndo(const TCurvePick& start) const {
  if (!curve_ || !start.Valid || !start.HasContour()) return {};
  // Needs only one pick, so neither the order nor the direction of the picks matters here.
  auto change = curve_->GetContour(start.Contour)->CutAt(start.Pos);
  if (!change) return {};
  TCurveChange result(std::move(change));
  // MouseUp passes this change on as it is, without putting the tool's own ID on it as it does for
  // joins and ranges.
  result.SetToolId(0);
  return result;
}

}  // namespace zn
