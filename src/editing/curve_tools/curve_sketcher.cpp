/*
 * Reduces a drawn stroke to smooth pieces while the mouse moves. Pointer samples go into
 * AddSketchPoint, which keeps well spaced corner points in corners_ and the samples since the last
 * of them in pending_. FlushRun fits a finished run, appends the result to pieces_ and restarts
 * both lists at the run's last point, so neighbouring pieces meet. Release flushes what is left
 * and turns pieces_ into one undo record; the lists are emptied before the next stroke.
 */
#include "editing/curve_tools/curve_sketcher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "curves/curve_node.h"
#include "curves/edit/curve_chopper.h"
#include "curves/edit/segment_chains.h"
#include "drawing/view/view_layer.h"
#include "editing/curve_tools/tool_chains.h"
#include "curves/canvas/node_marks.h"
#include "foundation/assertion.h"
#include "geometry/conic/qr_reducer.h"
#include "geometry/spline/curve_smoother.h"

namespace zn {
namespace {

constexpr float kCornerPixels = 8;
constexpr float kBendPixels = 0.5f;
// Equals 67.5 degrees: a 90 degree bend splits the stroke, a 45 degree bend stays within the run.
constexpr float kSharpTurn = 3 * std::numbers::pi_v<float> / 8;
// Screen-pixel tolerance of the fit.
constexpr float kFitPixels = 6;
constexpr float kSketchReduceTolerance = 1.08f;

TPoint2D PointOf(const TSketchPt& p) { return {p.X, p.Y}; }

}  // namespace

void TCurveSketcher::ClearSketch() {
  corners_.clear();
  pending_.clear();
  pieces_.clear();
}

void TCurveSketcher::AddSketchPoint() {
  const float pixel = curData_.Scale;
  const TSketchPt p{curData_.X, curData_.Y, curData_.Time, false};
  if (corners_.empty()) {
    corners_ = {{p.X, p.Y, p.Time, true}};
    pending_ = corners_;
    return;
  }
  const TSketchPt k = corners_.back();
  const float near = kCornerPixels * pixel;
  if (PtDistSqr(PointOf(p), PointOf(k)) < near * near) {
    // pending_ starts with the last corner point and is refilled whenever corners_ grows or
    // restarts, so it holds at least one point here.
    ZN_ASSERT(!pending_.empty());
    if (pending_.back().X != p.X || pending_.back().Y != p.Y) pending_.push_back(p);
  } else {
    pending_.push_back(p);
    // The candidate corner: the pending point bending furthest off the line
    // from the first pending point to the pointer, else the pointer itself.
    TSketchPt c = p;
    // Starts at the squared half pixel, so a jitter of 0.3 pixels off the line is ignored and the
    // pointer itself becomes the candidate.
    float best = kBendPixels * pixel * kBendPixels * pixel;
    for (size_t i = 1; i + 1 < pending_.size(); ++i) {
      const float d = LineDistSqr(PointOf(pending_.front()), PointOf(p), PointOf(pending_[i]));
      if (d > best) {
        best = d;
        c = pending_[i];
      }
    }
    pending_.clear();
    if (corners_.size() >= 2) {
      const TPoint2D in = VecFromTo(PointOf(corners_[corners_.size() - 2]), PointOf(k));
      const TPoint2D out = VecFromTo(PointOf(k), PointOf(c));
      // The run ends at the existing corner k, and the candidate c is dropped. FlushRun refills
      // pending_, cleared above, with k, from which the next samples continue.
      if (std::fabs(VecAngleBetween(in, out)) > kSharpTurn) {
        FlushRun();
        PutLayer(kToolLayerPreview, PiecesLayer());
        PutLayer(kToolLayerMarkers, PointsLayer());
        return;
      }
    }
    corners_.push_back(c);
    pending_ = {c};
  }
  PutLayer(kToolLayerMarkers, PointsLayer());
}

void TCurveSketcher::FlushRun() {
  if (corners_.size() < 2) return;
  TQRSplineList fitted = FitRun();
  TSketchPt last = corners_.back();
  last.Corner = true;
  last.Time = 0;
  corners_ = {last};
  pending_ = {last};
  pieces_.insert(pieces_.end(), fitted.begin(), fitted.end());
}

TQRSplineList TCurveSketcher::FitRun() const {
  const TRef<IMatrix> view = ViewMatrix();
  if (corners_.size() < 2 || !view) return {};
  std::vector<TPoint2D> pts;
  // Points go to view coordinates so that kFitPixels means screen pixels at whatever zoom; the
  // inverse matrix brings the pieces back at the end.
  for (const TSketchPt& p : corners_) pts.push_back(view->TransformPt(PointOf(p)));
  // Measures how far the inner points stray from the straight line between the ends. For (0,0),
  // (50,4), (100,0) it is 4, below 6, so one line is enough; with (50,10) the cubic fit and conic
  // reduction run. Two points give 0 and a line.
  float dmax = 0;
  for (size_t i = 1; i + 1 < pts.size(); ++i) dmax = std::max(dmax, SegmentDist(pts.front(), pts.back(), pts[i]));
  TQRSplineList pieces;
  if (dmax < kFitPixels) {
    pieces.push_back(LinePiece(pts.front(), pts.back()));
  } else {
    TBzrArray cubics;
    TDataSmoother::SmoothFit(pts, 2, kFitPixels, cubics);
    TQRReducer reducer;
    TQRSplineList conics;
    for (const TCubicBezier& b : cubics) reducer.AddCubicBezier(b, conics, 1e-6f, 0.01f);
    pieces = reducer.Reduce(conics, kSketchReduceTolerance);
  }
  MapPieces(pieces, *view->Inverse());
  return pieces;
}

TCurveChange TCurveSketcher::SketchUndo() const {
  if (!curve_ || pieces_.empty()) return {};
  // The node chain is built from the segments, which stay the sketcher's.
  const TSegmentChainPtr segments(ToCurveChain(*curve_, pieces_));
  TCurveNodeChainPtr nodes(TCurveChopper::SegmentsToNodeChain(segments.get(), true));
  if (!nodes) return {};
  TCurveNode* first = nodes.get();
  first->ClearContourFlags();
  first->Flags |= kNodeContourStart | kNodeInsert;
  auto undo = std::make_unique<TCurveUndo>();
  undo->ContourIndex = -1;
  TCurveNode* node = first;
  // The walk stops at a null link or on coming back to the first node, so it handles open and
  // ring-shaped chains and records no node twice.
  do {
    node->Flags |= kNodeInsert;
    undo->AddNewNode(*node);
    node = node->Next;
  } while (node && node != first);
  return TCurveChange(std::move(undo));
}

void TCurveSketcher::ModeChanged(int32_t) {
  if (!view_) return;
  view_->BeginUpdate();
  const TRef<IMatrix> m = ViewMatrix();
  PutLayer(kToolLayerNodes, curve_ ? DrawLayer(kToolLayerNodes, kLayerInBase, 0, [&](TCanvasEx& canvas) {
    DrawNodeSliders(*curve_, canvas, m.get());
  })
                                   : nullptr);
  PutLayer(kToolLayerPreview, PiecesLayer());
  PutLayer(kToolLayerMarkers, PointsLayer());
  view_->EndUpdate();
}

void TCurveSketcher::HideOverlays() { RemoveOverlays({kToolLayerNodes, kToolLayerPreview, kToolLayerMarkers}); }

bool TCurveSketcher::MouseDown(uint8_t, const TMouseData& mouse) {
  BeginMouse(mouse);
  ClearSketch();
  if ((mouse.Shift & ShiftBit(ssRight)) != 0) {
    SetDragState(sdsFinish, 1);
    PutLayer(kToolLayerPreview, nullptr);
    PutLayer(kToolLayerMarkers, nullptr);
    return true;
  }
  SetDragState(sdsDrawing, 1);
  AddSketchPoint();
  PutLayer(kToolLayerPreview, PiecesLayer());
  PutLayer(kToolLayerMarkers, PointsLayer());
  return true;
}

uint8_t TCurveSketcher::MouseMove(const TMouseData& mouse) {
  if (!DragStep(mouse)) return 0;
  if (dragState_ == sdsDrawing && curve_) AddSketchPoint();
  return 0;
}

uint8_t TCurveSketcher::MouseUp(const TMouseData& mouse) {
  const int32_t state = EndDrag(mouse);
  if (state == sdsFinish) {
    PutLayer(kToolLayerPreview, nullptr);
    PutLayer(kToolLayerMarkers, nullptr);
    ClearSketch();
    resultFlags_ = kMouseUpEndEditor;
  } else if (state == sdsDrawing) {
    resultFlags_ = 0;
    // The last pointer position is added before flushing. If that ends a run itself, one corner
    // remains and FlushRun does nothing more. A press that never leaves the 8 pixel radius also
    // has one corner, so no piece and no change results.
    AddSketchPoint();
    FlushRun();
    PutLayer(kToolLayerPreview, nullptr);
    PutLayer(kToolLayerMarkers, nullptr);
    if (TakeResult(SketchUndo())) resultFlags_ = kMouseUpChangeWaits;
    ClearSketch();
  }
  return resultFlags_;
}

std::unique_ptr<TVectorLayer> TCurveSketcher::PiecesLayer() const {
  const TRef<IMatrix> m = ViewMatrix();
  if (pieces_.empty() || !m) return nullptr;
  return DrawLayer(kToolLayerPreview, kLayerInBase, 12, [&](TCanvasEx& canvas) {
    for (const TQRSpline& piece : pieces_) {
      canvas.SetPenMode(pmNotXor, false, piece.IsLine ? clBlue : kToolBlue);
      DrawPieces(canvas, {piece}, *m);
      canvas.DrawCircleF(m->TransformPt(piece.EndPt), -1);
    }
  });
}

std::unique_ptr<TVectorLayer> TCurveSketcher::PointsLayer() const {
  if (corners_.empty()) return nullptr;
  return DrawLayer(kToolLayerMarkers, kLayerInBase, 42, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNotXor, false, kToolBlue);
    // Each list is drawn as its own polyline, as index 0 starts a new one. pending_ begins at the
    // last corner, so the two look joined.
    for (const TSketchPtArray* run : {&corners_, &pending_})
      for (size_t i = 0; i < run->size(); ++i) canvas.DrawToF(ToScreen(PointOf((*run)[i])), i == 0);
  });
}

}  // namespace zn
