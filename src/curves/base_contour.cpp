// TBaseContour: structure, pieces, segments and measurements.
#include "curves/base_contour.h"

#include <cmath>

#include "curves/base_curve.h"
#include "foundation/assertion.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/curve/geo_contour.h"

namespace zn {
namespace {

// A straight piece whose ends lie closer than 1e-4 does not exist.
constexpr float kMinStraightSqr = 1e-8f;

// A null matrix leaves the point in local coordinates, which lets one piece builder serve both
// coordinate systems.
TPoint2D Map(const TAffineMatrix* m, const TPoint2D& p) { return m ? AffineTransformPt(*m, p) : p; }

}  // namespace

TPoint2D TCurvePiece::PointAt(float t) const { return IsLine ? VecLerp(P0, P2, t) : ConicPoint(P0, P1, P2, t, W); }

TPoint2D TCurvePiece::DerivAt(float t) const { return IsLine ? VecSub(P2, P0) : ConicDeriv(P0, P1, P2, t, W); }

double TCurvePiece::CurvatureAt(float t) const { return IsLine ? 0.0 : ConicCurvature(P0, P1, P2, t, W); }

// ResetGeometry reads the first record through Curve, so the curve must hold its records before a
// contour is made over them.
TBaseContour::TBaseContour(TBaseCurve* curve, int32_t first, int32_t last) : Curve(curve), First(first), Last(last) {
  ResetGeometry();
}

// There is no range check here. The index counts through the whole curve's records, not from the
// contour's start.
const TControlPt& TBaseContour::Node(int32_t i) const { return Curve->nodes_[static_cast<size_t>(i)]; }

const TAffineMatrix& TBaseContour::WorldMatrix() const { return Curve->matrix_; }

// ---- Structure ---------------------------------------------------------------------

void TBaseContour::ResetGeometry() {
  // Takes no lock itself, because TBaseCurve::MatrixChanged calls it with the cache lock held. The
  // 0 and -1 set below are the marks that the area and length getters test before they compute.
  boundsValid_ = false;
  // The range tests come first, so that a contour without a valid first record counts as open and
  // Node is not called with a bad index.
  IsOpen = First < 0 || First >= Curve->GetControlPtCount() || (Node(First).Flags & kNodeClosed) == 0;
  localLength_ = length_ = -1;
  localArea_ = area_ = 0;
  centroid_ = {};
}

int32_t TBaseContour::NextIndex(int32_t i) const {
  if (i + 1 <= Last) return i + 1;
  // In a closed contour 4..7 the node after 7 is 4. A closed contour of one node is its own
  // neighbour.
  return IsOpen ? -1 : First;
}

int32_t TBaseContour::PrevIndex(int32_t i) const {
  if (i - 1 >= First) return i - 1;
  return IsOpen ? -1 : Last;
}

bool TBaseContour::HasNodeWithFlags(uint32_t mask) const {
  for (int32_t i = First; i <= Last; ++i)
    if (Node(i).Flags & mask) return true;
  return false;
}

void TBaseContour::SetNodeFlags(uint32_t mask, bool value) {
  for (int32_t i = First; i <= Last; ++i) {
    uint32_t& flags = Curve->nodes_[static_cast<size_t>(i)].Flags;
    flags = value ? flags | mask : flags & ~mask;
  }
}

void TBaseContour::ShiftIndexes(int32_t delta) {
  // The cached measurements and IsOpen are kept, so this suits records that moved within the array
  // without changing.
  First += delta;
  Last += delta;
}

void TBaseContour::SelectInRect(const TRect2D& r, int32_t mode) {
  for (int32_t i = First; i <= Last; ++i) {
    uint32_t& flags = Curve->nodes_[static_cast<size_t>(i)].Flags;
    // Only the node itself is tested; an arc or straight piece that crosses the rectangle selects
    // nothing.
    const bool inside = PtInRect2D(AffineTransformPt(WorldMatrix(), Node(i).Pt()), r, 0);
    switch (mode) {
      case 0:
        flags &= ~kNodeSelected;
        break;
      case 1:
        flags = inside ? flags | kNodeSelected : flags & ~kNodeSelected;
        break;
      case 2:
        if (inside) flags |= kNodeSelected;
        break;
      case 3:
        if (inside) flags ^= kNodeSelected;
        break;
      default:
        break;
    }
  }
}

// ---- Pieces --------------------------------------------------------------------------

bool TBaseContour::GetNodeHandles(int32_t i, TPoint2D& start, float& weight, TPoint2D& end, TPoint2D& control) const {
  if (i < First || i > Last) return false;
  const TControlPt& r = Node(i);
  const TPoint2D p = r.Pt();
  start = end = control = p;
  weight = 0;
  if (r.Slider1 == 0 && r.Slider2 == 0) return true;
  const int32_t prev = PrevIndex(i), next = NextIndex(i);
  // A slider is the fraction of the way to the neighbour: node (10, 0), previous node (0, 0) and
  // Slider1 0.25 put start at (7.5, 0). Without a neighbour the end stays at the node.
  if (prev >= 0 && r.Slider1 > 0) start = VecLerp(p, Node(prev).Pt(), r.Slider1);
  if (next >= 0 && r.Slider2 > 0) end = VecLerp(p, Node(next).Pt(), r.Slider2);
  // An arc needs a handle on both sides. At the first node of an open contour the weight stays 0,
  // and GetCornerPiece makes a line from the node to its slider-2 point.
  if (prev >= 0 && next >= 0 && r.Slider1 != 0 && r.Slider2 != 0) weight = r.Weight;
  return true;
}

bool TBaseContour::GetCornerPiece(int32_t i, const TAffineMatrix* m, TCurvePiece& piece) const {
  if (i < First || i > Last) return false;
  const TControlPt& r = Node(i);
  // A sharp node has no corner piece, although GetNodeHandles succeeds for it.
  if (r.Slider1 == 0 && r.Slider2 == 0) return false;
  TPoint2D start, end, control;
  float w;
  GetNodeHandles(i, start, w, end, control);
  piece.PosIndex = 2 * i;
  piece.P0 = Map(m, start);
  piece.P1 = Map(m, control);
  piece.P2 = Map(m, end);
  piece.W = w;
  // Decided on the local points before mapping, so the local and the world form of a piece agree
  // on its kind whatever the matrix does.
  piece.IsLine = w == 0 || start == control || end == control;
  return true;
}

bool TBaseContour::StraightEnds(int32_t i, TPoint2D& a, TPoint2D& b) const {
  if (i < First || i > Last) return false;
  const int32_t next = NextIndex(i);
  if (next < 0) return false;
  const TControlPt& r = Node(i);
  const TControlPt& n = Node(next);
  // A slider of 1 takes the corner all the way to the other node and leaves no straight run
  // between them.
  if (r.Slider2 >= 1 || n.Slider1 >= 1) return false;
  a = VecLerp(r.Pt(), n.Pt(), r.Slider2);
  b = VecLerp(n.Pt(), r.Pt(), n.Slider1);
  // The distance is local, so whether a piece exists does not depend on the matrix. On an edge of
  // length 10, sliders 0.3 and 0.7 meet in one point and give no piece; nor does a closed contour
  // of one node, whose next node is itself.
  return PtDistSqr(a, b) >= kMinStraightSqr;
}

bool TBaseContour::GetStraightPiece(int32_t i, const TAffineMatrix* m, TCurvePiece& piece) const {
  TPoint2D a, b;
  if (!StraightEnds(i, a, b)) return false;
  piece.PosIndex = 2 * i + 1;
  piece.IsLine = true;
  piece.P0 = Map(m, a);
  piece.P2 = Map(m, b);
  // A straight piece has no control point of its own; the midpoint keeps P1 on the line for code
  // that passes on all three points, such as SplineOf.
  piece.P1 = VecLerp(piece.P0, piece.P2, 0.5f);
  piece.W = 0;
  return true;
}

bool TBaseContour::GetPieceAt(int32_t posIndex, const TAffineMatrix* m, TCurvePiece& piece) const {
  // Must come before the division: -1 / 2 is 0 in C++, so -1 would otherwise reach node 0. Index 7
  // gives node 3 and its straight piece.
  if (posIndex < 0) return false;
  const int32_t i = posIndex / 2;
  return posIndex % 2 == 0 ? GetCornerPiece(i, m, piece) : GetStraightPiece(i, m, piece);
}

namespace {

TQRSpline SplineOf(const TCurvePiece& piece) {
  // A corner piece can be a line and still carry its record's weight, when a neighbour coincides
  // with the node, so the weight is dropped for lines.
  TQRSpline s(piece.P0, piece.P1, piece.P2, piece.IsLine ? 0.0f : piece.W);
  s.Tag = piece.PosIndex;
  return s;
}

}  // namespace

std::optional<TQRSpline> TBaseContour::GetCornerSpline(int32_t i, bool world) const {
  TCurvePiece piece;
  if (!GetCornerPiece(i, world ? &WorldMatrix() : nullptr, piece)) return std::nullopt;
  return SplineOf(piece);
}

std::optional<TQRSpline> TBaseContour::GetStraightSpline(int32_t i, bool world) const {
  TCurvePiece piece;
  if (!GetStraightPiece(i, world ? &WorldMatrix() : nullptr, piece)) return std::nullopt;
  return SplineOf(piece);
}

TQRSplineList TBaseContour::GetSplineList(bool world) const {
  TQRSplineList list;
  ForEachPiece(world ? &WorldMatrix() : nullptr,
               [&list](const TCurvePiece& piece) { list.push_back(SplineOf(piece)); });
  return list;
}

TQRSegmentPtr TBaseContour::GetCornerSegment(int32_t i, bool world) const {
  TCurvePiece piece;
  if (!GetCornerPiece(i, world ? &WorldMatrix() : nullptr, piece)) return nullptr;
  TQRSegmentPtr seg = piece.IsLine ? TQRSegment::CreateLine(piece.P0, piece.P2, 0)
                                   : TQRSegment::CreateConic(piece.P0, piece.P1, piece.P2, 0, piece.W);
  const TControlPt& r = Node(i);
  const int32_t prev = PrevIndex(i), next = NextIndex(i);
  // Tells what an end touches: 2 * i at this node, the neighbour's corner index when the slider
  // reaches it, -2 in between. Node 3 with sliders 0.5 and 1, between nodes 2 and 4, gets start
  // tag -2 and end tag 8.
  auto endTag = [i](float slider, int32_t neighbour) {
    if (slider == 0 || neighbour < 0) return 2 * i;
    return slider == 1 ? 2 * neighbour : -2;
  };
  seg->PosTag = 2 * i;
  seg->StartTag = endTag(r.Slider1, prev);
  seg->EndTag = endTag(r.Slider2, next);
  return seg;
}

TQRSegmentPtr TBaseContour::GetStraightSegment(int32_t i, bool world) const {
  TCurvePiece piece;
  if (!GetStraightPiece(i, world ? &WorldMatrix() : nullptr, piece)) return nullptr;
  TQRSegmentPtr seg = TQRSegment::CreateLine(piece.P0, piece.P2, 0);
  // The index is valid because GetStraightPiece has succeeded. It also rules out sliders of 1, so
  // the tags below need no case for reaching the far node.
  const int32_t next = NextIndex(i);
  seg->PosTag = 2 * i + 1;
  seg->StartTag = Node(i).Slider2 == 0 ? 2 * i : -2;
  seg->EndTag = Node(next).Slider1 == 0 ? 2 * next : -2;
  return seg;
}

TQRSegment* TBaseContour::GetSegmentChain(bool world) const {
  TQRSegment* first = nullptr;
  TQRSegment* last = nullptr;
  auto link = [&](TQRSegmentPtr seg) {
    if (!seg) return;
    // The links are raw pointers, so ownership leaves the smart pointer here and goes to the
    // caller with the returned segment.
    TQRSegment* s = seg.release();
    if (last) {
      last->Next = s;
      s->Prev = last;
    } else {
      first = s;
    }
    last = s;
  };
  for (int32_t i = First; i <= Last; ++i) {
    // Corner before straight follows the path, and link skips a missing piece without breaking the
    // chain.
    link(GetCornerSegment(i, world));
    link(GetStraightSegment(i, world));
  }
  if (first && !IsOpen) {
    // A single segment is linked to itself. A walk over a closed chain has to stop when it meets
    // the first segment again, since no Next is null.
    last->Next = first;
    first->Prev = last;
  }
  return first;
}

// ---- Measurements --------------------------------------------------------------------

void TBaseContour::CalcBounds() const {
  localBounds_ = localControlBounds_ = bounds_ = controlBounds_ = kEmptyCurveBounds;
  const TAffineMatrix& m = WorldMatrix();
  for (int32_t i = First; i <= Last; ++i) {
    TPoint2D start, end, control;
    float w;
    GetNodeHandles(i, start, w, end, control);
    if (w == 0) {
      const TPoint2D p = Node(i).Pt(), q = AffineTransformPt(m, p);
      localBounds_ = RectIncludePt(localBounds_, p);
      localControlBounds_ = RectIncludePt(localControlBounds_, p);
      bounds_ = RectIncludePt(bounds_, q);
      controlBounds_ = RectIncludePt(controlBounds_, q);
      continue;
    }
    // World bounds come from the mapped points and not from the local rectangle, because the
    // bounds of a rotated rectangle can be larger than those of the curve in it.
    const TPoint2D ws = AffineTransformPt(m, start), wc = AffineTransformPt(m, control), we = AffineTransformPt(m, end);
    localBounds_ = RectUnion(localBounds_, ConicBounds(start, control, end, w));
    bounds_ = RectUnion(bounds_, ConicBounds(ws, wc, we, w));
    for (const TPoint2D& p : {start, control, end}) localControlBounds_ = RectIncludePt(localControlBounds_, p);
    for (const TPoint2D& p : {ws, wc, we}) controlBounds_ = RectIncludePt(controlBounds_, p);
  }
  boundsValid_ = true;
}

void TBaseContour::EnsureBounds() const {
  // Callers hold the cache lock already, both LockedBounds and TBaseCurve::UpdateBoundsLocked, so
  // none is taken here.
  if (!boundsValid_) CalcBounds();
}

void TBaseContour::CalcArea() const {
  auto areaOf = [this](const TAffineMatrix* m) {
    // The pieces' areas are signed and simply added up. An open contour has no piece for its
    // closing line, and none is added for it.
    float sum = 0;
    ForEachPiece(m, [&sum](const TCurvePiece& piece) {
      sum += piece.IsLine ? EdgeArea(piece.P0, piece.P2) : ConicArea(piece.P0, piece.P1, piece.P2, piece.W);
    });
    return sum;
  };
  localArea_ = areaOf(nullptr);
  area_ = areaOf(&WorldMatrix());
}

void TBaseContour::CalcLength() const {
  // Centroid of the control polygon's edges, the closing edge included.
  double sx = 0, sy = 0, total = 0;
  // Starting from the last node makes the closing edge the first one measured. Nodes (0, 0), (4,
  // 0), (4, 3) give edges of 5, 4 and 3; the weighted midpoints sum to (30, 12), and divided by 12
  // the centroid is (2.5, 1).
  TPoint2D prev = Node(Last).Pt();
  for (int32_t i = First; i <= Last; ++i) {
    const TPoint2D p = Node(i).Pt();
    const double len = std::sqrt(static_cast<double>(PtDistSqr(prev, p)));
    sx += (static_cast<double>(prev.X) + p.X) / 2 * len;
    sy += (static_cast<double>(prev.Y) + p.Y) / 2 * len;
    total += len;
    prev = p;
  }
  // The total is 0 when all nodes coincide, as in a contour of one node; the division is skipped
  // then.
  if (total != 0) {
    sx /= total;
    sy /= total;
  }
  // Kept in local coordinates; GetCentroid applies the matrix.
  centroid_ = {static_cast<float>(sx), static_cast<float>(sy)};
  auto lengthOf = [this](const TAffineMatrix* m) {
    float sum = 0;
    ForEachPiece(m, [&sum](const TCurvePiece& piece) {
      const float len = piece.IsLine ? std::sqrt(PtDistSqr(piece.P0, piece.P2))
                                     : ConicLength(piece.P0, piece.P1, piece.P2, 0, 1, piece.W);
      // The test also drops a NaN, which would spoil the whole sum, and it keeps the result from
      // going below 0, where -1 means not computed.
      if (len > 0) sum += len;
    });
    return sum;
  };
  localLength_ = lengthOf(nullptr);
  length_ = lengthOf(&WorldMatrix());
}

TRect2D TBaseContour::LockedBounds(TRect2D TBaseContour::*field) const {
  // The rectangle is copied out while the lock is held, so a reader does not get one that another
  // thread is still filling.
  std::lock_guard lock(Curve->cacheLock_);
  EnsureBounds();
  return this->*field;
}

TRect2D TBaseContour::GetBounds() const { return LockedBounds(&TBaseContour::bounds_); }
TRect2D TBaseContour::GetControlBounds() const { return LockedBounds(&TBaseContour::controlBounds_); }
TRect2D TBaseContour::GetLocalBounds() const { return LockedBounds(&TBaseContour::localBounds_); }
TRect2D TBaseContour::GetLocalControlBounds() const { return LockedBounds(&TBaseContour::localControlBounds_); }

float TBaseContour::GetArea() const {
  std::lock_guard lock(Curve->cacheLock_);
  // An area of exactly 0 looks the same as one not yet computed, so it is worked out again at each
  // call. One CalcArea fills both the local and the world value.
  if (area_ == 0) CalcArea();
  return area_;
}

float TBaseContour::GetLocalArea() const {
  std::lock_guard lock(Curve->cacheLock_);
  if (localArea_ == 0) CalcArea();
  return localArea_;
}

float TBaseContour::GetLength() const {
  std::lock_guard lock(Curve->cacheLock_);
  if (length_ < 0) CalcLength();
  return length_;
}

float TBaseContour::GetLocalLength() const {
  std::lock_guard lock(Curve->cacheLock_);
  if (localLength_ < 0) CalcLength();
  return localLength_;
}

TPoint2D TBaseContour::GetCentroid() const {
  std::lock_guard lock(Curve->cacheLock_);
  // length_ stands for the centroid as well, because CalcLength sets both in one run.
  if (length_ < 0) CalcLength();
  return AffineTransformPt(WorldMatrix(), centroid_);
}

// ---- Change building ----------------------------------------------------------------

TCurveNode* TBaseContour::AddUnlistedAsDeleted(TCurveNode* chain) {
  // Marks every record, unmarks those the chain names and copies the rest: for contour 4..7 and a
  // chain naming 4 and 6, the copies are 5 and 7. SaveSelection keeps its state in the same flag,
  // so a saved selection is lost for this contour.
  SetNodeFlags(kNodeScratch, true);
  if (chain) {
    for (const TCurveNode* node : chain->ToList())
      if (node->Index >= 0 && node->Index < Curve->GetControlPtCount() && !node->HasFlags(kNodeDelete))
        Curve->nodes_[static_cast<size_t>(node->Index)].Flags &= ~kNodeScratch;
  }
  TCurveNode* head = nullptr;
  TCurveNode* tail = nullptr;
  for (int32_t i = First; i <= Last; ++i) {
    TControlPt& r = Curve->nodes_[static_cast<size_t>(i)];
    if (!(r.Flags & kNodeScratch)) continue;
    // Cleared before the copy is made, so that neither the record nor the copy keeps the working
    // mark.
    r.Flags &= ~kNodeScratch;
    auto* copy = new TCurveNode(r, i);
    copy->Flags |= kNodeDelete;
    if (tail)
      tail->InsertAfter(copy);
    else
      head = copy;
    tail = copy;
  }
  if (!head) return chain;
  ZN_ASSERT(!TCurveNode::IsRing(head));
  if (!chain) return head;
  // In a ring the node before Chain is the last one, so the run goes between last and first and
  // the ring stays closed. In an open chain the run is reached from the returned node through
  // Prev.
  TCurveNode* before = chain->Prev;
  if (before) {
    before->Next = head;
    head->Prev = before;
  }
  tail->Next = chain;
  chain->Prev = tail;
  return chain;
}

}  // namespace zn
