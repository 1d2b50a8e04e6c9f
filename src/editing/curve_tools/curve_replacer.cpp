/*
 * Edits part of one contour through a list of placed points. A press hits or adds a point, moves
 * drag it, and release either ends the drag, toggles a corner or applies the replacement. points_
 * and corners_ run in parallel, while firstPick_ and lastPick_ hold the curve positions behind the
 * two ends and whether the section runs with or against the contour. The same spline feeds the
 * preview and the final change, so both have one shape. hotIndex_ is set on press and read again
 * on release.
 */
#include "editing/curve_tools/curve_replacer.h"

#include <cmath>
#include <numbers>

#include "curves/base_contour.h"
#include "curves/edit/curve_chopper.h"
#include "editing/curve_tools/tool_chains.h"
#include "geometry/curve/geo_contour.h"
#include "geometry/spline/bspline_segment.h"

namespace zn {
namespace {

constexpr float kReplacerPickPixels = 8;
constexpr float kFarPickPixels = 100;
constexpr float kHitPixels = 18;
constexpr float kSectionTension = 0.75f;
constexpr float kSectionBuildTol = 0.0001f;
constexpr float kSectionFitTol = 0.15f;

bool ReplacerShiftDown(const TMouseData& data) { return (data.Shift & ShiftBit(ssShift)) != 0; }

}  // namespace

void TCurveReplacer::ClearSection() {
  firstPick_ = lastPick_ = {};
  points_.clear();
  corners_.clear();
}

void TCurveReplacer::Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) {
  TCurveToolEditor::Attach(modeID, viewLayer, curve, window);
  MakeBand("Replace Curve Section Mode..", "Apply", "Cancel");
}

void TCurveReplacer::Detach() {
  TCurveToolEditor::Detach();
  ClearSection();
}

void TCurveReplacer::ModeChanged(int32_t) { ShowEditOverlays(SectionLayer()); }

void TCurveReplacer::HideOverlays() { RemoveOverlays({kToolLayerNodes, kToolLayerMarkers}); }

TCurvePick TCurveReplacer::BuildSectionPick(float tol, float pos) const {
  return curve_ ? BuildCurvePick(*curve_, tol, pos, true) : TCurvePick{};
}

TCurvePick TCurveReplacer::FindSectionPick(const TMouseData& data) const {
  if (!curve_) return {};
  const float tol = kReplacerPickPixels * data.Scale;
  TCurvePick pick = BuildSectionPick(tol, curve_->FindPositionAt(Point(data), false, tol));
  if (ReplacerShiftDown(data)) pick.Reversed = !pick.Reversed;
  return pick;
}

// With orient this also rewrites firstPick_.Reversed, so the first end can turn around even when
// the caller then discards the returned pick.
TCurvePick TCurveReplacer::PickOnFirstContour(const TMouseData& data, bool orient) {
  if (!curve_ || !firstPick_.HasContour()) return {};
  const float pos = curve_->FindPositionOnContour(Point(data), firstPick_.Contour, kFarPickPixels * data.Scale);
  TCurvePick pick = BuildSectionPick(kReplacerPickPixels * data.Scale, pos);
  if (!pick.Valid || !orient) return pick;
  // Both start unreversed so the comparison below measures plain tangents and the outcome does not
  // depend on earlier flips.
  firstPick_.Reversed = pick.Reversed = false;
  bool flip;
  if (points_.size() > 2) {
    const size_t n = points_.size();
    // Each angle is near 0 when the section follows the contour at that end and near pi when it
    // opposes it. Angles of 2.8 and 2.5 add up to 5.3, above pi, so the section runs against the
    // contour; 0.4 and 0.6 do not flip.
    const float a1 = std::fabs(VecAngleBetween(VecFromTo(points_[0], points_[1]), firstPick_.Tangent));
    const float a2 = std::fabs(VecAngleBetween(VecFromTo(points_[n - 2], points_[n - 1]), lastPick_.Tangent));
    flip = a1 + a2 > std::numbers::pi_v<float>;
  } else {
    // With few points the two possible joins are compared, and the one that turns less decides the
    // direction: if going from the new pick to the first turns 0.5 and the other way 2.0, the
    // section opposes the contour.
    flip = std::fabs(JoinAngle(pick, firstPick_)) < std::fabs(JoinAngle(firstPick_, pick));
  }
  // Acts as an exclusive or: Shift reverses whichever direction was chosen, and both ends turn
  // together so they keep agreeing.
  if (flip != ReplacerShiftDown(data)) {
    firstPick_.Reversed = !firstPick_.Reversed;
    pick.Reversed = !pick.Reversed;
  }
  return pick;
}

int32_t TCurveReplacer::AddSectionPoint(const TCurvePick& pick, bool corner) {
  if (!pick.HasContour()) return -1;
  if (points_.empty()) firstPick_ = pick;
  points_.push_back(pick.Point);
  corners_.push_back(corner);
  lastPick_ = pick;
  return static_cast<int32_t>(points_.size()) - 1;
}

int32_t TCurveReplacer::HitSectionPoint(const TMouseData& data) const {
  const float limit = kHitPixels * data.Scale;
  float best = limit * limit;
  int32_t found = -1;
  for (size_t i = 0; i < points_.size(); ++i) {
    const float d = PtDistSqr(points_[i], Point(data));
    if (d < best) {
      best = d;
      found = static_cast<int32_t>(i);
    }
  }
  return found;
}

void TCurveReplacer::DragSectionPoint() {
  const int32_t last = static_cast<int32_t>(points_.size()) - 1;
  if (hotIndex_ < 0 || hotIndex_ > last) return;
  if (hotIndex_ > 0 && hotIndex_ < last) {
    points_[static_cast<size_t>(hotIndex_)] = Point(curData_);
  } else {
    // An end must stay on the contour, so it takes the position found there instead of the
    // pointer. If nothing is found within reach, the point stays where it was. A lone point is
    // both first and last, so both picks follow it.
    const int32_t contour = firstPick_.Contour;
    const TCurvePick pick = PickOnFirstContour(curData_, true);
    if (pick.Valid && pick.Pos >= 0 && pick.Contour == contour) {
      if (hotIndex_ == last) lastPick_ = pick;
      if (hotIndex_ == 0) firstPick_ = pick;
      points_[static_cast<size_t>(hotIndex_)] = pick.Point;
    }
  }
  ShowSection();
}

TPoint2D TCurveReplacer::EndTangent(const TCurvePick& pick, bool corner, const TPoint2D& from,
                                    const TPoint2D& to) const {
  if (!pick.Valid || corner) return {0, 0};
  TPoint2D t = VecSetLength(pick.Tangent, std::sqrt(PtDistSqr(from, to)));
  return pick.Reversed ? VecScale(t, -1) : t;
}

TGeoCurvePtr TCurveReplacer::SectionCurve() const {
  const size_t n = points_.size();
  if (n < 2) return nullptr;
  TBSSegment segment;
  segment.SetTension(kSectionTension);
  segment.ChordKnots = true;
  // End points are never passed as corners; a corner mark there works through EndTangent, which
  // then returns a zero tangent. With four points only indices 1 and 2 can be corner nodes.
  for (size_t i = 0; i < n; ++i) segment.AddNode(points_[i], i > 0 && i + 1 < n && corners_[i]);
  segment.StartTangent = EndTangent(firstPick_, corners_.front(), points_[0], points_[1]);
  segment.EndTangent = EndTangent(lastPick_, corners_.back(), points_[n - 2], points_[n - 1]);
  segment.Refit();
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(kSectionBuildTol);
  curve->AddPoint(segment.Head->Pt);
  for (const TBSNode* node = segment.Head; node && node->Next; node = node->Next) {
    // Between two corners the section runs straight.
    if (node->Corner && node->Next->Corner)
      curve->AddPoint(node->Next->Pt);
    else if (node->Bezier)
      curve->AddCubicBezier(*node->Bezier, kSectionFitTol);
    else
      curve->AddPoint(node->Next->Pt);
  }
  curve->EndContour(false);
  curve->EndUpdate();
  curve->Closed = false;
  return curve;
}

TQRSplineList TCurveReplacer::SectionSplines(bool reverse) const {
  TGeoCurvePtr curve = SectionCurve();
  if (curve && reverse) curve = curve->MakeReversedCopy();
  if (!curve || curve->GetContourCount() == 0) return {};
  return curve->GetContour(0)->GetSplineList();
}

TCurveChange TCurveReplacer::ReplaceUndo() const {
  if (!curve_ || points_.size() < 2 || !firstPick_.Valid || !lastPick_.Valid || !firstPick_.HasContour() ||
      !lastPick_.HasContour())
    return {};
  const float minGap = kReplacerPickPixels * downData_.Scale;
  // Ends closer than 8 pixels leave no usable range to replace. Squares are compared, so at Scale
  // 0.5 the squared gap must reach 16.
  if (PtDistSqr(firstPick_.Point, lastPick_.Point) < minGap * minGap) return {};
  TCurvePick a = firstPick_, b = lastPick_;
  // When the section runs against the contour, the two ends are swapped and the splines reversed
  // together, so the chain still leads from a to b. Doing only one would attach it backwards.
  if (firstPick_.Reversed) std::swap(a, b);
  TQRSegment* chain = ToCurveChain(*curve_, SectionSplines(firstPick_.Reversed));
  if (!chain) return {};
  auto undo = TCurveChopper::ReplaceRange(curve_->GetContour(firstPick_.Contour), chain, a.Pos, b.Pos);
  // The chain belongs to this method, so it is freed before the result is tested and neither exit
  // below leaks it.
  TQRSegment::FreeChain(chain);
  if (!undo) return {};
  TCurveChange change(std::move(undo));
  change.SetToolId(ToolID);
  return change;
}

bool TCurveReplacer::MouseDown(uint8_t, const TMouseData& mouse) {
  BeginMouse(mouse);
  // Cleared before the band is checked: release with rdsApply toggles a corner whenever an index
  // is set, so a leftover one would turn Apply into a toggle.
  hotIndex_ = -1;
  const int32_t button = BandButton(mouse);
  if (button == kBandApplyZone) {
    SetDragState(rdsApply, 1);
    return true;
  }
  if (button == kBandCancelZone) {
    SetDragState(rdsCancel, 1);
    ClearSection();
    PutLayer(kToolLayerNodes, nullptr);
    PutLayer(kToolLayerMarkers, nullptr);
    return true;
  }
  if (button < 0) return false;
  hotIndex_ = HitSectionPoint(mouse);
  if ((mouse.Shift & ShiftBit(ssRight)) != 0) {
    SetDragState(rdsApply, 1);
    return true;
  }
  if (hotIndex_ < 0) {
    const TCurvePick pick = points_.empty() ? FindSectionPick(mouse) : PickOnFirstContour(mouse, true);
    if (pick.Pos < 0 || !pick.HasContour() || (!points_.empty() && pick.Contour != firstPick_.Contour))
      return false;
    hotIndex_ = AddSectionPoint(pick, false);
  }
  SetDragState(rdsPoint, 1);
  ShowSection();
  return true;
}

uint8_t TCurveReplacer::MouseMove(const TMouseData& mouse) {
  if (!DragStep(mouse)) return 0;
  if (dragState_ == rdsPoint) DragSectionPoint();
  return 0;
}

uint8_t TCurveReplacer::MouseUp(const TMouseData& mouse) {
  const int32_t state = EndDrag(mouse);
  resultFlags_ = 0;
  if (state == rdsApply) {
    if (hotIndex_ >= 0) {
      corners_[static_cast<size_t>(hotIndex_)] = !corners_[static_cast<size_t>(hotIndex_)];
      ShowSection();
    } else {
      PutLayer(kToolLayerNodes, nullptr);
      PutLayer(kToolLayerMarkers, nullptr);
      if (TakeResult(ReplaceUndo())) {
        resultFlags_ = kMouseUpChangeWaits;
        ClearSection();
      }
    }
  } else if (state == rdsCancel) {
    resultFlags_ = kMouseUpEndEditor;
  } else if (state == rdsPoint) {
    hotIndex_ = -1;
  }
  return resultFlags_;
}

std::unique_ptr<TFocusInfo> TCurveReplacer::GetFocusInfo(int32_t, uint8_t, const TMouseData& mouse) {
  auto info = std::make_unique<TFocusInfo>();
  info->Cursor = kCursorToolNode;
  const int32_t hit = HitSectionPoint(mouse);
  if (hit >= 0) {
    info->Layer = PointHintLayer(points_[static_cast<size_t>(hit)], "", kToolLayerFocus);
    info->Hint = "Curr Node";
    return info;
  }
  const TCurvePick pick = FindSectionPick(mouse);
  if (!pick.HasContour() || (!points_.empty() && pick.Contour != firstPick_.Contour) || pick.Pos < 0)
    return nullptr;
  info->Layer = PointHintLayer(pick.Point, points_.empty() ? "Replace section.." : "", kToolLayerFocus);
  info->Hint = "New Node";
  return info;
}

void TCurveReplacer::ShowSection() { PutLayer(kToolLayerMarkers, SectionLayer()); }

std::unique_ptr<TVectorLayer> TCurveReplacer::SectionLayer() const {
  const TRef<IMatrix> m = ViewMatrix();
  if (!m) return nullptr;
  const TQRSplineList pieces = SectionSplines(false);
  // The lambda refers to locals of this method, so DrawLayer has to run it before returning.
  return DrawLayer(kToolLayerMarkers, kLayerInBase, 8, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNotXor, true, clBlue);
    DrawPieces(canvas, pieces, *m);
    canvas.SetPenMode(pmNotXor, false, clRed);
    for (size_t i = 0; i < points_.size(); ++i) {
      if (corners_[i])
        canvas.DrawSquareF(m->TransformPt(points_[i]), -3);
      else
        canvas.DrawCircleF(m->TransformPt(points_[i]), -3);
    }
  });
}

}  // namespace zn
