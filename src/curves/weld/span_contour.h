#pragma once
// TSpanContour: a closed chain of spans found by the normalisation, with
// its nesting parity. Parity True means it lies inside an even number of
// larger contours (an outline), False an odd number (a hole); the emitted
// segments turn positive for an outline and negative for a hole.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/weld/seg_span.h"

namespace zn::weld {

class TSpanContour {
 public:
  explicit TSpanContour(int32_t index) : Index(index) {}
  TSpanContour(const TSpanContour&) = delete;
  TSpanContour& operator=(const TSpanContour&) = delete;

  // Collects the spans from the head along NextSpan until the chain comes
  // back to it; each gets this contour's index. A chain that breaks off
  // (NextSpan -1) or runs into a loop without the head raises the
  // assertion error.
  void Fill(const std::vector<std::unique_ptr<TSegSpan>>& spans, int32_t headIndex);
  // Union of the spans' bounds and sum of their signed areas (cached).
  TRect2D GetBounds();
  double GetArea();
  // This and Other are the same junction-free loop over coincident
  // segments: equal bounds, areas of the same sign within 0.1%, and every
  // start point of this loop near one of Other's.
  bool IsDuplicate(TSpanContour& other);
  // This contour lies within Outer's bounds and its first point sample is
  // enclosed by Outer.
  bool IsInside(TSpanContour& outer);
  // The spans wind around P.
  bool PointInside(const TPoint2D& p);
  // The OverlapCount of the first segment of a contour that is one
  // junction-free ring; 0 otherwise.
  int32_t LoopOverlap() const;
  // Appends copies of the segments in emission order, linked into a closed
  // ring: reversed where the area's sign disagrees with the parity.
  void EmitContour(std::vector<TQSegmentPtr>& output);
  // Fn(S, Reverse) for the segments in emission order, Reverse telling
  // whether S is emitted reversed.
  template <class Fn>
  void ForEachEmitted(Fn&& fn);

  TRect2D Bounds;
  double Area = 0;
  bool BoundsValid = false;
  bool AreaValid = false;
  // In traversal order; not owned.
  std::vector<TSegSpan*> Spans;
  int32_t Index;
  bool Dropped = false;
  bool Parity = true;
  // Sorted position of the contour this one duplicates, -1 none.
  int32_t DuplicateOf = -1;
};

template <class Fn>
void TSpanContour::ForEachEmitted(Fn&& fn) {
  const bool reverse = Parity ? GetArea() < 0 : GetArea() > 0;
  auto emitSpan = [&](const TSegSpan* span) {
    const bool flip = (span->Reversed != span->Backward) != reverse;
    if (!flip) {
      span->ForEachSegment([&](TQSegment* s) { fn(s, false); });
      return;
    }
    // Reused from span to span.
    thread_local std::vector<TQSegment*> segs;
    segs.clear();
    span->ForEachSegment([&](TQSegment* s) { segs.push_back(s); });
    for (auto it = segs.rbegin(); it != segs.rend(); ++it) fn(*it, true);
  };
  if (reverse)
    for (auto it = Spans.rbegin(); it != Spans.rend(); ++it) emitSpan(*it);
  else
    for (const TSegSpan* span : Spans) emitSpan(span);
}

}  // namespace zn::weld
