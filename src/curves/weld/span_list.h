#pragma once
// TSpanList: the span table of one normalisation. After the junction
// finding has split the rings at every crossing and linked them through
// shared junctions, the rings are cut into spans, and six passes turn the
// spans into simple, non-crossing contours:
//   JunctionTable      lists the spans at each junction;
//   PairCoincident     pairs spans that run over the same pieces between
//                      the same junctions (also loops from a junction back
//                      to it), and makes each loop left a contour of its own;
//   ChainSpans         chains the other spans into closed span contours,
//                      taking the smallest turn at every junction;
//   LoneRings          makes each ring without junctions one span;
//   BuildSpanContours  collects the span contours;
//   Nest               drops tiny and duplicate contours (with Cleanup) and
//                      gives each contour its even-odd nesting parity.
// OutputSegments emits new segments, outlines turning positive and holes
// negative, one closed ring per span contour; TCurveList::
// BuildContoursFromSpans gathers them into contours through the junctions
// (NextAtJunction).
//
// Every pass keeps the rings linked (IsLinked, checked by the welder after
// each); a failed check raises the assertion error.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/weld/span_contour.h"
#include "curves/weld/weld_records.h"

namespace zn::weld {

// With Cleanup, span contours of a smaller area are dropped.
inline constexpr double kMinSpanContourArea = 1.0;

class TSpanList {
 public:
  // Segments are the list's segments after FindJunctions, with the Pairs
  // and JunctionPts (sorted by id) it produced; none is owned.
  TSpanList(const std::vector<TQSegmentPtr>& segments, const TCrossingPairList& pairs, TJunctionPtList& junctionPts);
  TSpanList(const TSpanList&) = delete;
  TSpanList& operator=(const TSpanList&) = delete;

  // The spans of every junction-bounded run, sorted by their junction ids;
  // every segment's Group names its span.
  void BuildSpans();
  void JunctionTable();
  void PairCoincident();
  void ChainSpans();
  void LoneRings();
  void BuildSpanContours();
  void Nest();
  // Every segment has both ring links.
  bool IsLinked() const;
  // New segments for every span contour not dropped, each contour a closed
  // ring; indexed, untagged, and listed at the junction where they start.
  std::vector<TQSegmentPtr> OutputSegments();
  // The spans are one kept ring that meets no junction (a simple outline):
  // TCurveList::OutputLoneRing then makes the output of its own segments.
  bool KeepsOneLoneRing() const;
  // After OutputSegments: the output segment that follows Seg at its end
  // junction: Seg's Next while it is in no contour yet (Group < 0) or when
  // the junction lists none; else the smallest turn among the listed
  // segments not in a contour yet; null at no junction or when all are
  // taken.
  TQSegment* NextAtJunction(TQSegment* seg);

  std::vector<std::unique_ptr<TSegSpan>> Spans;
  // The spans at each junction id.
  std::vector<std::vector<TSegSpan*>> JunctionSpans;
  std::vector<std::unique_ptr<TSpanContour>> Contours;
  bool Cleanup = false;

 private:
  // The span from First to the next segment that ends at a junction.
  void MakeSpan(TQSegment* first);
  // Sets the segments' Group to the span's index.
  static void MarkSegments(const TSegSpan& span);
  // The unlinked span that continues Q's traversal at the junction where it
  // ends (Head never does); null when none is left.
  TSegSpan* NextSpanAt(TSegSpan& q, const TSegSpan& head);

  const std::vector<TQSegmentPtr>& segments_;
  const TCrossingPairList& pairs_;
  TJunctionPtList& junctionPts_;
  // The output segments starting at each junction id.
  std::vector<std::vector<TQSegment*>> junctionSegs_;
};

}  // namespace zn::weld
