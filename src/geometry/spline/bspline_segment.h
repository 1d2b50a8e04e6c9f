#pragma once
// TBSSegment turns a list of points entered by the user into a smooth curve:
// an interpolating cubic B-spline through the points that may break at
// corner nodes, with optional end tangents and a tension that sets how the
// knots are spaced. Each span between neighbouring nodes is kept as a cubic
// Bezier at the first node of the span, so the curve can be drawn,
// hit-tested and converted like any Bezier path.
#include <cstdint>
#include <memory>

#include "geometry/spline/bezier_utils.h"
#include "geometry/vector2d.h"

namespace zn {

class TBSNode {
 public:
  TBSNode(const TPoint2D& pt, bool corner) : Corner(corner), Pt(pt) {}
  TBSNode(const TBSNode&) = delete;
  TBSNode& operator=(const TBSNode&) = delete;

  void FreeBezier() { Bezier.reset(); }

  // The curve may break here: runs are fitted between corner nodes.
  bool Corner = false;
  // The span from this node to the next; null when none.
  std::unique_ptr<TCubicBezier> Bezier;
  // Links, maintained by the owning segment.
  TBSNode* Next = nullptr;
  TBSNode* Prev = nullptr;
  TPoint2D Pt;
  // For the owner's use.
  int32_t Index = -1;
};

class TBSSegment {
 public:
  static constexpr float kDefaultTension = 0.45f;

  TBSSegment() = default;
  TBSSegment(const TBSSegment&) = delete;
  TBSSegment& operator=(const TBSSegment&) = delete;
  ~TBSSegment() { Clear(); }

  // A new node appended at the tail.
  TBSNode* AddNode(const TPoint2D& pt, bool corner);
  // Links Node in after After and takes it over; nothing (Node stays with
  // the caller) when either is null. The linked node, or null.
  TBSNode* InsertNodeAfter(std::unique_ptr<TBSNode>&& node, TBSNode* after);
  // Unlinks Node and hands it back with its links cleared; dropping the
  // result frees it. Null for a null node.
  std::unique_ptr<TBSNode> RemoveNode(TBSNode* node);
  // Frees every node.
  void Clear();
  void SetTension(float value) { Tension = value; }

  // The first corner after Node, or the last node when none follows; null
  // when Node is the last (or null).
  TBSNode* GetNextCorner(const TBSNode* node) const;
  // Fits every run from one corner (or the head) to the next corner (or the
  // tail) on its own, so the curve keeps a corner at each corner node.
  void Refit();
  // Fits the spans of the nodes From .. To (inclusive, From before To).
  void FitRun(TBSNode* from, TBSNode* to);

  // The node nearest to P with a squared distance strictly below LimitSqr
  // (the first of equal ones); null when none.
  TBSNode* FindNearestNode(const TPoint2D& p, float limitSqr) const;
  // Whether Node's span passes strictly within Distance of P; on a hit T
  // and Distance receive the nearest point's parameter and distance.
  bool HitNodeSpan(const TBSNode* node, const TPoint2D& p, float& distance, float& t) const;
  // The node and parameter of the nearest span strictly within Distance of
  // P; Node null and T 0 when there is none.
  bool HitTest(const TPoint2D& p, TBSNode*& node, float distance, float& t) const;

  // Exponent applied to the segment lengths when the knots are spaced.
  float Tension = kDefaultTension;
  TBSNode* Head = nullptr;
  TBSNode* Tail = nullptr;
  // (0, 0) leaves that end free.
  TPoint2D StartTangent;
  TPoint2D EndTangent;
  // Plain chord lengths instead of estimated arc lengths for the knots.
  bool ChordKnots = false;
};

}  // namespace zn
