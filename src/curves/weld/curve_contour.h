#pragma once
// TCurveContour: one ring of a weld list's segments, with the cached bounds,
// signed area and sample point of the classification, its winding level,
// and the index of its segments that start at junctions.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "curves/weld/weld_records.h"

namespace zn::weld {

// Segments a contour makes room for at once: most rings are short, and a
// contour's list, kept when the contour is renewed, then serves the rings
// built and traced into it later without growing again.
inline constexpr size_t kTypicalRing = 16;
// TCurveContour::BlockSerial of a ring the tracing takes segment by segment.
inline constexpr uint64_t kNoBlockSerial = UINT64_MAX;

class TCurveContour {
 public:
  explicit TCurveContour(int32_t index = 0) : Index(index) {}
  TCurveContour(const TCurveContour&) = delete;
  TCurveContour& operator=(const TCurveContour&) = delete;

  // Appends Seg and sets its Group to this contour's Index.
  void Add(TQSegment* seg) {
    Segments.push_back(seg);
    seg->Group = Index;
    Invalidate();
  }
  // Forgets all segments and the junction index.
  void Clear();
  // Back to the state of a new contour numbered Index, keeping the memory
  // of its lists for the rings to come. Field by field: a kept contour lies
  // long out of the cache, and a contour made anew would write its band
  // index and runs too, which stay unused until a long ring asks for them
  // (a public field added below must be reset there as well).
  void Renew(int32_t index);
  // Renew, keeping the segments, turned to start at the one at First; every
  // segment's Group := Index.
  void RenewTurned(int32_t index, size_t first);
  // Fetches for writing the lines of the record that Renew writes: a kept
  // contour lies long out of the cache. Reads nothing of it. Inlined always,
  // as a call that only fetches counts as one without effect and is dropped.
  [[gnu::always_inline]] void FetchRenewedAhead() const {
    const auto* begin = reinterpret_cast<const char*>(this);
    const auto* end = reinterpret_cast<const char*>(&bands_.RunsValid + 1);
    for (const char* line = begin; line < end; line += 64) __builtin_prefetch(line, 1);
    __builtin_prefetch(end - 1, 1);
  }
  int32_t GetSegmentCount() const { return static_cast<int32_t>(Segments.size()); }
  // Assertion for an index out of range.
  TQSegment* GetSegment(int32_t i) const;
  void SetTags(int32_t value);
  // Union of the segments' bounds and sum of their area terms, cached.
  TRect2D GetBounds();
  // GetBounds, and for a long contour not cached yet the runs its windings
  // and nearness go by as well, in the same walk along it.
  void TakeBoundsAndRuns();
  double GetArea();
  // The WindingClass of the first segment, 0 when empty.
  int32_t GetClass() const;
  // The skip entries at junction Id (a view into JunctionIndex).
  std::span<const TSortedSkipEntry> SegmentsAtJunction(int32_t id) const;
  // A point on the contour away from overlapped segments: the middle of the
  // first segment that is not overlapped, or 10 units beside the first one,
  // on the inner side of the contour.
  TPoint2D SamplePoint();
  // Four times the winding number of the ring around P, counted by
  // quadrants over its polygon (control points of the curves whose bulge
  // holds P included); 0 for fewer than two segments or P outside Bounds
  // grown by 2. A contour of many segments answers from an index of its
  // segments by height, counting only the steps across the line right of P
  // (the same number: every full turn passes that line once).
  int32_t Winding(const TPoint2D& p);
  // P lies within Dist of one of the segments (long contours look only at
  // the segments of P's bands).
  bool NearOutline(const TPoint2D& p, float dist);
  // Along JunctionSegs, adds the running sum of WindingDelta to each one's
  // WindingClass and stores the sum as its Tag.
  void AccumulateDeltas();
  // AllRemovable from the segments' Tags, RepeatsJunction from their
  // junction ids, and the bounds and area cached: what the loop cutting and
  // the classification of a traced contour ask of its segments, taken as
  // the tracing closes it, while they are at hand.
  void TakeTracedMarks();
  // Rebuilds JunctionSegs and JunctionIndex; every segment's Group := Index.
  void IndexJunctions();
  // Drops the segments for which Gone holds (the list is about to free them).
  template <class Pred>
  void Forget(Pred gone) {
    std::erase_if(Segments, gone);
    std::erase_if(JunctionSegs, gone);
    std::erase_if(JunctionIndex, [&](const TSortedSkipEntry& e) { return gone(e.Segment); });
    if (SampleSeg && gone(SampleSeg)) SampleSeg = nullptr;
    Invalidate();
  }

  // In ring order; not owned.
  std::vector<TQSegment*> Segments;
  // The segments that start at a junction, in ring order.
  std::vector<TQSegment*> JunctionSegs;
  // The same keyed by junction id, sorted by id.
  std::vector<TSortedSkipEntry> JunctionIndex;
  // Position in the list's Contours.
  int32_t Index = 0;
  bool CacheValid = false;
  TQSegment* SampleSeg = nullptr;
  TRect2D Bounds;
  double Area = 0;
  // Winding level added to the classes of its segments.
  int32_t Level = 0;
  // Every segment is tagged -1 (a bridge of the offset).
  bool AllRemovable = false;
  // Two of its segments start at one junction (TakeTracedMarks): only
  // then can the ring come back to a junction it passed.
  bool RepeatsJunction = false;
  // The serial of Segments.front() when the ring's segments were made one
  // after another along it from there, none overlapped, tagged or at a
  // junction, as the overlap count of rings that meet no other found them
  // (TCurveList::TakeRings): the tracing's bucket then holds the
  // ring as one block and the tracing takes it whole (TClassBuckets::AddRing).
  // kNoBlockSerial otherwise; a change of the segments clears it.
  uint64_t BlockSerial = kNoBlockSerial;

 private:
  // The runs of a long contour (see runs_) by the band of heights they span.
  struct TBandIndex {
    bool Valid = false;
    // runs_ holds the runs of the segments now.
    bool RunsValid = false;
    float Top = 0;
    float BandHeight = 0;
    // The height of as many bands as segments: NearOutline looks at the
    // segments whose steps reach the bands of this height near P.
    float ReachHeight = 0;
    // The runs of band K are Entries[Start[K]] up to Entries[Start[K + 1]]:
    // one array for all bands, as a contour of thousands of pieces has
    // hundreds of bands.
    std::vector<int32_t> Start;
    std::vector<int32_t> Entries;
    size_t Count() const { return Start.empty() ? 0 : Start.size() - 1; }
    // The band of height Y, the first or last for heights beyond them.
    size_t Of(double y) const {
      const double k = (y - Top) / BandHeight;
      const size_t last = Count() - 1;
      return k >= static_cast<double>(last) ? last : k > 0 ? static_cast<size_t>(k) : 0;
    }
    std::span<const int32_t> Band(size_t k) const {
      return {Entries.data() + Start[k], static_cast<size_t>(Start[k + 1] - Start[k])};
    }
  };

  // With Runs, for a long contour, runs_ as well.
  void UpdateCache(bool runs = false);
  void Invalidate() {
    CacheValid = false;
    BlockSerial = kNoBlockSerial;
    bands_.Valid = bands_.RunsValid = false;
  }
  // The polygon step into segment I starts at the previous segment's end.
  const TPoint2D& StepStart(size_t i) const { return Segments[i == 0 ? Segments.size() - 1 : i - 1]->EndPt; }
  void BuildBands();
  int32_t BandWinding(const TPoint2D& p);

  // The band index first: its marks share a cache line with the fields
  // above, which is all that Renew writes.
  TBandIndex bands_;
  // A long contour's segments in runs along the ring, each run's bounds
  // grown over the start of the step into its first segment: the steps of
  // a run lie within them. Made with the band index.
  std::vector<TRect2D> runs_;
};

// Calls Fn on each of Contours in turn, fetching ahead what the next ones
// read: the contours of a large list, their segment lists and their
// segments lie spread over memory, and fetched only as each is reached,
// every contour would wait for three loads one after another. Each record
// is fetched four contours ahead, its list two ahead and the first
// kFetchedSegments segments of its ring one ahead (the walk reaches the
// later ones after the first have arrived; fetching more costs
// instructions at every contour).
// Fn reads the segments only of the contours for which Walked holds: only
// theirs are fetched.
template <class Fn, class Walked>
void ForEachContourFetchedAhead(const std::vector<std::unique_ptr<TCurveContour>>& contours, Fn&& fn, Walked&& walked) {
  constexpr size_t kFetchedSegments = 8;
  const size_t count = contours.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 4 < count) __builtin_prefetch(contours[i + 4].get());
    if (i + 2 < count && walked(*contours[i + 2])) __builtin_prefetch(contours[i + 2]->Segments.data());
    if (i + 1 < count && walked(*contours[i + 1])) {
      const std::vector<TQSegment*>& next = contours[i + 1]->Segments;
      for (size_t k = 0; k < next.size() && k < kFetchedSegments; ++k) __builtin_prefetch(next[k]);
    }
    fn(*contours[i]);
  }
}
template <class Fn>
void ForEachContourFetchedAhead(const std::vector<std::unique_ptr<TCurveContour>>& contours, Fn&& fn) {
  ForEachContourFetchedAhead(contours, std::forward<Fn>(fn), [](const TCurveContour&) { return true; });
}

}  // namespace zn::weld
