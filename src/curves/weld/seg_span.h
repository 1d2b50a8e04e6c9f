#pragma once
// TSegSpan: a run of segments of a list being normalised, from one junction
// to the next along the ring (or a whole ring that meets no junction). The
// normalisation chains spans into closed span contours, nests the contours
// and emits new segments from them (span_list.h).
//
// A span is stored with StartJunction <= EndJunction; Reversed says that its
// segments physically run from EndJunction to StartJunction. Its span
// contour traverses it from StartJunction to EndJunction unless Backward, so
// the traversal follows the segments exactly when Reversed equals Backward.
#include <cstdint>

#include "curves/weld/q_segment.h"

namespace zn::weld {

class TSegSpan {
 public:
  TSegSpan() = default;
  TSegSpan(const TSegSpan&) = delete;
  TSegSpan& operator=(const TSegSpan&) = delete;

  // Sum of the segments' area terms, in segment direction (cached).
  double GetArea();
  // Union of the segments' bounds (cached).
  TRect2D GetBounds();
  // The area in traversal direction.
  double SignedArea();

  // The traversal runs along the segments.
  bool AlongSegments() const { return Reversed == Backward; }
  // The junction where the traversal ends.
  int32_t TraversalEnd() const { return Backward ? StartJunction : EndJunction; }
  // The segments physically end at junction J.
  bool EndsAt(int32_t j) const { return Reversed ? j == StartJunction : j == EndJunction; }
  // New segments: the one through which the traversal arrives at junction J
  // (Last, or First reversed) and the one by which it leaves J (Last
  // reversed, or First).
  TQSegmentPtr ArrivingSegment(int32_t j) const;
  TQSegmentPtr LeavingSegment(int32_t j) const;

  // A and B run over the same pieces between the same two junctions (in
  // either direction).
  static bool SameSpans(const TSegSpan& a, const TSegSpan& b);
  // A (the head, forwards) and B (backwards) form a span contour of their
  // own; with A = B the span is a loop closing on itself. Both must be
  // unlinked.
  static void PairSpans(TSegSpan& a, TSegSpan& b);
  // P follows Q; P is traversed away from the junction where Q's traversal
  // ends.
  static void LinkSpans(TSegSpan& q, TSegSpan& p);

  // Adds the quarter turns of the traversal path around P to Sum (the
  // quadrant rule of TCurveContour::Winding). Outside the span's bounds the
  // chord from its first to its last point stands for the path.
  void SpanWinding(int32_t& sum, const TPoint2D& p);
  // A segment of the span starts within Dist of P.
  bool NearPoint(const TPoint2D& p, float dist) const;
  bool IsUnlinked() const { return NextSpan < 0 || PrevSpan < 0; }

  // Calls Fn(TQSegment*) for every segment from First to Last; the run
  // must reach Last (assertion otherwise).
  template <class Fn>
  void ForEachSegment(Fn&& fn) const;

  double Area = 0;
  bool AreaValid = false;
  bool BoundsValid = false;
  TRect2D Bounds;
  // -1 for a ring without junctions.
  int32_t StartJunction = -1;
  int32_t EndJunction = -1;
  // Position in the span table.
  int32_t Index = 0;
  // Neighbours in the span contour; -1 while unlinked.
  int32_t NextSpan = -1;
  int32_t PrevSpan = -1;
  int32_t ContourIndex = -1;
  // First and last segment in segment direction.
  TQSegment* First = nullptr;
  TQSegment* Last = nullptr;
  bool Reversed = false;
  // First span of a span contour.
  bool IsHead = false;
  bool Backward = false;
};

// A run that does not reach Last within the ring is a broken span.
void FailBrokenSpan();

template <class Fn>
void TSegSpan::ForEachSegment(Fn&& fn) const {
  for (TQSegment* s = First;; s = s->Next) {
    fn(s);
    if (s == Last) return;
    if (!s->Next || s->Next == First) FailBrokenSpan();
  }
}

}  // namespace zn::weld
