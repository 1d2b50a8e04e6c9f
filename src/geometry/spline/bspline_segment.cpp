/*
 * Keeps an owned, doubly linked list of nodes and fits a spline through each run of nodes between
 * corners, storing every resulting cubic at the node where its span starts. Editing the list
 * changes links only, so Refit has to run afterwards to bring the curves in line with the nodes.
 * Hit tests read the stored cubics and skip nodes without one.
 */
#include "geometry/spline/bspline_segment.h"

#include <cmath>

#include "geometry/spline/bezier_nearest.h"
#include "geometry/spline/bspline_basis.h"

namespace zn {

TBSNode* TBSSegment::AddNode(const TPoint2D& pt, bool corner) {
  auto* node = new TBSNode(pt, corner);
  node->Prev = Tail;
  if (Tail)
    Tail->Next = node;
  else
    Head = node;
  Tail = node;
  return node;
}

TBSNode* TBSSegment::InsertNodeAfter(std::unique_ptr<TBSNode>&& node, TBSNode* after) {
  if (!node || !after) return nullptr;
  TBSNode* n = node.release();
  n->Prev = after;
  n->Next = after->Next;
  if (after->Next)
    after->Next->Prev = n;
  else
    Tail = n;
  after->Next = n;
  return n;
}

// The previous node keeps its old Bezier, which still leads to the removed node's position until
// the next fit.
std::unique_ptr<TBSNode> TBSSegment::RemoveNode(TBSNode* node) {
  if (!node) return nullptr;
  if (node->Prev)
    node->Prev->Next = node->Next;
  else
    Head = node->Next;
  if (node->Next)
    node->Next->Prev = node->Prev;
  else
    Tail = node->Prev;
  node->Next = node->Prev = nullptr;
  return std::unique_ptr<TBSNode>(node);
}

void TBSSegment::Clear() {
  while (Head) {
    TBSNode* next = Head->Next;
    delete Head;
    Head = next;
  }
  Tail = nullptr;
}

TBSNode* TBSSegment::GetNextCorner(const TBSNode* node) const {
  if (!node || !node->Next) return nullptr;
  // Starting at the following node ignores the given node's own corner flag, so Refit moves
  // forward on each step.
  TBSNode* n = node->Next;
  while (n->Next && !n->Corner) n = n->Next;
  return n;
}

void TBSSegment::Refit() {
  // The tail never starts a span; a lone node may still hold one from
  // before its neighbours were removed.
  if (Tail) Tail->FreeBezier();
  for (TBSNode* n = Head; n;) {
    TBSNode* corner = GetNextCorner(n);
    if (!corner) break;
    // Runs must be fitted from head to tail: each one clears the Bezier of its closing corner,
    // which the next run then fills.
    FitRun(n, corner);
    n = corner;
  }
}

void TBSSegment::FitRun(TBSNode* from, TBSNode* to) {
  TPoint2DArray pts;
  for (TBSNode* n = from; n; n = n->Next) {
    n->FreeBezier();
    pts.push_back(n->Pt);
    if (n == to) break;
  }
  TKnotArray knots;
  if (ChordKnots)
    KnotsFromChords(pts, knots, Tension);
  else
    KnotsFromPoints(pts, knots, Tension);
  const TPoint2D startTan = from == Head && !PtIsZero(StartTangent) ? StartTangent : TPoint2D{};
  const TPoint2D endTan = to == Tail && !PtIsZero(EndTangent) ? EndTangent : TPoint2D{};
  TPoint2DArray ctrl;
  // The old curves are already freed here, so a failed solve leaves the run without any.
  if (!SolveControlPoints(pts, knots, startTan, endTan, ctrl) || ctrl.size() < 4) return;
  TBSNode* n = from;
  // A run of 3 points has 5 control points and so gives spans 0 and 1; the closing node receives
  // none.
  for (int32_t span = 0; span + 3 < static_cast<int32_t>(ctrl.size()) && n; ++span, n = n->Next) {
    TCubicBezier b;
    if (SpanToBezier(ctrl, knots, span, b)) n->Bezier = std::make_unique<TCubicBezier>(b);
  }
}

TBSNode* TBSSegment::FindNearestNode(const TPoint2D& p, float limitSqr) const {
  TBSNode* best = nullptr;
  float bestSqr = limitSqr;
  for (TBSNode* n = Head; n; n = n->Next) {
    const float d = DistSqr(n->Pt, p);
    if (d < bestSqr) {
      bestSqr = d;
      best = n;
    }
  }
  return best;
}

bool TBSSegment::HitNodeSpan(const TBSNode* node, const TPoint2D& p, float& distance, float& t) const {
  if (!node || !node->Bezier) return false;
  const TCubicBezier& b = *node->Bezier;
  // A cheap rejection by bounds comes before the costlier nearest point search.
  if (!PtInRect2D(p, BezierHullBounds(b), distance)) return false;
  float distSqr;
  TPoint2D nearest;
  const float param = BezierNearestPoint(b, p, distSqr, nearest);
  if (!(distSqr < distance * distance)) return false;
  t = param;
  distance = std::sqrt(distSqr);
  return true;
}

bool TBSSegment::HitTest(const TPoint2D& p, TBSNode*& node, float distance, float& t) const {
  node = nullptr;
  t = 0;
  for (TBSNode* n = Head; n; n = n->Next)
    if (HitNodeSpan(n, p, distance, t)) node = n;
  return node != nullptr;
}

}  // namespace zn
