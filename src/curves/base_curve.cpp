// TBaseCurve: construction, copies, the record array, contours, the matrix,
// bounds, the node hash and the conversion into a geometric curve. The build
// bracket, storage, change records, hit tests and paths have files of their
// own.
#include "curves/base_curve.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "foundation/stream/checksum.h"
#include "geometry/curve/geo_contour.h"
#include "geometry/curve/geo_stamp.h"
#include "geometry/transformed_bounds.h"

namespace zn {

// Each new curve draws a fresh stamp. Without a matrix, matrix_ and invMatrix_ keep their initial
// values; with one, both are set together, since WorldToLocal relies on the inverse.
TBaseCurve::TBaseCurve(const TAffineMatrix* matrix) : stamp_(static_cast<uint32_t>(NewGeoStamp())) {
  if (matrix) {
    matrix_ = *matrix;
    invMatrix_ = AffineInvert(*matrix);
  }
}

TBaseCurve::~TBaseCurve() = default;

std::unique_ptr<TBaseCurve> TBaseCurve::Clone() const {
  auto copy = std::make_unique<TBaseCurve>(&matrix_);
  copy->invMatrix_ = invMatrix_;
  copy->nodes_ = nodes_;
  copy->minDist_ = minDist_;
  copy->minDistSq_ = minDistSq_;
  copy->Closed = Closed;
  // Replaces the fresh stamp from the constructor, so the copy carries the same stamp as its
  // source.
  copy->stamp_ = stamp_;
  // Goes through GetNodeHash and not the field, so the hash is computed if needed and read under
  // the source's lock.
  copy->nodeHash_ = GetNodeHash();
  // Contours are built anew and not copied, because each one points back to its own curve. The
  // records must be in place by now.
  copy->BuildContours();
  copy->UpdateBounds();
  return copy;
}

// ---- Node records ------------------------------------------------------------------

TControlPt* TBaseCurve::GetControlPt(int32_t index) {
  // The pointer leads into the record array, so inserting or deleting records can leave it
  // dangling.
  return index >= 0 && index < GetControlPtCount() ? &nodes_[static_cast<size_t>(index)] : nullptr;
}

const TControlPt* TBaseCurve::GetControlPt(int32_t index) const {
  return index >= 0 && index < GetControlPtCount() ? &nodes_[static_cast<size_t>(index)] : nullptr;
}

void TBaseCurve::InsertNodes(int32_t index, int32_t count) {
  // Inserting at the end is allowed. The contours' First and Last are not adjusted here; they fit
  // the records again after BuildContours.
  ZN_ASSERT(index >= 0 && index <= GetControlPtCount() && count >= 0);
  if (count == 0) return;
  const auto at = nodes_.begin() + index;
  // Inserting two records at 1 into A B C D first gives A, two default records, B C D; the loop
  // below then makes it A B C B C D. Slots with no record that far behind them, as when appending,
  // stay default.
  nodes_.insert(at, static_cast<size_t>(count), TControlPt{});
  // The opened slots keep what was there before the records moved up.
  for (int32_t k = 0; k < count && index + k + count < GetControlPtCount(); ++k)
    nodes_[static_cast<size_t>(index + k)] = nodes_[static_cast<size_t>(index + k + count)];
}

void TBaseCurve::DeleteNodes(int32_t index, int32_t count) {
  if (index < 0 || index >= GetControlPtCount() || count <= 0) return;
  // A count that runs past the end is cut: with 5 records, index 3 and count 10 remove two. An
  // index outside the array removes nothing.
  count = std::min(count, GetControlPtCount() - index);
  nodes_.erase(nodes_.begin() + index, nodes_.begin() + index + count);
}

void TBaseCurve::MoveNodes(int32_t from, int32_t count, int32_t to) {
  if (from < 0 || count < 0 || from == to) return;
  ZN_ASSERT(NoNodeHasFlags(kNodeDelete));
  // The upper limit shows that To is the run's position in the finished array, counted after the
  // run has been taken out.
  ZN_ASSERT(from + count <= GetControlPtCount() && to >= 0 && to <= GetControlPtCount() - count);
  if (count == 0) return;
  // The run is copied first, since DeleteNodes would destroy it.
  TControlPtArray moved(nodes_.begin() + from, nodes_.begin() + from + count);
  if (to < GetControlPtCount()) {
    TControlPt& target = nodes_[static_cast<size_t>(to)];
    // The contour flags of the record at To pass to the head of the run. Moving C in A B C D to 0
    // gives C A B D, with C now carrying the contour flags that A had.
    moved.front().Flags |= target.Flags & kNodeContourFlags;
    target.Flags &= ~kNodeContourFlags;
  }
  DeleteNodes(from, count);
  // Only opens the room; what InsertNodes leaves in the slots is overwritten by the copy that
  // follows.
  InsertNodes(to, count);
  std::copy(moved.begin(), moved.end(), nodes_.begin() + to);
}

void TBaseCurve::SetNodeFlags(uint32_t mask, bool value) {
  for (TControlPt& r : nodes_) r.Flags = value ? r.Flags | mask : r.Flags & ~mask;
}

bool TBaseCurve::NoNodeHasFlags(uint32_t mask) const {
  return std::none_of(nodes_.begin(), nodes_.end(), [mask](const TControlPt& r) { return (r.Flags & mask) != 0; });
}

std::unique_ptr<TCurveNode> TBaseCurve::NewNodeAt(int32_t index) const {
  const TControlPt* r = GetControlPt(index);
  return r ? std::make_unique<TCurveNode>(*r, index) : nullptr;
}

TCurveNodeList TBaseCurve::GetNodesWithFlags(uint32_t mask) const {
  TCurveNodeList list;
  for (int32_t i = 0; i < GetControlPtCount(); ++i)
    if (nodes_[static_cast<size_t>(i)].Flags & mask) list.push_back(NewNodeAt(i));
  return list;
}

void TBaseCurve::SaveSelection() {
  // The scratch flag is set or cleared on every record, so nothing remains of an earlier use of
  // it.
  for (TControlPt& r : nodes_) r.Flags = (r.Flags & kNodeSelected) ? r.Flags | kNodeScratch : r.Flags & ~kNodeScratch;
}

bool TBaseCurve::SelectionChanged(int32_t& savedCount, int32_t& selectedCount) const {
  savedCount = selectedCount = 0;
  bool changed = false;
  for (const TControlPt& r : nodes_) {
    const bool saved = (r.Flags & kNodeScratch) != 0, selected = (r.Flags & kNodeSelected) != 0;
    savedCount += saved;
    selectedCount += selected;
    // Compared record by record, because equal counts prove nothing: nodes 1 and 2 saved against 2
    // and 3 selected gives 2 and 2, yet the selection changed.
    changed |= saved != selected;
  }
  return changed;
}

bool TBaseCurve::SelectInRect(const TRect2D& r, int32_t mode, int32_t contourIndex) {
  // Has to run before any flag changes, since SelectionChanged compares against this saved state.
  SaveSelection();
  if (contourIndex >= 0) {
    // An index past the last contour selects nothing, and the result is then false.
    if (TBaseContour* c = GetContour(contourIndex)) c->SelectInRect(r, mode);
  } else {
    for (auto& c : contours_) c->SelectInRect(r, mode);
  }
  int32_t saved, selected;
  return SelectionChanged(saved, selected);
}

// ---- Contours ----------------------------------------------------------------------

TBaseContour* TBaseCurve::GetContour(int32_t index) {
  return index >= 0 && index < GetContourCount() ? contours_[static_cast<size_t>(index)].get() : nullptr;
}

const TBaseContour* TBaseCurve::GetContour(int32_t index) const {
  return index >= 0 && index < GetContourCount() ? contours_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TBaseCurve::FindContourOfNode(int32_t nodeIndex) const {
  for (const auto& c : contours_)
    if (nodeIndex >= c->First && nodeIndex <= c->Last) return c->Index;
  return -1;
}

int32_t TBaseCurve::FindContourOfPosition(float position) const {
  // Tested before truncation, which would turn -0.5 into 0 and so into node 0. Position 7.25
  // truncates to 7 and belongs to node 3.
  if (position < 0) return -1;
  return FindContourOfNode(static_cast<int32_t>(std::trunc(position)) / 2);
}

bool TBaseCurve::HasOpenContour() const {
  return std::any_of(contours_.begin(), contours_.end(), [](const auto& c) { return c->IsOpen; });
}

void TBaseCurve::BuildContours() {
  // Destroys the old contours, so pointers from GetContour do not outlive this call.
  contours_.clear();
  const int32_t last = GetControlPtCount() - 1;
  // A curve of fewer than two records gets no contours at all.
  if (last > 0) {
    int32_t start = 0;
    auto add = [this](int32_t first, int32_t lastIndex) {
      auto c = std::make_unique<TBaseContour>(this, first, lastIndex);
      // Read before the push, so the count equals the slot the contour is about to take.
      c->Index = GetContourCount();
      contours_.push_back(std::move(c));
    };
    // Starts at 1 because record 0 opens the first contour with or without the flag. Seven records
    // with a start flag at 4 give the contours 0..3 and 4..6.
    for (int32_t j = 1; j <= last; ++j) {
      if (nodes_[static_cast<size_t>(j)].Flags & kNodeContourStart) {
        add(start, j - 1);
        start = j;
      }
    }
    // A lone last record is a contour of its own, not a stray vertex of the
    // contour before it.
    add(start, last);
  }
  contoursValid_ = true;
  std::lock_guard lock(cacheLock_);
  boundsValid_ = false;
}

void TBaseCurve::UpdateBoundsLocked() const {
  localBounds_ = bounds_ = localControlBounds_ = controlBounds_ = kEmptyCurveBounds;
  for (const auto& c : contours_) {
    // Reads the contour's fields directly, because its public getters would take the cache lock
    // that the caller already holds.
    c->EnsureBounds();
    localBounds_ = RectUnion(localBounds_, c->localBounds_);
    bounds_ = RectUnion(bounds_, c->bounds_);
    localControlBounds_ = RectUnion(localControlBounds_, c->localControlBounds_);
    controlBounds_ = RectUnion(controlBounds_, c->controlBounds_);
  }
  // A rectangle of no width (or height) is widened so that it has an area.
  for (TRect2D* r : {&localBounds_, &bounds_, &localControlBounds_, &controlBounds_}) {
    // A vertical line at 5 becomes 4.9 to 5.1. Only the curve's own rectangles are widened; those
    // of the contours stay exact.
    if (AlmostEqual(r->Left, r->Right)) {
      r->Left -= 0.1f;
      r->Right += 0.1f;
    }
    if (AlmostEqual(r->Top, r->Bottom)) {
      r->Top -= 0.1f;
      r->Bottom += 0.1f;
    }
  }
  boundsValid_ = true;
}

void TBaseCurve::UpdateBounds() {
  // Computes the union even when it is marked valid, unlike EnsureBounds; contours with valid
  // bounds are not measured again.
  std::lock_guard lock(cacheLock_);
  UpdateBoundsLocked();
}

void TBaseCurve::EnsureBounds() const {
  if (!boundsValid_) UpdateBoundsLocked();
}

void TBaseCurve::Rebuild() {
  contoursValid_ = false;
  {
    // The lock is confined to this block because BuildContours and UpdateBounds take it
    // themselves.
    std::lock_guard lock(cacheLock_);
    boundsValid_ = false;
    // 0 makes GetNodeHash compute the hash again from the changed records.
    nodeHash_ = 0;
  }
  BuildContours();
  UpdateBounds();
}

// ---- Matrix ------------------------------------------------------------------------

void TBaseCurve::SetMatrix(const TAffineMatrix& m) {
  // An unchanged matrix returns early and so keeps the cached measurements.
  if (SameTriPoints(MatrixAsTriPoints(m), MatrixAsTriPoints(matrix_))) return;
  matrix_ = m;
  invMatrix_ = AffineInvert(m);
  MatrixChanged();
}

void TBaseCurve::MatrixChanged() {
  std::lock_guard lock(cacheLock_);
  boundsValid_ = false;
  // ResetGeometry drops the local measurements along with the world ones. The node hash is left
  // alone, as it covers the records and not the matrix.
  for (auto& c : contours_) c->ResetGeometry();
}

TRef<IMatrix> TBaseCurve::GetIMatrix() const { return AffineToIMatrix(matrix_); }

TPoint2D TBaseCurve::LocalToWorld(const TPoint2D& p) const { return AffineTransformPt(matrix_, p); }

TPoint2D TBaseCurve::WorldToLocal(const TPoint2D& p) const { return AffineTransformPt(invMatrix_, p); }

// ---- Bounds and identity -------------------------------------------------------------

TRect2D TBaseCurve::LockedBounds(TRect2D TBaseCurve::*field) const {
  std::lock_guard lock(cacheLock_);
  EnsureBounds();
  return this->*field;
}

TRect2D TBaseCurve::GetBounds() const { return LockedBounds(&TBaseCurve::bounds_); }
TRect2D TBaseCurve::GetControlBounds() const { return LockedBounds(&TBaseCurve::controlBounds_); }
TRect2D TBaseCurve::GetLocalBounds() const { return LockedBounds(&TBaseCurve::localBounds_); }
TRect2D TBaseCurve::GetLocalControlBounds() const { return LockedBounds(&TBaseCurve::localControlBounds_); }

TRect2D TBaseCurve::GetTransformedBounds(const TAffineMatrix& m, bool combine) const {
  // With Combine the curve's own matrix is joined with M; without it, M is applied to the local
  // points directly.
  const TAffineMatrix full = combine ? AffineConcat(matrix_, m) : m;
  // Worked out afresh at each call without touching the cached rectangles, and not widened when
  // flat as those are.
  TRect2D r = kEmptyCurveBounds;
  for (const auto& c : contours_) {
    for (int32_t i = c->First; i <= c->Last; ++i) {
      TPoint2D start, end, control;
      float w;
      c->GetNodeHandles(i, start, w, end, control);
      if (w == 0)
        r = RectIncludePt(r, AffineTransformPt(full, nodes_[static_cast<size_t>(i)].Pt()));
      else
        r = RectUnion(r, ConicBounds(AffineTransformPt(full, start), AffineTransformPt(full, control),
                                     AffineTransformPt(full, end), w));
    }
  }
  return r;
}

uint32_t TBaseCurve::CalcNodeHash() const {
  uint32_t hash;
  FnvStart(hash);
  // Hashing the stored form of each record, not its memory, keeps padding bytes out of the result.
  uint8_t bytes[kControlPtSize];
  for (const TControlPt& r : nodes_) {
    StoreControlPts(&r, 1, bytes);
    FnvAddBuffer(hash, bytes, sizeof bytes);
  }
  return hash;
}

uint32_t TBaseCurve::GetNodeHash() const {
  std::lock_guard lock(cacheLock_);
  // 0 means not computed. The lock is taken here because CalcNodeHash takes none.
  if (nodeHash_ == 0) nodeHash_ = CalcNodeHash();
  return nodeHash_;
}

TGeoCurvePtr TBaseCurve::CreateGeoCurve() const {
  auto geo = TGeoCurve::Create();
  geo->BeginUpdate(0.0001f);
  for (const auto& c : contours_) {
    for (int32_t i = c->First; i <= c->Last; ++i) {
      // Splines go in with local points, since the matrix is handed to the result below; world
      // points would be transformed twice. Corner before straight keeps them in path order.
      if (auto s = c->GetCornerSpline(i, false)) geo->AddSpline(&*s);
      if (auto s = c->GetStraightSpline(i, false)) geo->AddSpline(&*s);
    }
    // Ends the contour even if it added no spline, and passes on whether it is closed.
    geo->EndContour(!c->IsOpen);
  }
  geo->EndUpdate();
  geo->Closed = Closed;
  geo->Color = static_cast<uint32_t>(Color);
  geo->SetMatrix(matrix_);
  return geo;
}

}  // namespace zn
