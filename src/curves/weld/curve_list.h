#pragma once
// TCurveList: the welder's working set, the segments of one or more closed
// rings (owned) and the contours that group them (owned).
//
// Invariants the steps check, raising the assertion error when they fail:
// every segment has both ring links (IsLinked); every segment ends exactly
// where its successor starts (CheckEnds); a segment with a junction id at an
// end has that end exactly on the junction point (SegsAtJunctions).
//
// The weld and the untangling string these steps together: copying, gap
// closing, junction finding (crossings split and snapped onto shared
// junctions, curve_list_junctions.cpp), the winding classification
// (curve_list_classify.cpp, crossing_analysis.cpp), the clean-up of
// coincident edges and spikes (curve_list_cleanup.cpp) and the tracing of
// result contours through the junctions (curve_list_trace.cpp).
//
// Segments that get freed (split, degenerate or marked) leave the contours
// too, so a contour never names a freed segment; the junction finding
// empties the contours' lists, which RebuildContours fills again.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld/curve_contour.h"
#include "curves/weld/weld_random.h"
#include "curves/weld/weld_records.h"
#include "foundation/lookup_list.h"

namespace zn::weld {

class TSpanContour;
class TSpanList;
class TWorkGrid;

// Messages of the failed checks.
inline constexpr std::string_view kMsgSegsNotAtJunction = "Segs not at junction";
inline constexpr std::string_view kMsgInvalidSegList = "Invalid SegList";
inline constexpr std::string_view kMsgJunctionsNotSorted = "Junctionlist not sorted";
// Debug log category of the welder's diagnostics.
inline constexpr std::string_view kWeldLogCategory = "Welder";
// Bucket key of overlapped segments.
inline constexpr int32_t kOverlapClass = 999999999;
// Join codes at the ends of offset pieces (StartJunction, EndJunction).
inline constexpr int32_t kJoinSmooth = 0;
inline constexpr int32_t kJoinSlight = 1;
inline constexpr int32_t kJoinShaped = 2;
inline constexpr int32_t kJoinInward = 3;

// Segments bucketed by winding class, in ascending key order, each bucket
// in creation order; owns the buckets. A segment that joins a traced
// contour leaves its bucket. Each bucket keeps one bit per segment it still
// holds and counts of them by blocks, eight blocks a level up, eight of those
// above: every segment of a traced contour leaves in a few steps, and a draw
// of the k-th held segment skips whole blocks and words by their counts.
//
// A ring whose segments were made one after another along it, all of one
// class, can come as a whole (AddRing): its segments then stand in a row
// in the bucket, in ring order, taken from its contour without reading a
// segment, and a draw that lands on one of them takes the whole ring out,
// as the tracing takes it whole, and hands its contour over.
class TClassBuckets {
 public:
  // Levels of held counts: level L counts the segments held among each
  // kBlockBits << (3 L) in a row.
  static constexpr size_t kLevels = 3;
  static constexpr size_t kBlockBits = 512;
  static constexpr size_t kSuperBits = kBlockBits << (3 * (kLevels - 1));
  // A ring held as a whole: its Size segments stand from Start on. Its
  // contour until a draw hands it over.
  struct TRingBlock {
    std::unique_ptr<TCurveContour> Ring;
    uint32_t Start;
    uint32_t Size;
  };
  struct TBucket {
    // In creation order.
    std::vector<TQSegment*> Segments;
    // Their serials, in the order added, until the sort: taken as each is
    // added, while it is at hand, so that the sort reads no segment.
    std::vector<uint64_t> Serials;
    // The rings added whole and their BlockSerials, until the sort.
    std::vector<std::unique_ptr<TCurveContour>> Rings;
    std::vector<uint64_t> RingSerials;
    // After the sort, empty when no ring came whole: the blocks, in order,
    // and bit k % 64 of BlockStarts[k / 64] for a block starting at position
    // k, with the blocks starting before each word of them in StartsBefore.
    // A draw finds its block in these short arrays rather than in one entry
    // per position.
    std::vector<TRingBlock> Blocks;
    std::vector<uint64_t> BlockStarts;
    std::vector<uint32_t> StartsBefore;
    // Bit k % 64 of Held[k / 64]: Segments[k] has not left. Counts[L][i]:
    // how many of the (kBlockBits << 3 L) segments from i times that on
    // have not.
    std::vector<uint64_t> Held;
    std::array<std::vector<int32_t>, kLevels> Counts;
    int32_t HeldCount = 0;
  };

  TClassBuckets() = default;
  TClassBuckets(const TClassBuckets&) = delete;
  TClassBuckets& operator=(const TClassBuckets&) = delete;
  ~TClassBuckets();

  // A drawn segment; or, when it was drawn from a ring held as a whole,
  // that ring's contour, handed over, with its segments as they stand in
  // the bucket and the drawn one's place among them. The draw reads
  // neither the segment nor the ring: the tracing draws ahead of them.
  struct TDraw {
    TQSegment* Segment = nullptr;
    std::unique_ptr<TCurveContour> Ring;
    std::span<TQSegment* const> RingSegments;
    size_t Offset = 0;
    // Nothing was drawn: every bucket is empty.
    bool None() const { return !Segment && !Ring; }
    // The drawn segment, a single one or the ring's.
    TQSegment* Drawn() const { return Ring ? RingSegments[Offset] : Segment; }
  };

  // Appends Seg to the bucket of Key, made when absent.
  void Add(int32_t key, TQSegment* seg);
  // Appends the segments of Ring, a contour with a BlockSerial, all of
  // class Key, as a whole; the buckets keep the contour until a draw hands
  // it over.
  void AddRing(int32_t key, std::unique_ptr<TCurveContour> ring);
  // Puts every bucket in creation order, every segment held.
  void Sort();
  int32_t Count() const { return buckets_.GetCount(); }
  int32_t KeyAt(int32_t i) const { return buckets_.GetEntry(i)->Key; }
  // Seg, added by Add, leaves the bucket of its class (nothing when it is
  // not held).
  void Leave(const TQSegment* seg);
  // Seg, added by Add, is still in the bucket of its class.
  bool Holds(const TQSegment* seg) const;
  // A segment drawn by Random, uniformly, from those still held by the
  // lowest bucket that holds any (in creation order, the segment at the
  // drawn position); emptied buckets leave the list on the way. None when
  // none is left. A segment of a ring added whole takes the ring's
  // segments out of the bucket with it.
  TDraw DrawLowest(TLcgRandom& random);

 private:
  TBucket& BucketOf(int32_t key);
  // Seg's position in the bucket of its class; -1 when not there.
  int32_t PositionOf(const TQSegment* seg, TBucket*& bucket) const;
  // The segment at position K leaves Bucket (nothing when it has left).
  static void Release(TBucket& bucket, size_t k);
  // The Count segments from position Start on, all held, leave Bucket.
  static void ReleaseHeldRun(TBucket& bucket, size_t start, size_t count);
  // Puts the rings added whole among the bucket's single segments, which
  // are in creation order, and places the singles (BucketPos).
  static void MergeRings(TBucket& bucket);
  // The block of the ring held whole at position Pos; -1 for a single.
  static int32_t BlockOf(const TBucket& bucket, size_t pos);

  TLookupList<TBucket> buckets_;
  // Emptied buckets, kept while the draws of their rings are traced.
  std::vector<std::unique_ptr<TBucket>> emptied_;
  // The bucket found last and its key: a trace asks for one class in a row.
  mutable TBucket* found_ = nullptr;
  mutable int32_t foundKey_ = 0;
};

// The ends of a line in the work square, before the segment is made.
struct TLineEnds {
  TPoint2D Start, End;
};

// What the settling of a list's rings (TCurveList::SettleRings) learns of
// them for the search for quiet rings (TCurveList::QuietRings), while each
// ring's segments are at hand: that search would otherwise fetch every
// contour and the segments of neighbouring rings once more.
struct TSettledRings {
  // How the pieces of a ring stand to those of the ring listed before it:
  // all of them apart (as the quiet-ring search asks of the rings of one
  // group), some of them near, or not told (the search compares them).
  enum class TGap : uint8_t { Untold, Apart, Near };
  // Every ring's bounds, as its contour caches them; empty unless every
  // ring was found whole and holds a segment.
  std::vector<TRect2D> Bounds;
  // By ring, from the rings before it; the first ring's is Untold.
  std::vector<TGap> GapToBefore;
  // The list held its rings one after another (RingsInListOrder) as they
  // settled; false when that was not told.
  bool InListOrder = false;
};

// The plan of a classification of a list's rings made ring by ring, in
// list order, as a walk along them reaches each (TCurveList::ClassifyRing):
// the candidate pairs by their later ring, and the rings whose last pair
// each ring closes.
struct TRingClassing {
  // The earlier rings of ring J's pairs: Earlier[PairStart[J]] up to
  // Earlier[PairStart[J + 1]], in the order of the candidates.
  std::vector<int32_t> PairStart;
  std::vector<int32_t> Earlier;
  // The rings that take their classes once ring J's pairs are classed:
  // Done[DoneStart[J]] up to Done[DoneStart[J + 1]].
  std::vector<int32_t> DoneStart;
  std::vector<int32_t> Done;
  // Segments of the rings classed.
  size_t Listed = 0;
  // Two rings turned out near copies: the list is classified as a whole.
  bool GaveUp = false;
};

// The positions of the junctions of a list of junction points, by id: the
// first point listed with each id stands for it, as every point of one
// junction sits there.
class TJunctionPositions {
 public:
  explicit TJunctionPositions(const TJunctionPtList& pts);

  // Every end of S with a junction id lies exactly on that junction. Held
  // here, where a pass over many segments inlines it.
  bool EndsOn(const TQSegment& s) const {
    return (s.StartJunction < 0 || At(s.StartJunction, s.StartPt)) && (s.EndJunction < 0 || At(s.EndJunction, s.EndPt));
  }

 private:
  bool At(int32_t id, const TPoint2D& end) const {
    const TJunctionPt* p = id < static_cast<int32_t>(byId_.size()) ? byId_[static_cast<size_t>(id)] : nullptr;
    return p && end.X == static_cast<float>(p->X) && end.Y == static_cast<float>(p->Y);
  }

  std::vector<const TJunctionPt*> byId_;
};

class TCurveList {
 public:
  TCurveList() = default;
  TCurveList(const TCurveList&) = delete;
  TCurveList& operator=(const TCurveList&) = delete;
  ~TCurveList();

  // ---- Building and copying ----

  // Creates the segment and appends it to the chain and to Segments; a
  // degenerate one is dropped (null).
  TQSegment* AddLine(const TPoint2D& start, const TPoint2D& end, float tol);
  TQSegment* AddCurve(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, float tol);
  // AddLine in drawing coordinates followed by the segment's MapToBox (see
  // TQSegment::CreateLineInBox); null as AddLine.
  TQSegment* AddLineInBox(const TPoint2D& start, const TPoint2D& end, float tol, const TWorkGrid& grid);
  // The closed ring of Lines (ends in the work square, each line built with
  // tolerance 1 and numbered) as AddLine of each in turn and CloseRing make
  // it, in one pass: each segment joins its contour as it is made. False
  // when the ring is one line or holds a degenerate one.
  bool AddWorkLineRing(const std::vector<TLineEnds>& lines);
  // Appends an existing, non-degenerate segment; returns its index.
  int32_t AddSegment(TQSegmentPtr seg);
  // Links ChainLast to ChainFirst and clears the chain (nothing when empty).
  void CloseContour();
  // CloseContour, and the ring becomes a contour, as BuildContours would
  // make it of a list whose rings were all closed this way.
  void CloseRing();
  // A new contour of copies (Tag kept) of a contour of at least two
  // segments, appended to the chain; the caller closes it.
  void AppendContour(const TCurveContour& contour);
  // Fresh segments (tolerance 2^-24, junction fields reset), degenerate ones
  // left out, one ring per contour of more than one segment (or the ring of
  // the first segment, with Tags and junction ids, when there are no
  // contours). Null for a list without segments. The copy has no contours.
  std::unique_ptr<TCurveList> Copy() const;
  // What List->Copy() returns, made of List's own segments where it can:
  // each ring's segments are renewed in place (fresh bookkeeping, new serials
  // in the order a copy would take them, rebuilt the same way), so that a
  // caller done with its list saves building every segment once more. When
  // it renews, its rings come as contours too (see CloseRing).
  static std::unique_ptr<TCurveList> CopyOf(std::unique_ptr<TCurveList> list);
  // CopyOf of a list made afresh: every segment made, in ring order, since
  // the list was begun and left unmarked, each ring closed as a contour as
  // it was made (CloseRing). Such a list already is what renewing its
  // segments would make of it (the same points and kinds in the same
  // creation order) and comes back as it is, unless a segment is degenerate
  // or a ring has a single segment, which the renewal drops.
  static std::unique_ptr<TCurveList> FreshCopyOf(std::unique_ptr<TCurveList> list);
  // FreshCopyOf gives back this list itself.
  bool ComesBackFresh() const;
  void NumberSegments();
  // Maps every segment into the work square over Box; returns 2^24 / D, D
  // the larger side of Box (0, with nothing mapped, when D is 0).
  double MapToBox(const TRect2D& box);
  // Union of the bounds; (0, 0, 0, 0) for an empty list.
  void GetBounds(TRect2D& r) const;
  // The contours are kept aside for the next ones the list makes: a weld
  // builds its contours three times over, by the ten thousand in a long
  // text, and every new one would take its memory from the heap afresh.
  void ClearContours();
  // One contour per ring, rings found from the pool of segments in creation
  // order; every Group is set.
  void BuildContours();
  // Every ring back into the contour named by the Group of its earliest
  // segment (all Groups must name a contour), each contour's junction index
  // (IndexJunctionSegments) and bounds made as its ring is gathered, while
  // its segments are in cache, instead of in walks over every ring after.
  // Neither this nor the junction index changes a link, so neither checks
  // the links again: a check is a pass over every segment, left to the
  // steps that relink.
  void RebuildContours();
  void IndexJunctionSegments();
  // CheckEnds and CloseGaps ring by ring, each ring's bounds cached after:
  // one walk along every ring while its segments are in cache instead of a
  // pass over the list for each. True when the contours hold every segment
  // once, each in the contour its Group names, none degenerate, as
  // QuietRings asks; otherwise the passes over the list follow, and only
  // the rings found whole have their bounds cached. Settled, when given,
  // receives what the same walk learns for QuietRings
  // (curve_list_quiet.cpp).
  bool SettleRings(TSettledRings* settled = nullptr);
  // One flag per contour: the ring meets no other ring, so that the junction
  // search, the contour rebuild and the junction index would find nothing on
  // it and change nothing of it (curve_list_quiet.cpp). Only for contours
  // as BuildContours leaves them, as SettleRings tells. Rings holds what
  // SettleRings learnt of them, when it did; else its Bounds receives the
  // rings' bounds, taken from the contours' caches
  // (TCurveContour::GetBounds), which the classification asks for again.
  // Near receives the pairs of rings whose bounds come within kApartMargin
  // of each other, by I then J: the pairing the search made, which the
  // classification of the quiet rings takes up (TakenPairs).
  std::vector<char> QuietRings(TSettledRings& rings, TIndexPairs* near = nullptr);
  // Moves the contours flagged in Take, with their segments, into a new
  // list; both lists keep their order and renumber their contours. The
  // rings taken, which share no copies with one another (as the quiet rings
  // do not), have their overlaps counted (OverlapCount), each ring's
  // segments compared among themselves in the walk that renumbers them,
  // while they are at hand; a ring too long for that, or a segment of the
  // new list in no ring, leaves the count to CountOverlaps over the new
  // list. A ring without junctions, copies or tags whose segments were
  // made one after another along it from its first is marked to be traced
  // whole (TCurveContour::BlockSerial). Settled, when given, is what
  // SettleRings told of the list as it still stands. With Pairs (the
  // candidates of Classify, numbered as the rings are taken) the rings
  // taken are classified too, ring by ring as their overlaps are counted,
  // and Classified tells whether that came through: when it did not, the
  // new list is left for Classify(Pairs).
  std::unique_ptr<TCurveList> TakeRings(const std::vector<char>& take, const TSettledRings* settled = nullptr,
                                        const TIndexPairs* pairs = nullptr, bool* classified = nullptr);
  // The pairs of Pairs (by I then J) whose rings both are flagged in Take,
  // numbered as TakeRings numbers the rings it takes, in the same order.
  static TIndexPairs TakenPairs(const TIndexPairs& pairs, const std::vector<char>& take);
  // The list holds the segments of its contours' rings one ring after
  // another, each in ring order from its contour's first, and no other (as
  // rings read from a curve or renewed in place lie).
  bool RingsInListOrder() const;
  // Puts the rings that TakeRings(Take) moved into Taken back in their
  // places among this list's, when one of this list's rings has left its
  // Bounds (as QuietRings gave them) by half the distance that kept the
  // quiet rings apart: the junctions move the ends of crossed pieces that
  // far only where crossings crowd over a long stretch, and the quiet rings
  // must then be classed with the others. True when it put them back.
  bool RejoinWhenMoved(TCurveList& taken, const std::vector<char>& take, const std::vector<TRect2D>& bounds);
  // Takes over Other's segments, appended; Other's contours are cleared.
  void Absorb(TCurveList& other);
  // Contours as open chains of segments, in list order, that start within
  // 128 of the previous end.
  void ChainByDistance();
  // Unlink, free and remove the degenerate segments / those whose Group is
  // Value.
  void DeleteDegenerate();
  void DeleteMarked(int32_t value);

  // ---- Checks ----

  bool IsLinked() const;
  // Logs the coordinates that differ and raises the assertion at the first
  // segment that does not end where its successor starts; true otherwise.
  bool CheckEnds() const;
  bool NoneDegenerate() const;
  bool AllClassZero() const;
  static bool JunctionPtsSorted(const TJunctionPtList& pts);
  bool SegsAtJunctions(const TJunctionPtList& pts) const;
  static bool PairsValid(const TJunctionPtList& pts, const TCrossingPairList& pairs);

  // ---- Junctions (curve_list_junctions.cpp) ----

  // All crossings of the list, also of a ring with itself: the segments are
  // split at them, the crossing points snapped onto junctions and the rings
  // linked there. Pairs and JunctionPts (sorted by id) are replaced. The
  // list is left in the order of the segments' left edges, the pieces cut
  // after the rest; when it found a crossing, every segment is numbered
  // (Index) by its place in that order.
  void FindJunctions(TCrossingPairList& pairs, TJunctionPtList& junctionPts);
  // The same for crossings between different contours (Group) only, but
  // the list keeps its order, the pieces cut after the rest: the segments
  // are numbered as the list would stand after FindJunctions.
  void FindContourJunctions(TCrossingPairList& pairs, TJunctionPtList& junctionPts);
  // Moves mismatched ends of consecutive solid segments to their midpoint
  // and straightens curves that lie within 128 of their chord.
  void CloseGaps();

  // ---- Classification (curve_list_classify.cpp, crossing_analysis.cpp) ----

  // OverlapCount of every segment: its exact duplicates and reverses. With
  // Skip, segments of the contours it marks (by Group) neither count nor
  // are counted.
  void CountOverlaps(const std::vector<char>* skip = nullptr);
  // Winding classes of the weld input, contour by contour pair. Candidates,
  // when given, are pairs of contours by I then J among which lie all whose
  // bounds come within its margin (as a pairing of the rings at a wider
  // margin gives them), instead of a pairing of its own. A ring to be
  // traced whole (TCurveContour::BlockSerial) keeps its class in its Level
  // alone, and its segments are not walked: the tracing buckets it by its
  // level (BucketByClass) and takes it whole, and the classification of the
  // result gives its pieces their classes.
  void Classify(const TIndexPairs* candidates = nullptr);
  static void ClassifyPair(TCurveContour& c1, TCurveContour& c2);
  // Classify(Candidates) ring by ring, for a list whose rings meet no
  // junction and have no near copies among one another (as quiet rings):
  // the plan for this list's rings, then ClassifyRing of each ring in list
  // order once its overlaps are counted, while its segments are at hand,
  // then EndRingClassing, which tells whether the list came out classified
  // as Classify(Candidates) classifies it. It does not when two rings are
  // near copies or when a segment lies in no ring: the contours are then
  // left for Classify(Candidates).
  static TRingClassing PlanRingClassing(size_t rings, const TIndexPairs& candidates);
  void ClassifyRing(TRingClassing& plan, size_t ring);
  bool EndRingClassing(TRingClassing& plan);
  // Every segment's class from its contour's level (a hole's a turn
  // lower): for a ring without junctions the level itself, else the class
  // its run's junction segment holds plus the level.
  void ApplyContourLevels();
  // How two rings meet at the junction where S1 and S2 end: sets the
  // winding changes of the departing pieces; true when they really cross.
  static bool CrossingAnalysis(TQSegment* s1, TQSegment* s2);
  // CrossingAnalysis of every two pieces at every junction; true when any
  // pair crosses.
  bool CrossingDeltas(const TCrossingPairList& pairs, const TJunctionPtList& junctionPts);
  // Classes of traced contours by their nesting; contours of removable
  // pieces only (AllRemovable, as the tracing set it) take no part.
  void ClassifyResult();

  // ---- Clean-up (curve_list_cleanup.cpp) ----

  // Cuts out pairs of coincident segments that run in opposite directions
  // between the same two junctions, marked for deletion; true when it cut
  // any. Of several such segments in one direction, the lower Index (as the
  // junction search numbers them) goes first.
  bool RemoveOppositeEdges();
  // Cuts out runs that go out and come back exactly the same way.
  void RemoveSpikes();

  // ---- Tracing (curve_list_trace.cpp) ----

  // The unmarked segments by class (overlapped ones under kOverlapClass);
  // with Reset their Group becomes -1. Numbers them on the way, for the
  // diagnostics of the tracing that follows. With Quiet, the segments of
  // its rings besides, which stay in its list: the rings with a
  // BlockSerial whole, under their level (a ring without junctions takes
  // it as its class), without reading a segment, their contours handed to
  // the buckets; the others' segments one by one, after the list's own in
  // the numbering, their contours kept aside (ClearContours). Quiet is left
  // without contours.
  std::unique_ptr<TClassBuckets> BucketByClass(bool reset, TCurveList* quiet = nullptr);
  // Traces closed contours through the junctions, bucket by bucket, each
  // starting at a segment drawn by Random; a ring held whole is traced
  // whole: its own contour, handed over by the draw, becomes the traced
  // one, its segments turned to start where the walk would. Each contour
  // takes its marks as it closes (TCurveContour::TakeTracedMarks), as do
  // the loops that SplitPinchedContours makes of one.
  void Trace(TClassBuckets& buckets, const TJunctionPtList& junctionPts, const TCrossingPairList& pairs,
             TLcgRandom& random);

  // Cuts off every loop by which the ring of First comes back to a
  // junction it passed, making it a ring of its own; true when it cut any.
  // Only for rings that touch themselves there without crossing: the
  // windings, and so the area, stay as they were.
  static bool CutPinchedLoops(TQSegment* first);
  // Every traced contour that touches itself becomes one contour per loop;
  // only contours that repeat a junction (as Trace marked them) are walked.
  void SplitPinchedContours();

  // ---- Normalisation (span_list_output.cpp) ----

  // Gathers the segments that SpanTable emitted (the list's only segments,
  // without contours yet) into contours, taking at every junction the
  // smallest turn among the segments not in a contour yet.
  void BuildContoursFromSpans(TSpanList& spanTable);
  // What OutputSegments and BuildContoursFromSpans make of a list whose
  // spans are one lone ring (TSpanList::KeepsOneLoneRing), made of the
  // list's own segments: Emitted lists every segment once in the order of
  // the emission, Reverse says that each is emitted reversed. Each is
  // renewed as its copy would be made. Without Renew each only takes the
  // points of its copy (TQSegment::TakeCopyPoints), for a caller that
  // renews every segment next.
  void OutputLoneRing(const std::vector<TQSegment*>& emitted, bool reverse, bool renew = true);
  // What OutputLoneRing without renewal and the move of its ring into Dest
  // (TGeoWelder::MoveContours) make, without the ring in between: the
  // segments go to Dest from the second emitted on and the first last,
  // each renewed as its copy, and close a ring there (CloseRing). Every
  // line must have been set up from its ends (TQSegment::RenewLine).
  // Emitted lists every segment of the list once; the list is left empty.
  void MoveLoneRing(TCurveList& dest, const std::vector<TQSegment*>& emitted, bool reverse);
  // After a junction search that found nothing, for a list that is one
  // ring with a piece that overlaps none (so it cannot repeat itself): its
  // segments in the order in which the span table would emit the ring, from
  // the first listed segment along the ring, or, when the ring turns
  // negative, back from that segment's predecessor to it with Reverse set.
  // Empty when the list is anything else, or with Cleanup when the ring is
  // too small to keep: the span table decides those.
  // From First instead of the first listed segment, when given.
  std::vector<TQSegment*> SimpleRingEmission(bool cleanup, bool& reverse, TQSegment* first = nullptr) const;
  // When the list is one ring that never comes near itself, of solid pieces
  // without junction marks, on which the junction search would find nothing
  // and only sort the segments by their left edges: the segment that sort
  // would list first. Null for any other list, and for rings too short to
  // be worth the proof (curve_list_lone_ring.cpp).
  TQSegment* LoneRingStart() const;
  // What FreshLoneRingEmission and MoveLoneRing into Dest make of the list
  // a curve's one ring of lines Lines (as TGeoWelder::LoneContourLines
  // gives them) would be read into, without that list: the segments are
  // made straight into Dest in the order of the emission. False, Dest left
  // as it was, when that list would not be emitted so.
  static bool MoveLoneLines(TCurveList& dest, const std::vector<TLineEnds>& lines, bool cleanup);
  // SimpleRingEmission(Cleanup, Reverse, LoneRingStart()) of a list that
  // ComesBackFresh, in one walk along the ring; empty for any other list.
  std::vector<TQSegment*> FreshLoneRingEmission(bool cleanup, bool& reverse) const;

  // ---- Contour offset (curve_list_offset_joins.cpp, curve_list_offset_repair.cpp) ----

  // How the offset closes a corner turning by Turn: kJoinSmooth for no real
  // turn, kJoinInward when the offset side lies inside the corner, else
  // kJoinShaped from JoinAngle and a Turn x Distance of at least Tolerance
  // on, kJoinSlight below.
  static int32_t JoinCode(float turn, float distance, float tolerance, float joinAngle);
  // The join pieces (tolerance 1) of JoinStyle from A, the offset end of the
  // arriving piece, to B, the offset start of the leaving one, around the
  // corner C; Te and Tf are the arriving and leaving directions.
  static std::vector<TQSegmentPtr> MakeJoin(const TPoint2D& c, const TPoint2D& a, const TPoint2D& b, TPoint2D te,
                                            TPoint2D tf, float turn, float distance, float tolerance, uint8_t joinStyle,
                                            float miterLimit, float cornerLimit);
  // P's end and N's start move to where their end tangent lines cross; a
  // bridge on either side just reaches over to the other.
  static void ExtendToMeet(TQSegment* p, TQSegment* n);
  // Cuts P and N back to their first crossing along P; false when they do
  // not cross.
  static bool TrimCrossing(TQSegment* p, TQSegment* n);
  // A short join line P (N) taken into the source piece N (P) next to it,
  // when the stretched piece stays within Tol2 of its old end (for two
  // lines: the joint lies within Tol2 of the joined line); Ratio caps the
  // line's length against a curved piece's.
  static bool AbsorbBackward(TQSegment* p, TQSegment* n, float tol2, float ratio);
  static bool AbsorbForward(TQSegment* p, TQSegment* n, float tol2, float ratio);
  // Keeps the contours of class Level with at least MinArea (absolute),
  // more than one segment and not all bridges; frees the rest. The chain
  // names the last kept contour's ring.
  void KeepLevel(int32_t level, float minArea);

  std::vector<TQSegmentPtr> Segments;
  TQSegment* ChainFirst = nullptr;
  TQSegment* ChainLast = nullptr;
  std::vector<std::unique_ptr<TCurveContour>> Contours;

 private:
  // Links Seg after ChainLast (or starts the chain with it) and lists it;
  // inline, as lists are built a segment at a time.
  TQSegment* Append(TQSegmentPtr seg) {
    TQSegment* s = seg.get();
    if (ChainLast) {
      ChainLast->Next = s;
      s->Prev = ChainLast;
    } else {
      ChainFirst = s;
    }
    ChainLast = s;
    Segments.push_back(std::move(seg));
    return s;
  }
  // A new contour for a ring of Count segments about to be appended, and
  // room for them in Segments, the list still growing by halves.
  TCurveContour& NewRingOf(size_t count);
  // ApplyContourLevels of one contour.
  static void ApplyLevel(TCurveContour& c);
  // Rings of at most this many segments have their overlaps counted pair by
  // pair within the ring (TakeRings).
  static constexpr size_t kRingCountedAlone = 32;
  // The OverlapCounts of Ring's segments among themselves, and its
  // BlockSerial (see TakeRings).
  static void CountOverlapsWithin(TCurveContour& ring);
  // The steps of CheckEnds and CloseGaps at one segment.
  static void CheckEnd(const TQSegment* s) {
    if (s->Next && s->EndPt != s->Next->StartPt) FailEnds(s);
  }
  static void CloseGapAfter(TQSegment* seg);
  // Logs the coordinates in which S's end and its successor's start differ
  // and raises the assertion error.
  [[noreturn]] static void FailEnds(const TQSegment* s);
  TCurveContour& NewContour();
  // Contours cleared away, renewed by NewContour.
  std::vector<std::unique_ptr<TCurveContour>> spareContours_;
  // The segments sorted by creation, the order of the ring pools.
  std::vector<TQSegment*> InCreationOrder() const;
  // Removes the segments for which Gone holds from the contours, then frees
  // them.
  template <class Pred>
  void DeleteSegments(Pred gone);
  void FindJunctionsIn(bool contourMode, TCrossingPairList& pairs, TJunctionPtList& junctionPts);
  // The way on from Cur's end junction for a walk along the boundary of
  // WalkClass, among the successors of Pieces, the pieces of the crossing
  // pairs at that junction.
  TQSegment* NextAtJunction(TQSegment* cur, int32_t walkClass, std::span<TQSegment* const> pieces);
  // The contour that the walk from Ring's segment Drawn traces when Ring
  // is held whole (TClassBuckets::AddRing): Ring itself, renewed.
  void TraceWhole(std::unique_ptr<TCurveContour> ring, size_t drawn);
};

}  // namespace zn::weld
