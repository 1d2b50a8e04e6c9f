// TBaseCurve: the build bracket and the commit of the built contours.
#include <cmath>

#include "curves/base_curve.h"
#include "curves/redundant_nodes.h"
#include "foundation/assertion.h"

namespace zn {

// The build list owns the node. The returned pointer stays good while the list grows, as only the
// owning pointers move, and ends when the list is cleared.
TCurveNode* TBaseCurve::NewBuildNode(const TPoint2D& pt, float weight, float slider, uint32_t flags) {
  auto node = std::make_unique<TCurveNode>(pt, weight);
  node->Slider1 = node->Slider2 = slider;
  node->Flags = flags;
  buildList_.push_back(std::move(node));
  return buildList_.back().get();
}

void TBaseCurve::BeginUpdate(float minDist) {
  // Brackets nest: only the outermost call empties the list and sets the minimum distance, and the
  // minDist of an inner call is ignored.
  if (updateDepth_ == 0) {
    buildList_.clear();
    buildContourIndex_ = -1;
    minDist_ = minDist;
    minDistSq_ = minDist * minDist;
  }
  ++updateDepth_;
}

void TBaseCurve::AddPoint(const TPoint2D& pt, float weight) {
  ZN_ASSERT(updateDepth_ >= 1);
  // The first point opens the contour and must lie on the curve, since a control point needs a
  // node before it.
  if (buildContourIndex_ < 0) {
    ZN_ASSERT_MSG(weight == 0, "Cant have floating curve cp for first");
    buildContourIndex_ = static_cast<int32_t>(buildList_.size());
    NewBuildNode(pt, 0, 0, kNodeContourStart);
    lastPoint_ = pt;
    return;
  }
  // Measured from the last point kept, not the last one offered, so many tiny steps still add up
  // to a new node. With minDist 0.5, a point 0.5 away is dropped (0.25 <= 0.25); with minDist 0
  // only exact repeats go.
  if (PtDistSqr(pt, lastPoint_) <= minDistSq_) return;
  const bool control = weight > 0;
  // A control point gets both sliders at 1, so its arc spans the whole of both edges; a point on
  // the curve gets 0 and stays sharp.
  NewBuildNode(pt, control ? weight : 0, control ? 1.0f : 0.0f, 0);
  lastPoint_ = pt;
}

void TBaseCurve::AddConic(const TPoint2D& start, const TPoint2D& control, float weight, const TPoint2D& end) {
  ZN_ASSERT(updateDepth_ >= 1);
  // In a chain of conics this start repeats the previous end, and the distance test in AddPoint
  // drops it, so the two share one node.
  AddPoint(start, 0);
  if (weight > 0) AddPoint(control, weight);
  AddPoint(end, 0);
}

void TBaseCurve::EndContour(bool close) {
  ZN_ASSERT(updateDepth_ >= 1);
  // The closed flag belongs on the contour's first node, which is why its index is kept while
  // building. Without an open contour this call does nothing.
  if (buildContourIndex_ >= 0 && close) buildList_[static_cast<size_t>(buildContourIndex_)]->Flags |= kNodeClosed;
  buildContourIndex_ = -1;
}

void TBaseCurve::AddSplineList(const TQRSplineList& list, bool newContour, bool closed) {
  // Without newContour the pieces continue the contour being built, and closed is ignored.
  // Otherwise a contour still open is ended first, unclosed.
  if (newContour) EndContour(false);
  for (const TQRSpline& s : list) {
    // Nearly flat conics are taken as lines, which saves a control node with next to no effect.
    if (s.IsLine || s.Weight < 0.01f) {
      AddPoint(s.StartPt, 0);
      AddPoint(s.EndPt, 0);
    } else {
      AddConic(s.StartPt, s.CtrlPt, s.Weight, s.EndPt);
    }
  }
  if (newContour) EndContour(closed);
}

void TBaseCurve::AddSegmentList(const TQRSegmentList& list, bool newContour, bool closed) {
  if (newContour) EndContour(false);
  for (const TQRSegmentPtr& s : list) {
    if (s->IsLine || s->Weight < 0.01f) {
      AddPoint(s->StartPt, 0);
      AddPoint(s->EndPt, 0);
    } else {
      AddConic(s->StartPt, s->CtrlPt, s->Weight, s->EndPt);
    }
  }
  if (newContour) EndContour(closed);
}

void TBaseCurve::AddGeoCurve(const TGeoCurve& geo, bool world) {
  for (int32_t k = 0; k < geo.GetContourCount(); ++k) {
    const TGeoContour& c = *geo.GetContour(k);
    AddSplineList(world ? c.GetSplineList() : c.GetLocalSplineList(), true, c.IsClosed());
  }
}

void TBaseCurve::AppendMappedContour(const TBaseContour& contour, const TAffineMatrix* m) {
  ZN_ASSERT(updateDepth_ >= 1);
  EndContour(false);
  const size_t first = buildList_.size();
  for (int32_t i = contour.First; i <= contour.Last; ++i) {
    const TControlPt& r = contour.Node(i);
    auto node = std::make_unique<TCurveNode>(r, i);
    // Only the point is mapped. The sliders are fractions of the edges, and an affine map keeps
    // such fractions, so they and the weight carry over.
    if (m) node->SetPt(AffineTransformPt(*m, r.Pt()));
    // The source's start and closed flags are dropped here and set anew below, so that
    // FinishUpdate splits the list in the right places.
    node->ClearContourFlags();
    buildList_.push_back(std::move(node));
  }
  buildList_[first]->Flags |= kNodeContourStart;
  buildContourIndex_ = static_cast<int32_t>(first);
  EndContour(!contour.IsOpen);
}

void TBaseCurve::AppendContour(const TBaseContour& contour, const IMatrix* matrix) {
  if (!matrix) return AppendMappedContour(contour, nullptr);
  const TAffineMatrix m = IMatrixToAffine(*matrix);
  AppendMappedContour(contour, &m);
}

void TBaseCurve::AppendCurve(const TBaseCurve& curve, const IMatrix* matrix) {
  // By index: Curve may be this curve, whose contours stay until the commit.
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) AppendContour(*curve.GetContour(k), matrix);
}

void TBaseCurve::AppendContourMapped(const TBaseContour& contour, const IMatrix* matrix) {
  if (!matrix) return AppendMappedContour(contour, nullptr);
  // The matrix acts in world space while the nodes stay local: out through this curve's matrix,
  // through the given one and back. In a curve scaled by 2, a world shift of 10 moves the nodes by
  // 5.
  const TAffineMatrix m = AffineConcat(AffineConcat(matrix_, IMatrixToAffine(*matrix)), invMatrix_);
  AppendMappedContour(contour, &m);
}

void TBaseCurve::AppendCurveMapped(const TBaseCurve& curve, const IMatrix* matrix) {
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) AppendContourMapped(*curve.GetContour(k), matrix);
}

void TBaseCurve::EndUpdate() {
  // A surplus call is ignored. The outermost one ends a contour left open, and the commit waits
  // until the depth is back at 0.
  if (updateDepth_ == 0) return;
  if (updateDepth_ == 1) EndContour(false);
  if (--updateDepth_ == 0) FinishUpdate();
}

void TBaseCurve::FinishUpdate() {
  const size_t before = nodes_.size();
  size_t from = 0;
  // j runs one past the end so that the last contour is committed too. With start flags at 0 and 4
  // in a list of 7, the runs are 0 to 3 and 4 to 6; an empty list commits nothing.
  for (size_t j = 1; j <= buildList_.size(); ++j) {
    if (j == buildList_.size() || buildList_[j]->HasFlags(kNodeContourStart)) {
      CommitContour(from, j);
      from = j;
    }
  }
  buildList_.clear();
  if (nodes_.size() != before) {
    // Records were added to a curve that may have had contours already.
    contoursValid_ = false;
    std::lock_guard lock(cacheLock_);
    nodeHash_ = 0;
  }
  if (!contoursValid_) {
    BuildContours();
    UpdateBounds();
  }
}

// Links the built nodes into a chain or ring, marks the redundant ones and copies the rest to the
// records. The nodes stay owned by the build list.
void TBaseCurve::CommitContour(size_t from, size_t to) {
  if (from >= to) return;
  TCurveNode* first = buildList_[from].get();
  for (size_t k = from; k < to; ++k) {
    TCurveNode* node = buildList_[k].get();
    node->Index = static_cast<int32_t>(k);
    if (k > from) node->LinkAfter(buildList_[k - 1].get());
  }
  TCurveNode* last = buildList_[to - 1].get();
  const bool ring = first->HasFlags(kNodeClosed);
  // A closed contour of one node is not linked to itself; the walk below then ends at the null
  // Next.
  if (ring && last != first) first->LinkAfter(last);
  // A ring is cleaned from its last built node, so that the end point
  // repeating the start (as contours taken from geometric curves have) goes
  // and the contour keeps its start.
  TCurveNode* start = ring ? last : first;
  MarkRedundantNodes(start);
  TCurveNode* head = start;
  while (head->HasFlags(kNodeDelete)) head = head->Next;
  bool firstRecord = true;
  TCurveNode* node = head;
  do {
    if (!node->HasFlags(kNodeDelete)) {
      TControlPt r = node->ToRecord();
      // The flags are given out afresh, as the node that carried them may be deleted or, in a ring
      // walked from its last node, no longer come first.
      r.Flags &= ~kNodeContourFlags;
      if (firstRecord) r.Flags |= kNodeContourStart | (ring ? kNodeClosed : 0);
      firstRecord = false;
      nodes_.push_back(r);
    }
    node = node->Next;
  } while (node && node != head);
}

}  // namespace zn
