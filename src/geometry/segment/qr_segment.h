#pragma once
// TQRSegment: one straight line or one rational quadratic (conic) arc
//   P(t) = ((1-t)^2 P0 + 2W t(1-t) P1 + t^2 P2) / D(t),
//   D(t) = 1 + 2t(1-t)(W-1),
// the atom that welding, outline offsetting and pen outlines work on.
// Segments link into open chains or rings through Next and Prev.
//
// Intersections and overlap tests use absolute thresholds (16384 squared
// units, 128 units, 10 units) that belong to the 2^24 grid made by
// SnapToGrid: callers map their segments into that grid first and back with
// SnapFromGrid afterwards.
//
// Every set-up recomputes the bounds, the implicit equation and the turning
// angle at once, so reading a segment never writes to it and painter threads
// may read one segment together. A caller that changes the points or the
// weight fields directly calls UpdateCaches.
//
// Ownership: the operations that make segments return std::unique_ptr; the
// links of a chain own nothing, except where FreeChain and
// RemoveTinyFromChain free the segments. Freeing a segment does not unlink
// it; callers Unlink first.
//
// The members are implemented in qr_segment.cpp (set-up, evaluation,
// splitting, proximity, grid), qr_segment_crossings.cpp, qr_segment_chain.cpp
// and qr_segment_offset.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "geometry/conic/conic_utils.h"
#include "geometry/solvers/poly_coeffs.h"
#include "geometry/vector2d.h"

namespace zn {

class TQRSegment;
using TQRSegmentPtr = std::unique_ptr<TQRSegment>;
// Segments owned by the list, in the order made.
using TQRSegmentList = std::vector<TQRSegmentPtr>;

// One crossing of two segments: parameter TA on SegA and TB on SegB.
struct TIntersectionPt {
  TQRSegment* SegA = nullptr;
  TQRSegment* SegB = nullptr;
  float TA = 0;
  float TB = 0;

  // Exchanges the two sides when SegA is not Seg; true when it did.
  bool OrientTo(const TQRSegment* seg);
};

// The crossings of one pair of segments. One pair never has more than eight
// (four end-point crossings and four roots of the conic quartic), so the list
// lives inside the caller's frame and intersecting allocates nothing.
class TIntersectionList {
 public:
  static constexpr int32_t kCapacity = 8;

  int32_t Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  const TIntersectionPt& operator[](int32_t i) const { return items_[static_cast<size_t>(i)]; }
  TIntersectionPt& operator[](int32_t i) { return items_[static_cast<size_t>(i)]; }
  const TIntersectionPt* begin() const { return items_.data(); }
  const TIntersectionPt* end() const { return items_.data() + count_; }
  // Fails an assertion beyond kCapacity.
  void Add(const TIntersectionPt& pt);

 private:
  std::array<TIntersectionPt, kCapacity> items_{};
  int32_t count_ = 0;
};

class TQRSegment {
 public:
  // ---- Construction and set-up (Tol decides degeneracy, flatness, IsTiny) ----

  // A line (SetLine).
  TQRSegment(const TPoint2D& aStart, const TPoint2D& aEnd, float aTol);
  // A conic, or a line where SetConic finds it degenerate or flat.
  TQRSegment(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aTol, float aWeight);
  TQRSegment& operator=(const TQRSegment&) = delete;

  static TQRSegmentPtr CreateLine(const TPoint2D& aStart, const TPoint2D& aEnd, float aTol);
  static TQRSegmentPtr CreateConic(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aTol,
                                   float aWeight);

  // Each set-up returns the new IsTiny. The points are taken by value, so
  // the segment's own points may be passed (Reverse does).
  bool SetLine(TPoint2D aStart, TPoint2D aEnd, float aTol);
  // Becomes a line, tested in this order, for weight 0; a control point
  // within 10 Tol of an end in X and Y; at Tol 1 (grid) a control point
  // within 128 units of the chord line; at any other non-zero Tol a
  // midpoint in the chord's direction (squared cosine above 0.999975) or a
  // control point within 10 Tol of the chord line. Tol 0 tests no flatness.
  bool SetConic(TPoint2D aStart, TPoint2D aControl, TPoint2D aEnd, float aTol, float aWeight);
  bool SetPoint(const TPoint2D& p);
  void SetWeight(float w);
  // Moves the start to (X, Y) with tolerance 1. A conic becomes a line when
  // Ratio times the move (in the 1-norm) exceeds its start leg.
  bool MoveStart(float x, float y, float ratio);
  bool MoveEnd(float x, float y, float ratio);
  // Runs the other way round; Next and Prev are exchanged.
  void Reverse();
  // From end to start, set up with tolerance 0.
  TQRSegmentPtr ReversedCopy() const;
  // Same kind, geometry, caches and bookkeeping fields; not linked.
  TQRSegmentPtr Clone() const;
  // Same points and weight set up with Tol; only Marker is copied.
  TQRSegmentPtr CopyWithTol(float tol) const;
  // Maps the points into the 2^24 grid over R (rounded half to even) and
  // sets the segment up again with tolerance 1; returns the scale factor.
  float SnapToGrid(const TRect2D& r);
  // SnapToGrid for each segment of Segs. A conic that runs out past an end
  // of its chord and back, close enough to the chord's line to snap flat,
  // is snapped as its two runs (new segments without bookkeeping), so the
  // point where it turns back is kept. Returns the scale factor.
  static float SnapListToGrid(TQRSegmentList& segs, const TRect2D& r);
  // The inverse of SnapToGrid, set up with the grid step as tolerance;
  // returns IsTiny.
  bool SnapFromGrid(const TRect2D& r);
  // Recomputes Bounds, the implicit equation and the turning angle.
  void UpdateCaches();

  // ---- Evaluation ----

  TPoint2D PointAt(float t) const;
  TPoint2D DerivAt(float t) const;
  // Signed P' x P'' / |P'|^3; 0 for a line.
  float CurvatureAt(float t) const;
  // P(T) moved Dist to the side of (P'.Y, -P'.X).
  TPoint2D OffsetPointAt(float t, float dist) const;
  // The chord for a line; the control leg for a conic, or the chord when
  // that leg has no length.
  TPoint2D GetStartTangent() const;
  TPoint2D GetEndTangent() const;
  // The point the start tangent aims at (control point, else end point).
  TPoint2D GetStartTangentTarget() const;
  // The point the end tangent comes from (control point, else start point).
  TPoint2D GetEndTangentBase() const;
  // Signed turn from the start leg to the end leg; 0 for a line.
  float GetTurnAngle() const { return TurnAngle; }
  // Where a conic whose control point projects beyond an end of its chord
  // turns back along the chord (its farthest point past that end), in
  // (0, 1); -1 for a line or a conic that runs one way along its chord.
  float ChordTurnParam() const;
  // Splits the arc into parts of similar curvature; in [0.03, 0.97].
  float GetSplitParam() const;
  float GetLength(float t0, float t1) const;
  float LengthTo(float t) const { return GetLength(0, t); }
  float TotalLength() const { return GetLength(0, 1); }
  // Signed area contribution in the shoelace convention.
  float GetArea() const;
  // Parameter in [T0, T1] where the radius of curvature equals Radius
  // (signed); -1 when there is none or the solver fails.
  double ParamForRadius(double t0, double t1, double radius) const;
  // Parameters of the vertices (curvature extremes) in [0, 1]: the one
  // along the conic's first axis, then the second; T1 <= T2 when both
  // exist, -1 for an output without a root. Returns how many were found.
  int32_t FindVertexParams(double& t1, double& t2) const;

  // ---- Splitting ----

  // The parts [0, T] and [T, 1].
  void SplitAt(TQRSegmentPtr& a, TQRSegmentPtr& b, float t, float tol) const;
  // The part [T0, T1]; a line where its end tangents are parallel.
  TQRSegmentPtr MakeSubSegment(float t0, float t1, float tol) const;

  // ---- Proximity ----

  // Parameter of the nearest point; -1 when that point is farther than
  // MaxDistSqr (a line also when it is not strictly nearer).
  float NearestParam(const TPoint2D& p, float maxDistSqr) const;
  // Bit set of kConicPoint... values (conic_proximity.h). A line, or a conic
  // of weight below 0.1, reports only whether P is within Tol of the chord.
  int32_t ClassifyPoint(const TPoint2D& p, float tol) const;
  bool IsPointNear(const TPoint2D& p, float tol) const;
  // Every point lies within Tol of the arc and inside its band (see
  // ClassifyPoint); false for a conic whose chord has no length.
  bool FitsPoints(std::span<const TPoint2D> pts, float tol) const;
  // Same kind with the points (control point too for conics) within 10
  // units per coordinate, in the same direction; false for null.
  bool SameGeometry(const TQRSegment* other) const;

  // ---- Intersection (2^24 grid) ----

  // Crossings with Other (SegA is Self or, for a line meeting a conic, the
  // conic). With CheckOverlap, coincident segments count as an overlap
  // (OverlapCount of both goes up, no crossings), segments running
  // alongside through their neighbours give none, and touching end points
  // are reported first.
  TIntersectionList Intersect(TQRSegment& other, bool checkOverlap);
  // Parameters on Self of the crossings with the line through A and B (a
  // line Self: the segment A-B, one parameter). -1 for an output without a
  // crossing; T1 < T2 for two. True when T1 holds one.
  bool IntersectLine(const TPoint2D& a, const TPoint2D& b, double& t1, double& t2) const;
  // Of the IntersectLine crossings the one nearest to A (the larger
  // parameter on a tie): its parameter, point and squared distance; -1 and
  // the outputs untouched when there is none.
  float NearestLineCrossing(const TPoint2D& a, const TPoint2D& b, TPoint2D& pt, float& distSqr) const;
  // Appends (Self, Other, T, U) for T in [0.0001, 1.0001] (clamped to 1)
  // whose point lies at least 128 units from the four end points and within
  // 128 units of Other, at Other's nearest parameter U, unless listed.
  void AddCrossing(TIntersectionList& list, TQRSegment& other, double t);
  // Crossings where an end point of either segment lies within 128 units
  // of the other segment.
  void AddEndPointCrossings(TIntersectionList& list, TQRSegment& other);
  static bool HasCrossing(const TIntersectionList& list, float ta, float tb);
  // Two different crossings of two lines: the end-point crossings of
  // collinear overlapping lines.
  static bool IsLineOverlapPair(const TIntersectionList& list);
  // C[0..4] of Q_Other(P_Self(t)) D_Self(t)^2, whose roots are the
  // parameters on Self where it meets Other's conic.
  void ConicQuartic(const TQRSegment& other, TPolyCoeffs& coeffs) const;

  // ---- Offsetting (positive Dist moves to the side of (P'.Y, -P'.X)) ----

  // The parallel line, or the conic through the offset ends, the offset
  // control corner and the offset point at SplitT. False (Seg null) when no
  // conic passes through that point.
  bool MakeOffset(TQRSegmentPtr& seg, float& splitT, float dist, float tol) const;
  // MakeOffset's segment, null when it fails.
  TQRSegmentPtr Offset(float dist, float tol) const;
  // Offset is close enough to the true parallel curve: true for a line (its
  // parallel is exact); false for null, for a turn above 157.5 degrees, for
  // legs whose squared lengths differ by more than a factor of 9, or when the
  // offset points at the middles of the two halves of the arc are not within
  // Tol of Offset.
  bool OffsetFits(const TQRSegment* offset, float dist, float tol) const;
  // Appends OffsetSeg when it fits Seg, else splits Seg and recurses on the
  // halves; tiny pieces are dropped. Takes both segments. A piece that
  // halving no longer shrinks keeps the offset it has (if any); one whose
  // points are not finite is dropped.
  static void AddOffsetPieces(TQRSegmentList& list, TQRSegmentPtr seg, TQRSegmentPtr offsetSeg, float dist,
                              float fitTol, float tol);
  // The offset of the whole segment as fitting pieces, with bridging lines
  // (Marker -1) over the ranges whose radius of curvature is below |Dist|.
  TQRSegmentList OffsetPieces(bool forceSplit, float dist, float fitTol, float tol) const;
  // Conics only (a line fails an assertion). The parameter ranges
  // [S1, E1] and [S2, E2] whose radius of curvature is at least |Dist| when
  // offsetting towards the centre of curvature; all four stay 1 for ranges
  // not found. False when the whole arc is usable.
  bool FindCuspRanges(float& s1, float& e1, float dist, float& s2, float& e2) const;

  // ---- Chains ----

  // The first segment along Prev (Self for a ring).
  TQRSegment* GetChainFirst();
  TQRSegment* GetChainLast();
  // The chain's segments from its first along Next, each once; empty for null.
  static std::vector<TQRSegment*> ChainToList(TQRSegment* seg);
  static void FreeChain(TQRSegment* seg);
  // Unlinks and frees the tiny segments; returns Seg, or the first
  // remaining segment when Seg went, or null when none remains.
  static TQRSegment* RemoveTinyFromChain(TQRSegment* seg);
  static void ReverseChain(TQRSegment* seg);
  static bool IsClosedChain(TQRSegment* seg);
  // Splices the whole (open) chain holding Chain in after (before) Self.
  void InsertChainAfter(TQRSegment* chain);
  void InsertChainBefore(TQRSegment* chain);
  // Joins Prev and Next to each other and clears both own links.
  void Unlink();

  TConicImplicit GetImplicit() const { return {ImplicitA, ImplicitB, ImplicitC, ImplicitD, ImplicitE}; }

  bool IsLine = true;
  // Both extents of Bounds below the tolerance of the last set-up.
  bool IsTiny = false;
  // Bounds of the end points and, for a conic, the control point.
  TRect2D Bounds;
  TPoint2D StartPt;
  TPoint2D EndPt;
  // The chord midpoint for a line.
  TPoint2D CtrlPt;
  // 0 for a line.
  float Weight = 0;
  // Q(x, y) = A x^2 + B x y + C y^2 + D x + E y relative to StartPt:
  // ConicImplicitCoeffs for a conic; for a line only D and E, the chord.
  double ImplicitA = 0, ImplicitB = 0, ImplicitC = 0, ImplicitD = 0, ImplicitE = 0;
  float TurnAngle = 0;
  // Bookkeeping of the callers (welder, offsetter, curve tools).
  int32_t SourceIndex = -1;
  // The offsetting marks its bridging lines -1.
  int32_t Marker = 0;
  int32_t UserInt1 = 0;
  int32_t UserInt2 = 0;
  int32_t UserInt3 = -1;
  // Raised on both segments each time Intersect finds them coincident.
  int32_t OverlapCount = 0;
  int32_t StartRef = -1;
  int32_t EndRef = -1;
  float UserValue = 1.0f;
  // Where the segment came from in an editable curve: its curve position
  // index, and that of the node at its start and its end (-2 when an end
  // lies at no node). -1 for segments made otherwise (cut pieces included).
  int32_t PosTag = -1;
  int32_t StartTag = -1;
  int32_t EndTag = -1;
  TQRSegment* Next = nullptr;
  TQRSegment* Prev = nullptr;

 private:
  // For Clone only: copying would copy the links.
  TQRSegment(const TQRSegment&) = default;

  void UpdateTiny(float tol);
};

}  // namespace zn
