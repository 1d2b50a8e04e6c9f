#pragma once
// TQSegment: the one piece type of the curve welder, a straight line or a
// plain quadratic Bezier piece, linked with its neighbours into closed rings
// through Next and Prev. X(t) = Ax t^2 + Bx t + Cx (Y likewise), with
// A = P0 - 2 P1 + P2, B = 2 (P1 - P0), C = P0.
//
// The welder works in the integer work square (0 .. 16777216): every
// coordinate there is a whole number held exactly in a single, and every
// distance threshold below is in work-square units (a squared distance of
// 16384 is 128 units). Pieces built in drawing coordinates use a tiny
// construction tolerance (2^-24) until they are mapped in.
//
// Ownership: a segment never owns its neighbours; lists own their segments.
// The pieces that SplitOff cuts belong to the segment they were cut from
// until a list takes them over (TakePieces). Operations that make segments
// return std::unique_ptr.
//
// A large weld holds its segments by the hundred thousand, far beyond the
// caches, so the record stays small: two cache lines in the segment pool.
// What only the cutting needs lives in a side record made on the first cut,
// and the polynomial coefficients are worked out from the points when
// asked for rather than stored.
//
// Segments also carry a creation serial: the welder orders segment pools,
// crossing records and junction pairs by it wherever a plain address order
// would do, so that a run gives the same result whatever the heap looks like.
//
// Members are implemented in q_segment.cpp (set-up, copies, evaluation,
// proximity, links), q_segment_compare.cpp (coincidence tests),
// q_segment_order.cpp (angular order at a shared point),
// q_segment_intersect.cpp (crossings), q_segment_split.cpp (cutting) and
// q_segment_offset.cpp, q_segment_join_shapes.cpp (offsetting).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/weld/weld_bounds.h"
#include "geometry/vector2d.h"

namespace zn::weld {

class TQSegment;
using TQSegmentPtr = std::unique_ptr<TQSegment>;
class TWorkGrid;

// Squared distance (128 units) below which two points are one point and a
// point lies on a piece.
inline constexpr float kNearDistSqr = 16384.0f;
// 128 units: the proximity margin of the sweeps and T-junction tests.
inline constexpr float kNearDist = 128.0f;
// Defining points this close (on each axis) are one point to the tests of
// copies (SameSegment and the others).
inline constexpr float kSameDist = 10.0f;

// Rings whose bounds stay this far apart (work units) share nothing: well
// beyond the reach of a crossing (kNearDist), of a junction cell gathering
// crossings near a segment, and of the snapping that moves the ends of
// crossed pieces onto their junctions, so that no ring's bounds come within
// the classification's margin of the other's even after the junctions moved
// them. A weld passes such rings by (TCurveList::QuietRings) or welds them
// apart (TGeoWelder::WeldBatches).
inline constexpr float kApartMargin = 8 * kNearDist;
// A curve is straightened only while its arc stays this close to the line
// that replaces it: a control point within kNearDist of the chord keeps the
// arc within half that.
inline constexpr float kStraightDist = kNearDist / 2;
// Squared cosine above which two directions count as the same.
inline constexpr float kSameDirCosSqr = 0.999975f;
// Directions within this many degrees count as one when ordering pieces.
inline constexpr float kSameDirDeg = 5.0f;
// Construction tolerance of pieces in drawing coordinates (2^-24).
inline constexpr float kDrawingTol = 5.9604645e-8f;
// Side of the work square (2^24).
inline constexpr float kWorkSquare = 16777216.0f;

// One crossing of two segments: parameter ParamA on SegA, ParamB on SegB.
class TIntersectionPt {
 public:
  TIntersectionPt() = default;
  TIntersectionPt(TQSegment* segA, TQSegment* segB, float paramA, float paramB)
      : SegA(segA), SegB(segB), ParamA(paramA), ParamB(paramB) {}

  // Cached: SegA's start or end when ParamA lies at 0 or 1, else SegB's
  // start or end when ParamB does, else SegA's point at ParamA.
  TPoint2D GetPoint();
  // Exchanges the two sides when SegB is Seg; true when it did.
  bool MakeFirst(const TQSegment* seg);

  TPoint2D Point;
  bool PointValid = false;
  TQSegment* SegA = nullptr;
  TQSegment* SegB = nullptr;
  float ParamA = 0;
  float ParamB = 0;
};

using TIntersectionList = std::vector<TIntersectionPt>;

// The coefficients of X(t) = Ax t^2 + Bx t + Cx and Y(t) likewise.
struct TQCoefficients {
  float Ax = 0, Bx = 0, Cx = 0, Ay = 0, By = 0, Cy = 0;
  friend bool operator==(const TQCoefficients&, const TQCoefficients&) = default;
};
// Five coefficients from the constant term up.
using TQuarticCoeffs = std::array<double, 5>;

class TQSegment {
 public:
  // ---- Construction and shape ----

  // A degenerate line at the origin with the fresh bookkeeping values.
  TQSegment();
  TQSegment(const TQSegment&) = delete;
  TQSegment& operator=(const TQSegment&) = delete;
  ~TQSegment();
  // From the current segment pool, if any (segment_pool.h).
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  static TQSegmentPtr CreateLine(const TPoint2D& start, float tol, const TPoint2D& end);
  static TQSegmentPtr CreateCurve(const TPoint2D& start, float tol, const TPoint2D& ctrl, const TPoint2D& end);
  // CreateLine followed by MapToBox over the grid's box, in one step: null
  // when the line is degenerate before the mapping; not mapped when the
  // grid maps nothing.
  static TQSegmentPtr CreateLineInBox(const TPoint2D& start, float tol, const TPoint2D& end, const TWorkGrid& grid);
  // CreateLine(Start, 1, End) for ends already in the work square, each
  // field written once: a weld reads its lines by the ten thousand.
  static TQSegmentPtr CreateWorkLine(const TPoint2D& start, const TPoint2D& end);
  // The bounds and degeneracy SetLine gives a line from Start to End.
  static TRect2D LineBounds(const TPoint2D& start, const TPoint2D& end) {
    return {MinOf(start.X, end.X), MinOf(start.Y, end.Y), MaxOf(start.X, end.X), MaxOf(start.Y, end.Y)};
  }
  static bool DegenerateLine(const TPoint2D& start, const TPoint2D& end, float tol) {
    return BelowTol(LineBounds(start, end), tol);
  }
  // Both extents of Bounds below Tol: the degeneracy of every set-up.
  static bool BelowTol(const TRect2D& bounds, float tol) {
    return RectWidth(bounds) < tol && RectHeight(bounds) < tol;
  }
  // LineBounds of finite ends by plain comparisons: the same box (only a
  // NaN tells MinOf and MaxOf from them), cheaper for a reader of many.
  static TRect2D FiniteLineBounds(const TPoint2D& start, const TPoint2D& end) {
    return {start.X < end.X ? start.X : end.X, start.Y < end.Y ? start.Y : end.Y, start.X > end.X ? start.X : end.X,
            start.Y > end.Y ? start.Y : end.Y};
  }
  // The control point SetLine gives a line: the middle of its ends, worked
  // out in doubles.
  static TPoint2D LineMiddle(const TPoint2D& start, const TPoint2D& end) {
    return {static_cast<float>((static_cast<double>(start.X) + end.X) / 2),
            static_cast<float>((static_cast<double>(start.Y) + end.Y) / 2)};
  }

  // Each set-up recomputes bounds and coefficients and returns Degenerate:
  // both bound extents below Tol. The points are taken by value, so the
  // segment's own points may be passed.
  bool SetLine(TPoint2D start, TPoint2D end, float tol);
  // Becomes a line when the control point lies within 10 Tol of an end (on
  // both axes); at Tol exactly 1 also within 128 of the chord's line; at any
  // other Tol when the control point lies within 10 Tol of the chord's line,
  // or within 128 Tol of it while the point at t = 1/2 lies in the chord's
  // direction.
  bool SetCurve(TPoint2D start, TPoint2D ctrl, float tol, TPoint2D end);
  // Moves one end to (X, Y) and rebuilds with tolerance 1. A curve becomes a
  // line when Factor times the move exceeds its arm at that end (both in the
  // 1-norm) and the arc stays within kStraightDist of that line; Factor 0
  // always keeps the curve.
  void SetStart(float x, float y, float factor);
  void SetEnd(float x, float y, float factor);
  // A degenerate piece at P.
  void CollapseToPoint(const TPoint2D& p);
  // Into the work square over Box (rounded, halves to even) and rebuilt with
  // tolerance 1; and back, rebuilt with one work unit as tolerance.
  void MapToBox(const TRect2D& box);
  void UnmapFromBox(const TRect2D& box);

  // ---- Copies (new, unlinked, tolerance 1 unless given) ----

  // Same points; Tag copied.
  TQSegmentPtr Copy() const;
  // Becomes what CreateLine or CreateCurve would make of its own points
  // with Tol: fresh bookkeeping, unlinked, a new serial.
  void Renew(float tol);
  // Renew(1) of a line set up from its ends (SetLine), whichever way round
  // they lie since (TakeCopyPoints): a new set-up would only give the same
  // control point, bounds and degeneracy, which are kept, but where an end
  // has a coordinate of zero, whose sign it could turn; such a line, or a
  // curve, is renewed in full.
  void RenewLine();
  // Becomes what Reversed() (with Reverse) or Translated(0, 0) would make of
  // it, as Renew does.
  void RenewAsCopy(bool reverse);
  // Takes the points RenewAsCopy(Reverse) rebuilds from and nothing else,
  // for a segment renewed next at tolerance 1 (Renew): that renewal then
  // makes what RenewAsCopy followed by it makes, the second build of the
  // same points changing nothing.
  void TakeCopyPoints(bool reverse);
  TQSegmentPtr Reversed() const;
  // Moved by (DX, DY); no bookkeeping copied.
  TQSegmentPtr Translated(float dx, float dy) const;
  // The piece between parameters T0 and T1, built with Tol.
  TQSegmentPtr SubPiece(float t0, float t1, float tol) const;

  // ---- Evaluation ----

  TPoint2D PointAt(float t) const;
  TPoint2D TangentAt(float t) const;
  // Line: P2 - P0; curve: P1 - P0 and P2 - P1.
  TPoint2D StartTangent() const;
  TPoint2D EndTangent() const;
  // The point the start tangent aims at: P1, or P2 when P1 is P0 (P2 for a
  // line). The point the end tangent comes from: P1, or P0 when P1 is P2.
  TPoint2D StartTangentPoint() const;
  TPoint2D EndTangentBase() const;
  void UpdateBounds() { Bounds = PointBounds(); }
  // The box UpdateBounds keeps in Bounds, from the points: a pass that reads
  // the ends anyway finds them in the segment's first cache line, the box
  // in its second.
  TRect2D PointBounds() const {
    const TRect2D ends = LineBounds(StartPt, EndPt);
    return IsLine ? ends : RectIncludePt(ends, CtrlPt);
  }
  // From the points, exactly as rounded to singles at every set-up.
  TQCoefficients Coefficients() const;
  // The piece's share of the signed area of its ring (positive for rings
  // turning counter-clockwise in a Y-up frame), in doubles: the products of
  // work-square coordinates are exact there, where singles would lose the
  // small areas of small pieces. Inline, as ring walks take it of every piece.
  double AreaTerm() const { return ChordArea(StartPt, EndPt) + (IsLine ? 0.0 : BulgeArea()); }
  // The share of a line from Start to End.
  static double ChordArea(const TPoint2D& start, const TPoint2D& end) {
    return (static_cast<double>(start.X) * end.Y - static_cast<double>(start.Y) * end.X) / 2;
  }
  // The signed area between the piece and its chord; 0 for a line.
  double BulgeArea() const;
  // Length of [0, T].
  float ArcLength(float t) const;
  // The parabola's implicit equation at P: 0 on it, negative on its concave
  // side (towards the chord), positive outside. For a line, or a curve
  // without quadratic terms, the side value of the chord.
  double Implicit(const TPoint2D& p) const;
  // P lies strictly between a curved piece and its chord; false for a line.
  bool InBulge(const TPoint2D& p) const;
  // Parameter of the point nearest to P when its squared distance is below
  // TolSqr, else -1.
  float NearestParam(const TPoint2D& p, float tolSqr) const;
  // P lies within about Dist of the piece.
  bool NearSegment(const TPoint2D& p, float dist) const;
  // P(T) moved Dist along the normal (T.Y, -T.X) of the tangent T.
  TPoint2D OffsetPoint(float t, float dist) const;

  // ---- Links ----

  // Joins the neighbours to each other and clears both own links.
  void Unlink();
  // A and B exchange their successors (both must have one).
  static void SwapNext(TQSegment* a, TQSegment* b);
  // B is A's Next and A is B's Prev.
  static bool IsLinkedPair(const TQSegment* a, const TQSegment* b) { return a && b && a->Next == b && b->Prev == a; }
  // The first non-degenerate segment from S along Next (along Prev), S
  // included; null when the walk ends or comes back to S.
  static TQSegment* SolidForward(TQSegment* s);
  static TQSegment* SolidBackward(TQSegment* s);

  // ---- Comparisons (work units) ----

  // Same kind and every defining point within 10 on each axis.
  static bool SameSegment(const TQSegment* a, const TQSegment* b);
  // The same with B running the other way.
  static bool SameSegmentReversed(const TQSegment* a, const TQSegment* b);
  // Both curves, either way round, with ends and middles within 10: copies
  // of one arc cut at slightly different places get their controls
  // recomputed through their middles and may differ by more in those.
  static bool SameArc(const TQSegment* a, const TQSegment* b);
  // Ends A0-A1 and B0-B1 within 10 of each other, either way round: what
  // SameSegment, SameSegmentReversed and SameArc all ask of two pieces.
  static bool SameEndsEitherWay(const TPoint2D& a0, const TPoint2D& a1, const TPoint2D& b0, const TPoint2D& b1);
  // Both lines, or both curves with control points within 10.
  static bool SameShape(const TQSegment* a, const TQSegment* b);
  // Not one object and not the same piece with exactly equal ends (reversed
  // for DiffersReversed). Neither may be degenerate.
  static bool Differs(const TQSegment* a, const TQSegment* b);
  static bool DiffersReversed(const TQSegment* a, const TQSegment* b);
  // The first solid piece from B runs back exactly over the first solid
  // piece from A, which must end where it starts.
  static bool IsRetrace(TQSegment* a, TQSegment* b);
  // The hull bounds overlap when A's are grown by Margin.
  static bool BoundsOverlap(const TQSegment* a, const TQSegment* b, float margin);
  // Second, which follows First, may run back over First near their joint.
  static bool FoldsBack(const TQSegment* first, const TQSegment* second);

  // ---- Intersection ----

  // The crossings of this piece and Other, in place of List's entries (a
  // search reuses one list for every pair it tests). Coincident pieces
  // (SameSegment) give none and raise both OverlapCounts.
  void Intersect(TQSegment& other, TIntersectionList& list);
  // Crossings where an end of either piece lies within 128 of the other.
  void EndPointCrossings(TIntersectionList& list, TQSegment& other);
  // Adds the crossing at parameter T of this piece when it lies inside it,
  // at least 128 from all four ends, on Other and not listed yet.
  void AddIntersection(TIntersectionList& list, TQSegment& other, double t);
  // An entry with ParamA = T and ParamB = U exists.
  static bool HasIntersection(const TIntersectionList& list, float u, float t);
  // Exactly two entries between lines at different parameters: the
  // end-point crossings of collinear overlapping lines.
  static bool IsOverlapPair(const TIntersectionList& list);
  // Crossings with the line through A and B (a straight piece: the segment
  // A-B); -1 for an output without one, TFirst < TSecond for two. True when
  // TFirst holds one.
  bool LineCrossings(const TPoint2D& a, const TPoint2D& b, double& tFirst, double& tSecond) const;
  // Of those crossings the one nearest to A: its parameter (-1 when none),
  // squared distance and point.
  float NearestOnLine(const TPoint2D& a, const TPoint2D& b, float& distSqr, TPoint2D& point) const;
  // The quartic whose roots are the parameters on this piece where it meets
  // Other's parabola.
  TQuarticCoeffs CrossingPolynomial(const TQSegment& other) const;

  // ---- Splitting ----

  // Cuts the next piece, from the previous cut (or the start) to the
  // crossing P at parameter T; calls come in ascending T. T = 0 gives Prev,
  // T = 1 before any cut gives this segment, a repeated T the newest piece.
  TQSegment* SplitOff(const TPoint2D& p, float t);
  // Hands the cut pieces over, appended to Dest in cutting order; the
  // segment has none afterwards.
  void TakePieces(std::vector<TQSegmentPtr>& dest);
  // The first and the newest cut piece; null before the first cut.
  TQSegment* FirstPiece() const { return cuts_ ? cuts_->Piece(0) : nullptr; }
  TQSegment* LastPiece() const { return cuts_ ? cuts_->Piece(cuts_->Count - 1) : nullptr; }

  // ---- Angular order at a shared point ----

  // Signed turn from In's end tangent to this candidate's start direction,
  // rounded to a multiple of Step unless Step is 0; a candidate leaving
  // within 5 degrees of straight back gives -pi when RightOfEndAndStart
  // picks it, else +pi.
  float TurnAngle(TQSegment* in, float step);
  // Of two pieces leaving one point in nearly one direction, the one lying
  // to the right.
  static TQSegment* RightOf(TQSegment* a, TQSegment* b);
  // Of two pieces starting at one point: RightOf within 5 degrees, null when
  // B leaves exactly opposite to A, else the one further right.
  static TQSegment* RightAtStart(TQSegment* a, TQSegment* b);
  // Of two pieces ending at one point, by their reversed copies.
  static TQSegment* RightAtEnd(TQSegment* a, TQSegment* b);
  // A ends where B starts: RightAtEnd of A and B reversed (RightAtStart of A
  // and B reversed when A and B start together).
  static TQSegment* RightOfEndAndStart(TQSegment* a, TQSegment* b);
  static TQSegment* RightOfStartAndEnd(TQSegment* a, TQSegment* b);
  static bool OppositeStart(const TQSegment* a, const TQSegment* b);
  // A and B (B reversed first when ReverseB) end (start) at junction J: the
  // RightAtEnd (RightOf) decision within 5 degrees, else the one whose
  // direction makes the larger (smaller) angle with J - Ref (Ref - J).
  static TQSegment* WiderAtEnd(TQSegment* a, TQSegment* b, bool reverseB, const TPoint2D& ref, const TPoint2D& j);
  static TQSegment* WiderAtStart(TQSegment* a, TQSegment* b, bool reverseB, const TPoint2D& j, const TPoint2D& ref);

  // ---- Offsetting (q_segment_offset.cpp, q_segment_join_shapes.cpp) ----

  // The piece moved Dist to the side of the normal (T.Y, -T.X): a line
  // shifted, a curve with its ends moved along the normals of its legs and
  // its control to the offset corner of the control polygon; built with Tol.
  TQSegmentPtr OffsetCopy(float tol, float dist) const;
  // Pieces (tolerance 1) running parallel to this one at Dist, each within
  // Tol of the true offset at its probe points; where a curve's offset folds
  // back over a cusp a straight bridge (Tag -1) stands in for it.
  std::vector<TQSegmentPtr> OffsetPieces(float tol, float dist) const;
  // The parameters T1 <= T2 between which the curvature radius is below
  // |Dist| on the side Dist offsets to; true when that range meets (0, 1).
  bool CuspParams(float& t1, float& t2, float dist) const;
  // Parameter of the parabola's vertex, -1 when it lies outside [0, 1].
  float ExtremeParam() const;
  // Split parameter that shares the control polygon's length out evenly,
  // within [0.01, 0.99].
  float BalanceParam() const;
  // De Casteljau halves at T. They keep this piece's kind however flat
  // they are (the offset must see every bend of its source) and are
  // degenerate below one unit in both axes.
  void SplitAt(float t, TQSegmentPtr& a, TQSegmentPtr& b) const;

  // Control point of S-Ctl-E after E moved to T with S kept, chosen so that
  // the new piece still passes near the old one's middle.
  static TPoint2D FitControl(const TPoint2D& s, const TPoint2D& ctl, const TPoint2D& t, const TPoint2D& e);
  // Quadratic pieces (tolerance 1) along the circle around C of radius R
  // from angle Start over Sweep, at most 32, within Tol of the circle. With
  // OnGrid the pieces end on a grid of angles fixed by R and Tol, so that
  // overlapping arcs around one corner share their inner pieces; else the
  // sweep is split evenly.
  static std::vector<TQSegmentPtr> ArcPieces(const TPoint2D& c, float r, float start, float sweep, float tol,
                                             bool onGrid = false);
  // Leg length of the control polygon of a join turning by Turn at radius R.
  static float ControlDist(float r, float turn);
  // How far a join's legs run out at a corner turning by Turn at radius R:
  // the exact miter, capped near (K + 1) |R| for corners turning almost back.
  static float MiterExtension(float k, float r, float turn);

  // Creation serial (see the file comment).
  uint64_t Serial() const { return serial_; }

  // The fields are laid out by use, a cache line each: first what the
  // passes over whole lists and rings and the tracing walk read (links,
  // ends, ring, junction and class marks, the tag, the overlap count, the
  // bucket position and the kind), then what the pair tests, the cutting
  // and the ordering read.

  TQSegment* Next = nullptr;
  TQSegment* Prev = nullptr;
  TPoint2D StartPt;
  TPoint2D EndPt;
  // Contour or span index, -1 none; kMarkedForDeletion marks it for deletion.
  int32_t Group = -1;
  // Junction ids at the ends, -1 none (join codes while offsetting).
  int32_t StartJunction = -1;
  int32_t EndJunction = -1;
  int32_t WindingClass = 0;
  // General mark: offsetting 0 source piece, 1 join piece, -1 bridge; in
  // the weld classification a running sum of winding changes.
  int32_t Tag = 0;
  int32_t OverlapCount = 0;
  // Position in the tracing's bucket of its class (TClassBuckets).
  int32_t BucketPos = -1;
  bool IsLine = true;
  bool Degenerate = true;
  // Scratch mark of the walks that gather rings into contours.
  bool Visited = false;

 private:
  struct TCuts;
  // Made on the first cut: few segments are ever cut, and the record of
  // every other one stays small.
  std::unique_ptr<TCuts> cuts_;
  uint64_t serial_;

 public:
  // Box of the ends and, for a curve, the control point.
  TRect2D Bounds;
  TPoint2D CtrlPt;
  int32_t WindingDelta = 0;
  // Position in the owning list; -1 until numbered.
  int32_t Index = -1;
  // Parameter on the segment it was cut from where a cut piece ends.
  float SplitParam = 1.0f;

 private:
  // Same kind and points, not linked, for the reversed temporaries of the
  // angular decisions.
  TQSegment(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, bool isLine);
  // The line CreateWorkLine makes.
  TQSegment(const TPoint2D& start, const TPoint2D& end);
  static TQSegment ReversedValue(const TQSegment& s);
  // A piece of exactly these points (see SplitAt).
  static TQSegmentPtr ExactPiece(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, bool isLine);
  // Rebuilds with Tol keeping the kind.
  void Rebuild(float tol);
  // Fresh bookkeeping and a new serial, then the line or curve through the
  // given points, built with Tol.
  void Remake(bool line, TPoint2D start, TPoint2D ctrl, TPoint2D end, float tol);
  // Moving the curve's end End to To keeps it curved (see SetEnd).
  bool MoveKeepsCurve(const TPoint2D& end, const TPoint2D& to, float factor) const;
  // The piece lies within kStraightDist of the line through A and B.
  bool StaysNearLine(const TPoint2D& a, const TPoint2D& b) const;

  // The cut pieces in cutting order, the first few held in place: a cut
  // segment mostly comes apart in two pieces or three. The record comes
  // from the segment pool, as the pieces do, instead of the heap.
  struct TCuts {
    static constexpr size_t kHeld = 4;
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);
    TQSegment* Piece(size_t k) const { return k < kHeld ? Held[k].get() : More[k - kHeld].get(); }
    void Add(TQSegmentPtr piece);

    std::array<TQSegmentPtr, kHeld> Held;
    std::vector<TQSegmentPtr> More;
    size_t Count = 0;
  };
};

// Creation order of segments, the welder's stand-in for address order.
struct TSegOrder {
  bool operator()(const TQSegment* a, const TQSegment* b) const { return a->Serial() < b->Serial(); }
};

// Sorts Segs by TSegOrder, the serials held beside the pointers so that the
// sort does not reach into the segments themselves.
void SortInCreationOrder(std::vector<TQSegment*>& segs);
// The same with the serials of Segs at hand, in the same order.
void SortInCreationOrder(std::vector<TQSegment*>& segs, const std::vector<uint64_t>& serials);

// Group value of segments cut out for deletion.
inline constexpr int32_t kMarkedForDeletion = 1000000000;

// Tags of the pieces of a contour offset.
inline constexpr int32_t kOffsetSourcePiece = 0;
inline constexpr int32_t kOffsetJoinPiece = 1;
inline constexpr int32_t kOffsetBridge = -1;

}  // namespace zn::weld
