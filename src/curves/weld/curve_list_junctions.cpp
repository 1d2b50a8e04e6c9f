// Junction finding: every crossing of a weld list's segments is found, the
// segments are split there, nearby crossing points are snapped onto shared
// whole-number junctions, and the rings are linked through them.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld/curve_list.h"
#include "curves/weld/weld_bounds.h"
#include "foundation/assertion.h"
#include "foundation/checked_int.h"

namespace zn::weld {
namespace {

// Crossing parameters closer than this are one crossing.
constexpr double kSameParam = 1e-10;
// Junction cells of 128 units.
constexpr int32_t kJunctionCellShift = 7;
// A curve whose end moves onto a junction turns straight when its arm is
// shorter than this many times the move.
constexpr float kSnapFactor = 20.0f;
// A curve whose control point lies this close (squared) to its chord is
// straightened before welding.
constexpr float kFlatCurveDistSqr = kNearDistSqr;

const std::string kAssertionFailure = "Assertion failure";

// A junction's coordinate on the welder's integer grid. Damaged documents can
// give coordinates beyond the grid's range: they are clamped to it.
int32_t GridCoord(float v) { return ClampedToInt<int32_t>(v, 0, TIntRounding::Nearest); }

// The snapping cell of the junction a crossing at P makes.
std::pair<uint32_t, uint32_t> JunctionCell(const TPoint2D& p) {
  const auto cell = [](float v) { return static_cast<uint32_t>(GridCoord(v)) >> kJunctionCellShift; };
  return {cell(p.X), cell(p.Y)};
}

// A key whose unsigned order is the order of the single V (zeros of either
// sign alike; NaN has no place in that order).
uint32_t OrderKey(float v) {
  const auto bits = std::bit_cast<uint32_t>(v + 0.0f);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// Runs of keys at most this many are merged rather than sorted.
constexpr size_t kMaxMergedRuns = 4;

// Sorts Keyed (keys beside places, the places ascending) by key, stably,
// when it falls into at most kMaxMergedRuns runs of keys that rise or
// strictly fall: the left edges of a ring that never turns back on itself,
// such as a flattened circle's, fall along one side and rise along the
// other. The falling runs are turned round, which keeps their order
// stable as they hold no equal keys, and the runs are merged from the
// first on, the earlier run first among equal keys. False, with Keyed as
// it was, for more runs.
bool MergeRuns(std::vector<std::pair<uint32_t, uint32_t>>& keyed) {
  std::array<size_t, kMaxMergedRuns + 1> ends{};
  std::array<bool, kMaxMergedRuns> falls{};
  size_t runs = 0;
  for (size_t begin = 0; begin < keyed.size(); ++runs) {
    if (runs == kMaxMergedRuns) return false;
    size_t end = begin + 1;
    falls[runs] = end < keyed.size() && keyed[end].first < keyed[begin].first;
    if (falls[runs])
      while (end < keyed.size() && keyed[end].first < keyed[end - 1].first) ++end;
    else
      while (end < keyed.size() && keyed[end].first >= keyed[end - 1].first) ++end;
    ends[runs + 1] = end;
    begin = end;
  }
  for (size_t r = 0; r < runs; ++r)
    if (falls[r])
      std::reverse(keyed.begin() + static_cast<ptrdiff_t>(ends[r]),
                   keyed.begin() + static_cast<ptrdiff_t>(ends[r + 1]));
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  for (size_t r = 1; r < runs; ++r)
    std::inplace_merge(keyed.begin(), keyed.begin() + static_cast<ptrdiff_t>(ends[r]),
                       keyed.begin() + static_cast<ptrdiff_t>(ends[r + 1]), byKey);
  return true;
}

// The places of Bounds stably by their left edges: a radix sort of the
// edges' keys held beside the places, in time linear in the count.
std::vector<uint32_t> LeftEdgeOrder(const std::vector<TRect2D>& bounds) {
  std::vector<std::pair<uint32_t, uint32_t>> keyed, spare(bounds.size());
  keyed.reserve(bounds.size());
  // The bits in which the keys differ: a digit alike in every key leaves
  // the order as it is, and its pass is skipped.
  uint32_t anySet = 0, allSet = ~0u;
  for (size_t i = 0; i < bounds.size(); ++i) {
    const uint32_t key = OrderKey(bounds[i].Left);
    keyed.emplace_back(key, static_cast<uint32_t>(i));
    anySet |= key;
    allSet &= key;
  }
  if (!std::is_sorted(keyed.begin(), keyed.end()) && !MergeRuns(keyed)) {
    // Three passes of 11 bits, the lowest first; each keeps the order of
    // equal digits, so the whole keeps the order of equal keys. Only a very
    // short list sorts faster by comparisons than the passes clear their
    // tables.
    constexpr uint32_t kDigitBits = 11, kDigits = 1u << kDigitBits;
    constexpr size_t kRadixFrom = 1024;
    if (keyed.size() < kRadixFrom) std::sort(keyed.begin(), keyed.end());
    for (uint32_t shift = 0; shift < 32 && keyed.size() >= kRadixFrom; shift += kDigitBits) {
      if ((((anySet ^ allSet) >> shift) & (kDigits - 1)) == 0) continue;
      std::vector<uint32_t> start(kDigits + 1, 0);
      for (const auto& k : keyed) ++start[((k.first >> shift) & (kDigits - 1)) + 1];
      for (size_t d = 1; d <= kDigits; ++d) start[d] += start[d - 1];
      for (const auto& k : keyed) spare[start[(k.first >> shift) & (kDigits - 1)]++] = k;
      keyed.swap(spare);
    }
  }
  std::vector<uint32_t> order;
  order.reserve(keyed.size());
  for (const auto& [key, i] : keyed) order.push_back(i);
  return order;
}

// Links X to Y (X's Next, Y's Prev).
void LinkPair(TQSegment* x, TQSegment* y) {
  x->Next = y;
  y->Prev = x;
}

// Segments lie a pool block apart: the address bits above the block size,
// spread by a multiplier.
size_t AddressHash(const TQSegment* s) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(s) >> 6) * 0x9E3779B97F4A7C15ull >> 20);
}

// A set of segments by address, in an open-addressed table at most half
// full: a lookup reads the table, never the segment.
class TSegmentSet {
 public:
  explicit TSegmentSet(const std::vector<TQSegment*>& segs)
      : slots_(std::bit_ceil(2 * segs.size() + 1), nullptr), mask_(slots_.size() - 1) {
    for (TQSegment* s : segs) {
      size_t k = Slot(s);
      while (slots_[k] && slots_[k] != s) k = (k + 1) & mask_;
      slots_[k] = s;
    }
  }

  bool Contains(const TQSegment* s) const {
    for (size_t k = Slot(s);; k = (k + 1) & mask_) {
      if (slots_[k] == s) return true;
      if (!slots_[k]) return false;
    }
  }

 private:
  size_t Slot(const TQSegment* s) const { return AddressHash(s) & mask_; }

  std::vector<TQSegment*> slots_;
  size_t mask_;
};

// The first group that named each piece, in an open-addressed table by
// address at most half full.
class TPieceGroups {
 public:
  explicit TPieceGroups(size_t pieces) : slots_(std::bit_ceil(2 * pieces + 1)), mask_(slots_.size() - 1) {}

  // The group that named Piece first; Group when none did before.
  int32_t Name(const TQSegment* piece, int32_t group) {
    size_t k = AddressHash(piece) & mask_;
    for (; slots_[k].Piece; k = (k + 1) & mask_)
      if (slots_[k].Piece == piece) return slots_[k].Group;
    slots_[k] = {piece, group};
    return group;
  }

 private:
  struct TSlot {
    const TQSegment* Piece = nullptr;
    int32_t Group = 0;
  };
  std::vector<TSlot> slots_;
  size_t mask_;
};

// The creation serials of a crossing's two segments and its parameters.
struct TRecordKey {
  uint64_t SerialA, SerialB;
  float ParamA, ParamB;
};

// The serial that leads each key of the sorts below.
uint64_t LeadingSerial(const TRecordKey& k) { return k.SerialA; }
template <class T>
uint64_t LeadingSerial(const std::pair<uint64_t, T>& k) {
  return k.first;
}

// A table over the serials' range is worth it up to this many slots a key.
constexpr uint64_t kSerialSlotsPerKey = 8;

// Keyed (keys beside places, the places ascending) in the order of Less,
// ties by place, for a Less that orders keys by their leading serials first:
// each key goes to the slot of its serial in a table over the serials'
// range (a counting sort, which keeps the places ascending within a slot),
// and only the few keys sharing a serial are compared. The serials of one
// weld lie close together; false, Keyed as it was, when they spread too
// far for the table.
template <class TKey, class Less>
bool SortBySerialFirst(std::vector<std::pair<TKey, uint32_t>>& keyed, Less less) {
  if (keyed.size() < 2) return true;
  uint64_t low = UINT64_MAX, high = 0;
  for (const auto& k : keyed) {
    low = std::min(low, LeadingSerial(k.first));
    high = std::max(high, LeadingSerial(k.first));
  }
  if (high - low >= kSerialSlotsPerKey * keyed.size()) return false;
  const uint64_t range = high - low + 1;
  std::vector<uint32_t> start(range + 1, 0);
  for (const auto& k : keyed) ++start[LeadingSerial(k.first) - low + 1];
  for (size_t slot = 1; slot <= range; ++slot) start[slot] += start[slot - 1];
  std::vector<std::pair<TKey, uint32_t>> sorted(keyed.size());
  for (const auto& k : keyed) sorted[start[LeadingSerial(k.first) - low]++] = k;
  const auto byKeyAndPlace = [&less](const auto& a, const auto& b) {
    return less(a.first, b.first) || (!less(b.first, a.first) && a.second < b.second);
  };
  for (size_t begin = 0; begin < sorted.size();) {
    size_t end = begin + 1;
    while (end < sorted.size() && LeadingSerial(sorted[end].first) == LeadingSerial(sorted[begin].first)) ++end;
    if (end - begin > 1)
      std::sort(sorted.begin() + static_cast<ptrdiff_t>(begin), sorted.begin() + static_cast<ptrdiff_t>(end),
                byKeyAndPlace);
    begin = end;
  }
  keyed = std::move(sorted);
  return true;
}

// Sorts Items stably by the keys Key makes of them, compared by Less: the
// keys are made once and sorted beside the places, so that a key that
// reads a segment (its creation serial) reads it once, not at every
// comparison. With Strict (Less orders the keys strictly: no parameter in
// them is NaN, which would be equivalent to every other), ties broken by
// place make the order total, and a plain sort gives the stable order
// without a stable sort's merges and buffer.
template <class TKey, class Less>
void SortKeyedStably(std::vector<std::pair<TKey, uint32_t>>& keyed, Less less, bool strict) {
  if (strict && SortBySerialFirst(keyed, less)) return;
  if (strict)
    std::sort(keyed.begin(), keyed.end(), [&less](const auto& a, const auto& b) {
      return less(a.first, b.first) || (!less(b.first, a.first) && a.second < b.second);
    });
  else
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const auto& a, const auto& b) { return less(a.first, b.first); });
}

// Items in the order of Keyed, their places beside their keys.
template <class T, class TKey>
void TakeInKeyedOrder(std::vector<T>& items, const std::vector<std::pair<TKey, uint32_t>>& keyed) {
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const auto& k : keyed) sorted.push_back(std::move(items[k.second]));
  items = std::move(sorted);
}

// Disjoint sets of junction ids; each set is named by its smallest id.
class TJunctionSets {
 public:
  explicit TJunctionSets(int32_t count) : root_(static_cast<size_t>(count)) {
    std::iota(root_.begin(), root_.end(), 0);
  }

  int32_t Find(int32_t id) {
    while (At(id) != id) id = At(id) = At(At(id));
    return id;
  }

  // True when A and B were apart.
  bool Join(int32_t a, int32_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return false;
    At(std::max(a, b)) = std::min(a, b);
    return true;
  }

 private:
  int32_t& At(int32_t id) { return root_[static_cast<size_t>(id)]; }

  std::vector<int32_t> root_;
};

class TJunctionFinder {
 public:
  TJunctionFinder(TCurveList& list, bool contourMode)
      : list_(list),
        contourMode_(contourMode),
        segsMsg_(contourMode ? kAssertionFailure : std::string(kMsgSegsNotAtJunction)),
        linkedMsg_(contourMode ? kAssertionFailure : std::string(kMsgInvalidSegList)) {}

  void Run(TCrossingPairList& pairs, TJunctionPtList& pts) {
    pairs.clear();
    pts.clear();
    GatherBounds();
    NoteRingBounds();
    // The contours would name the segments that splitting frees.
    for (auto& contour : list_.Contours) contour->Clear();
    FindIntersections();
    // Without a crossing nothing is cut, snapped or linked (a simple ring
    // being normalised): of the steps below only the check of the junction
    // marks and the removal of degenerate pieces are left, and the links
    // were checked by the search. Both are passes over every segment, and
    // neither can find anything where no segment came marked or degenerate.
    if (records_.empty()) {
      if (marked_) ZN_ASSERT_MSG(list_.SegsAtJunctions(pts), segsMsg_);
      TakeOutDegenerate();
      return;
    }
    AddTJunctions();
    MakeCrossingPoints();
    SplitSegments();
    MakeCrossingPairs(pairs);
    MakeJunctionPoints(pairs, pts);
    // The links are checked after the steps that change them (a check is
    // a pass over every segment): LinkJunctions ends by checking the
    // junction points, DeleteDegenerate by checking the links, and taking
    // segments out moves no point.
    LinkJunctions(pairs, pts);
    if (order_.empty()) RankUncutJunctionSegments(pairs);
    // The search checked every segment's links, and the steps since only
    // linked segments to segments. Where no segment came marked or
    // degenerate, the pieces, which start unlinked, and the segments
    // relinked at the junctions are checked again (see CheckChanged), not
    // every segment.
    ZN_ASSERT_MSG(marked_ || degenerate_ ? list_.IsLinked() : changedLinked_, linkedMsg_);
    TakeOutDegenerate();
  }

 private:
  bool WorthTesting(const TQSegment* a, const TQSegment* b) const {
    if (contourMode_) return a->Group != b->Group && TQSegment::BoundsOverlap(a, b, kNearDist);
    // Neighbours always touch at their joint; they only cross when one
    // folds back over the other.
    if (b == a->Prev) return TQSegment::FoldsBack(b, a);
    if (b == a->Next) return TQSegment::FoldsBack(a, b);
    return TQSegment::BoundsOverlap(a, b, kNearDist);
  }

  // Unlinks, frees and removes the degenerate segments, as
  // TCurveList::DeleteDegenerate does. Where no segment came degenerate,
  // only changed ones can be (CheckChanged picked them), and the others are
  // told apart by their addresses alone; the contours were cleared, and the
  // rings, just checked to be linked, stay so as segments are taken out of
  // them.
  void TakeOutDegenerate() {
    if (degenerate_) return list_.DeleteDegenerate();
    if (changedDegenerate_.empty()) return;
    const TSegmentSet degenerate(changedDegenerate_);
    std::erase_if(list_.Segments, [&degenerate](const TQSegmentPtr& s) {
      if (!degenerate.Contains(s.get())) return false;
      s->Unlink();
      return true;
    });
  }

  // The bounds and contours of the segments, read once in list order into
  // arrays of their own: the search goes by them, and so do the bounds of
  // the rings and runs below wherever a ring lists its segments as the list
  // does (their bounds are the box of their points). The same pass tells
  // whether every segment has both links, which the search, reading
  // segments only, leaves as they are.
  void GatherBounds() {
    const auto& segs = list_.Segments;
    bounds_.resize(segs.size());
    groups_.resize(segs.size());
    marked_ = degenerate_ = false;
    linked_ = true;
    for (size_t i = 0; i < segs.size(); ++i) {
      const TQSegment& s = *segs[i];
      bounds_[i] = s.Bounds;
      groups_[i] = s.Group;
      marked_ = marked_ || s.StartJunction >= 0 || s.EndJunction >= 0;
      degenerate_ = degenerate_ || s.Degenerate;
      linked_ = linked_ && s.Next && s.Prev;
    }
  }

  // The bounds of the contours, by contour index, taken while the contours
  // still list their segments; none when a segment lies outside them. The
  // rings are cut into runs as well (see runs_) while the list holds them
  // one after another, each in ring order, with their bounds in order.
  void NoteRingBounds() {
    if (!contourMode_) return;
    const auto& contours = list_.Contours;
    const auto& segs = list_.Segments;
    ringBounds_.assign(contours.size(), {});
    ClearRuns();
    bool inRuns = true;
    size_t listed = 0;
    // A segment outside the contour its Group names stops the walk.
    bool stray = false;
    size_t c = 0;
    ForEachContourFetchedAhead(contours, [&](const TCurveContour& contour) {
      if (stray) return;
      const std::vector<TQSegment*>& ring = contour.Segments;
      // In locals, which the runs' lists cannot alias.
      const size_t first = listed;
      const auto group = static_cast<int32_t>(c);
      bool ordered = inRuns;
      TRect2D bounds{}, run{};
      for (size_t k = 0; k < ring.size(); ++k) {
        // A segment at its own place in the list is read from the arrays.
        const size_t place = first + k;
        const bool inOrder = place < segs.size() && segs[place].get() == ring[k];
        stray = (inOrder ? groups_[place] : ring[k]->Group) != group;
        if (stray) return;
        const TRect2D r = inOrder ? bounds_[place] : ring[k]->Bounds;
        // Bounds in runs hold no NaN.
        ordered = ordered && inOrder && SidesInOrder(r);
        bounds = k == 0 ? r : ordered ? UnionOfSound(bounds, r) : UnionOf(bounds, r);
        if (!ordered) continue;
        if (k % kRunLength != 0) {
          run = UnionOfSound(run, r);
          continue;
        }
        if (k > 0) {
          runs_.Bounds.push_back(run);
          runs_.OnePerRing = false;
        }
        run = r;
        runs_.Rings.push_back(group);
        runs_.Starts.push_back(static_cast<int32_t>(place));
      }
      inRuns = ordered;
      ringBounds_[c] = bounds;
      if (inRuns && !ring.empty()) runs_.Bounds.push_back(run);
      listed += ring.size();
      ++c;
    });
    if (stray || listed != segs.size()) return ClearRingBounds();
    if (!inRuns) return ClearRuns();
    runs_.Starts.push_back(static_cast<int32_t>(listed));
  }

  void ClearRuns() { runs_ = {}; }

  void ClearRingBounds() {
    ringBounds_.clear();
    ClearRuns();
  }

  // The places in the search order of the segments worth pairing, in that
  // order. Between contours only the segments of contours whose bounds come
  // within 128 of another contour's (Cells null) or of one of Cells can
  // meet anything: in text most glyphs stand apart, and leaving their
  // segments out of the search spares most of its work. Every place
  // otherwise. With NearCrossingsOnly, the places the search paired with no
  // crossed segment are left out (see OnlyNearCrossings).
  std::vector<int32_t> PlacesWorthPairing(const std::vector<TRect2D>* cells, bool nearCrossingsOnly = false) const {
    const size_t count = bounds_.size();
    const auto kept = [&](size_t k) { return !nearCrossingsOnly || reach_[k] != kReachFar; };
    std::vector<int32_t> places;
    places.reserve(count);
    if (ringBounds_.empty()) {
      for (size_t k = 0; k < count; ++k)
        if (kept(k)) places.push_back(static_cast<int32_t>(k));
      return places;
    }
    std::vector<TRect2D> boxes = ringBounds_;
    if (cells) boxes.insert(boxes.end(), cells->begin(), cells->end());
    const std::vector<char> near = NearOthers(boxes, kNearDist, cells ? static_cast<int32_t>(ringBounds_.size()) : 0);
    for (size_t k = 0; k < count; ++k)
      if (near[static_cast<size_t>(groups_[ListPlace(k)])] && kept(k)) places.push_back(static_cast<int32_t>(k));
    return places;
  }

  // PlacesWorthPairing(nullptr) and the pairs CandidatePairs gives between
  // them, through the runs: the runs' bounds are paired, and only segments
  // of two runs that come near each other are tested.
  std::vector<int32_t> PlacesInRuns(TIndexPairs& candidates) const {
    TIndexPairs ringPairs;
    const std::vector<char> near = NearOthers(ringBounds_, kNearDist, 0, &ringPairs);
    // By place in the list: the place in the search order; by place in the
    // search order: the place among those worth pairing.
    const size_t count = bounds_.size();
    std::vector<int32_t> sortedTo, placeOf(count, -1);
    if (!order_.empty()) {
      sortedTo.resize(count);
      for (size_t k = 0; k < count; ++k) sortedTo[order_[k]] = static_cast<int32_t>(k);
    }
    const auto searchPlace = [&](int32_t i) {
      return static_cast<size_t>(order_.empty() ? i : sortedTo[static_cast<size_t>(i)]);
    };
    std::vector<TRect2D> runBounds;
    std::vector<int32_t> runRings, nearRuns;
    constexpr int32_t kWorth = -2;
    // Where every ring is one run: by ring, its run among the near ones.
    std::vector<int32_t> runOfRing(runs_.OnePerRing ? ringBounds_.size() : 0, -1);
    for (size_t run = 0; run < runs_.Rings.size(); ++run) {
      if (!near[static_cast<size_t>(runs_.Rings[run])]) continue;
      for (int32_t i = runs_.Starts[run]; i < runs_.Starts[run + 1]; ++i) placeOf[searchPlace(i)] = kWorth;
      if (runs_.OnePerRing) runOfRing[static_cast<size_t>(runs_.Rings[run])] = static_cast<int32_t>(runBounds.size());
      runBounds.push_back(runs_.Bounds[run]);
      runRings.push_back(runs_.Rings[run]);
      nearRuns.push_back(static_cast<int32_t>(run));
    }
    // A ring of one run has the run's bounds: the pairs of the near rings
    // among the rings' pairs are those of their runs, in the same order.
    TIndexPairs runPairs;
    if (runs_.OnePerRing) {
      for (const auto& [i, j] : ringPairs) {
        const int32_t a = runOfRing[static_cast<size_t>(i)], b = runOfRing[static_cast<size_t>(j)];
        if (a >= 0 && b >= 0) runPairs.emplace_back(a, b);
      }
    } else {
      runPairs = CandidatePairs(runBounds, kNearDist, 0, &runRings);
    }
    std::vector<int32_t> places;
    places.reserve(count);
    for (size_t k = 0; k < count; ++k) {
      if (placeOf[k] != kWorth) continue;
      placeOf[k] = static_cast<int32_t>(places.size());
      places.push_back(static_cast<int32_t>(k));
    }
    // The segments of a run: their places and boxes grown for pairing. A
    // segment's box lies inside its run's, so that only the segments whose
    // boxes meet the other run's box can pair with any of its segments.
    const double reach = PairReach(kNearDist);
    std::vector<std::pair<int32_t, TPairBox>> first, second;
    const auto gather = [&](int32_t nearRun, const TPairBox* other,
                            std::vector<std::pair<int32_t, TPairBox>>& members) {
      const auto run = static_cast<size_t>(nearRuns[static_cast<size_t>(nearRun)]);
      members.clear();
      for (int32_t i = runs_.Starts[run]; i < runs_.Starts[run + 1]; ++i) {
        const TPairBox box = PairBox(bounds_[static_cast<size_t>(i)], reach);
        if (!other || BoxesMeet(box, *other)) members.emplace_back(placeOf[searchPlace(i)], box);
      }
    };
    candidates.clear();
    int32_t gathered = -1;
    // The run pairs come grouped by their first run.
    for (const auto& [a, b] : runPairs) {
      if (a != gathered) gather(gathered = a, nullptr, first);
      const TPairBox boxA = PairBox(runBounds[static_cast<size_t>(a)], reach);
      const TPairBox boxB = PairBox(runBounds[static_cast<size_t>(b)], reach);
      gather(b, &boxA, second);
      if (second.empty()) continue;
      for (const auto& [p, r] : first)
        if (BoxesMeet(r, boxB))
          for (const auto& [q, t] : second)
            if (BoxesMeet(r, t)) candidates.emplace_back(p, q);
    }
    // Each pair the earlier in the search order first, and the pairs in
    // that order.
    struct TKeyedPair {
      uint64_t First, Second;
      std::pair<int32_t, int32_t> Pair;
    };
    std::vector<TKeyedPair> keyed;
    keyed.reserve(candidates.size());
    for (auto [p, q] : candidates) {
      uint64_t a = SearchRank(places[static_cast<size_t>(p)]), b = SearchRank(places[static_cast<size_t>(q)]);
      if (b < a) {
        std::swap(a, b);
        std::swap(p, q);
      }
      keyed.push_back({a, b, {p, q}});
    }
    std::sort(keyed.begin(), keyed.end(), [](const TKeyedPair& x, const TKeyedPair& y) {
      return x.First != y.First ? x.First < y.First : x.Second < y.Second;
    });
    for (size_t k = 0; k < keyed.size(); ++k) candidates[k] = keyed[k].Pair;
    return places;
  }

  // The list place of search place K: the list's own place when the list
  // was not sorted (see FindIntersections).
  size_t ListPlace(size_t k) const { return order_.empty() ? k : order_[k]; }

  // The key of the search order of list place I: its left edge, then its
  // place.
  uint64_t SearchKey(size_t i) const { return uint64_t{OrderKey(bounds_[i].Left)} << 32 | i; }

  // A number that orders search place K among the others as the search
  // order does.
  uint64_t SearchRank(int32_t k) const {
    return order_.empty() ? SearchKey(static_cast<size_t>(k)) : static_cast<uint64_t>(k);
  }

  // Puts Places, search places in list order, in the search order.
  void ToSearchOrder(std::vector<int32_t>& places) const {
    if (!order_.empty()) return;
    std::vector<uint64_t> keys;
    keys.reserve(places.size());
    for (const int32_t k : places) keys.push_back(SearchKey(static_cast<size_t>(k)));
    std::sort(keys.begin(), keys.end());
    for (size_t k = 0; k < keys.size(); ++k) places[k] = static_cast<int32_t>(static_cast<uint32_t>(keys[k]));
  }

  // Search place K (see ListPlace): its segment and the bounds the segment
  // had when the search began.
  TQSegment* SegAt(int32_t k) const { return list_.Segments[ListPlace(static_cast<size_t>(k))].get(); }
  const TRect2D& BoundsAt(int32_t k) const { return bounds_[ListPlace(static_cast<size_t>(k))]; }

  // The search goes by the left edges of the segments' bounds, as
  // GatherBounds read them. A normalisation takes its list into that
  // order, as its span table reads it so; a weld keeps its
  // list's order, which is the order of the segments in memory, so that
  // the passes after the search do not leap over memory for every
  // segment. Every pair whose bounds come within 128 of each other is
  // tested, the one further left first.
  void FindIntersections() {
    auto& segs = list_.Segments;
    const bool inRuns = !runs_.Rings.empty();
    // Between the runs of long rings the pairs are put in the search order
    // by their keys, and no step after asks every segment's place in it:
    // the list is not sorted, and the search places are the list's. A
    // segment marked at a junction before the search would need its place
    // (see RankUncutJunctionSegments). Between short rings (letters) the
    // list is sorted still: there the keys and numbers cost more than the
    // sort (a weld of 10,000 glyph outlines runs 1 M instructions fewer).
    if (inRuns && !marked_ && bounds_.size() >= kLongRing * list_.Contours.size())
      order_.clear();
    else
      order_ = LeftEdgeOrder(bounds_);
    if (!contourMode_) {
      std::vector<TQSegmentPtr> sorted;
      std::vector<TRect2D> sortedBounds;
      sorted.reserve(segs.size());
      sortedBounds.reserve(segs.size());
      for (const uint32_t i : order_) {
        sorted.push_back(std::move(segs[i]));
        sortedBounds.push_back(bounds_[i]);
      }
      segs = std::move(sorted);
      bounds_ = std::move(sortedBounds);
      std::iota(order_.begin(), order_.end(), 0u);
      if (NoPairWorthTesting()) {
        ZN_ASSERT(linked_);
        return;
      }
    }
    TIndexPairs candidates;
    const std::vector<int32_t> places = inRuns ? PlacesInRuns(candidates) : PlacesWorthPairing(nullptr);
    if (!inRuns) {
      std::vector<TRect2D> bounds;
      bounds.reserve(places.size());
      for (const int32_t k : places) bounds.push_back(BoundsAt(k));
      // Between contours, pieces of one contour are never tested.
      std::vector<int32_t> groups;
      if (contourMode_) {
        groups.reserve(places.size());
        for (const int32_t k : places) groups.push_back(groups_[ListPlace(static_cast<size_t>(k))]);
      }
      candidates = CandidatePairs(bounds, kNearDist, 0, contourMode_ ? &groups : nullptr);
    }
    std::vector<char> crossed(places.size(), 0);
    TIntersectionList found;
    for (const auto& [i, j] : candidates) {
      TQSegment* a = SegAt(places[static_cast<size_t>(i)]);
      TQSegment* b = SegAt(places[static_cast<size_t>(j)]);
      if (!WorthTesting(a, b)) continue;
      a->Intersect(*b, found);
      if (found.empty()) continue;
      records_.insert(records_.end(), found.begin(), found.end());
      // Each record names A and B, one way round or the other.
      const uint64_t serialA = a->Serial(), serialB = b->Serial();
      for (const TIntersectionPt& r : found)
        serials_.push_back(r.SegA == a ? TSerials{serialA, serialB} : TSerials{serialB, serialA});
      crossed[static_cast<size_t>(i)] = crossed[static_cast<size_t>(j)] = 1;
    }
    NoteReach(places, candidates, crossed);
    ZN_ASSERT(linked_);
  }

  // True when no two segments of the list, sorted by left edge, are worth
  // testing: a sweep along X meets every pair whose bounds come as near as
  // the pairing below would pair them, and stops at the first worth testing
  // (which the pairing then tests), at bounds out of order, or where the
  // boxes stand in columns and the sweep meets too many. A ring that never
  // comes near itself, such as a letter's outline or a flattened circle,
  // needs nothing more, and no pair's test has run.
  bool NoPairWorthTesting() const {
    constexpr double kReach = 2 * (static_cast<double>(kNearDist) + 1);
    constexpr size_t kVisitsPerSegment = 4, kVisitSlack = 1024;
    const auto& segs = list_.Segments;
    size_t visits = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
      const TQSegment* a = segs[i].get();
      const TRect2D& r = a->Bounds;
      if (!(r.Left <= r.Right) || !(r.Top <= r.Bottom) || (i > 0 && !(segs[i - 1]->Bounds.Left <= r.Left)))
        return false;
      const double reach = r.Right + kReach, above = r.Top - kReach, below = r.Bottom + kReach;
      for (size_t j = i + 1; j < segs.size() && segs[j]->Bounds.Left <= reach; ++j) {
        if (++visits > kVisitsPerSegment * (i + 1) + kVisitSlack) return false;
        const TQSegment* b = segs[j].get();
        // Bounds this far apart across X are not near (neighbours are
        // tested for folding back whatever their bounds).
        if (b != a->Prev && b != a->Next && (b->Bounds.Bottom < above || b->Bounds.Top > below)) continue;
        if (WorthTesting(a, b)) return false;
      }
    }
    return true;
  }

  // A segment passing near a crossing comes within the pairing margin of
  // both crossed segments' bounds, and of at least one of them it is a
  // candidate partner (between contours it differs in contour from one of
  // the two). See reach_.
  void NoteReach(const std::vector<int32_t>& places, const TIndexPairs& candidates, const std::vector<char>& crossed) {
    reach_.assign(bounds_.size(), kReachUnsearched);
    for (const int32_t k : places) reach_[static_cast<size_t>(k)] = kReachFar;
    for (const auto& [i, j] : candidates) {
      if (crossed[static_cast<size_t>(j)]) reach_[static_cast<size_t>(places[static_cast<size_t>(i)])] = kReachNear;
      if (crossed[static_cast<size_t>(i)]) reach_[static_cast<size_t>(places[static_cast<size_t>(j)])] = kReachNear;
    }
  }

  // Only segments that were never paired or are partners of a crossed
  // segment can pass near a crossing. That holds while every crossing
  // point lies within kNearDist of both its segments' bounds (a crossing
  // of ends that come near is placed on one of them): a segment within
  // kNearDist of the point then lies within twice that of both bounds,
  // inside the pairing's reach (CandidatePairs grows each box by a little
  // more than kNearDist). Otherwise every place is kept.
  bool OnlyNearCrossings() const {
    return std::all_of(records_.begin(), records_.end(), [](const TIntersectionPt& r) {
      return PtInRect2D(r.Point, r.SegA->Bounds, kNearDist) && PtInRect2D(r.Point, r.SegB->Bounds, kNearDist);
    });
  }

  // A segment passing within 128 of another crossing joins it: it gets a
  // crossing with each of the two pieces there, so that all three meet at
  // one junction. Crossings in one junction cell all snap into one
  // junction, so a passing segment joins the first crossing of each cell
  // it passes only; more would just cut it into pieces that all end there,
  // and a dense tangle of crossings would make their number grow with its
  // square.
  void AddTJunctions() {
    if (records_.empty()) return;
    // Whether every parameter is a number (see the end).
    bool numbers = true;
    for (TIntersectionPt& r : records_) {
      r.GetPoint();
      numbers = numbers && !std::isnan(r.ParamA) && !std::isnan(r.ParamB);
    }
    // The crossings by cell, each cell's in X order (ties in the order
    // found); the records themselves stay where they are, as the crossing
    // points are sorted afresh by their segments.
    struct TCellEntry {
      std::pair<uint32_t, uint32_t> Cell;
      float X;
      size_t Record;
    };
    std::vector<TCellEntry> byCell;
    byCell.reserve(records_.size());
    for (size_t k = 0; k < records_.size(); ++k)
      byCell.push_back({JunctionCell(records_[k].Point), records_[k].Point.X, k});
    std::stable_sort(byCell.begin(), byCell.end(), [](const TCellEntry& a, const TCellEntry& b) {
      if (a.Cell != b.Cell) return a.Cell < b.Cell;
      return a.X < b.X;
    });
    std::vector<size_t> cellStart;
    for (size_t k = 0; k < byCell.size(); ++k)
      if (k == 0 || byCell[k].Cell != byCell[k - 1].Cell) cellStart.push_back(k);
    cellStart.push_back(byCell.size());

    // Segments and cells of crossings near each other, segments in the
    // search order.
    std::vector<TRect2D> cells;
    cells.reserve(cellStart.size());
    for (size_t c = 0; c + 1 < cellStart.size(); ++c) {
      const TPoint2D& first = records_[byCell[cellStart[c]].Record].Point;
      TRect2D box{first.X, first.Y, first.X, first.Y};
      for (size_t k = cellStart[c] + 1; k < cellStart[c + 1]; ++k)
        box = RectIncludePt(box, records_[byCell[k].Record].Point);
      cells.push_back(box);
    }
    std::vector<int32_t> picked = PlacesWorthPairing(&cells, OnlyNearCrossings());
    ToSearchOrder(picked);
    std::vector<TRect2D> places;
    places.reserve(picked.size() + cells.size());
    for (const int32_t k : picked) places.push_back(BoundsAt(k));
    places.insert(places.end(), cells.begin(), cells.end());
    const auto segCount = static_cast<int32_t>(picked.size());
    const TIndexPairs near = CandidatePairs(places, kNearDist, segCount);
    // A pair adds two records at most: with room for them made at once, the
    // records found stay where they are as the new ones follow them.
    const size_t foundCount = records_.size();
    records_.reserve(foundCount + 2 * near.size());
    serials_.reserve(records_.capacity());
    // A passing segment at a crossing's end often crosses the segments there
    // already, and two segments passing each other's crossings at a joint
    // name each other: the record it adds may repeat one of its cell, found
    // or added before. By added record: whether it does, and the record
    // added before it in its cell; by cell, the last added.
    std::vector<char> repeats;
    std::vector<int32_t> addedBefore, lastAdded(cells.size(), -1);
    const auto metInCell = [&](size_t cell, const TIntersectionPt& added) {
      for (size_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k)
        if (SameRecord(records_[byCell[k].Record], added)) return true;
      for (int32_t a = lastAdded[cell]; a >= 0; a = addedBefore[static_cast<size_t>(a)])
        if (SameRecord(records_[foundCount + static_cast<size_t>(a)], added)) return true;
      return false;
    };
    for (const auto& [i, j] : near) {
      TQSegment* s = SegAt(picked[static_cast<size_t>(i)]);
      const auto cell = static_cast<size_t>(j - segCount);
      for (size_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
        const size_t found = byCell[k].Record;
        const TIntersectionPt& r = records_[found];
        if (r.SegA == s || r.SegB == s) continue;
        if (!PtInRect2D(r.Point, s->Bounds, kNearDist) || !s->NearSegment(r.Point, kNearDist)) continue;
        const float t = s->NearestParam(r.Point, kNearDistSqr);
        if (t < 0) continue;
        const uint64_t serial = s->Serial();
        const TSerials crossed = serials_[found];
        for (const auto& [other, param, otherSerial] :
             {std::tuple{r.SegA, r.ParamA, crossed.A}, std::tuple{r.SegB, r.ParamB, crossed.B}}) {
          // The earlier made segment first.
          if (otherSerial < serial) {
            records_.emplace_back(other, s, param, t);
            serials_.push_back({otherSerial, serial});
          } else {
            records_.emplace_back(s, other, t, param);
            serials_.push_back({serial, otherSerial});
          }
          repeats.push_back(metInCell(cell, records_.back()));
          addedBefore.push_back(lastAdded[cell]);
          lastAdded[cell] = static_cast<int32_t>(records_.size() - 1 - foundCount);
        }
        numbers = numbers && !std::isnan(t);
        break;
      }
    }
    // A record alike in segments and parameters to one before it never
    // makes a crossing point (MakeCrossingPoints keeps the first of records
    // that come close), nor moves the order of the others, as long as no
    // parameter is NaN: a NaN leaves the records without a strict order,
    // and their sort then depends on every record there. The repeated ones
    // are dropped, not carried through the sorts.
    if (!numbers) return;
    size_t kept = foundCount;
    for (size_t k = foundCount; k < records_.size(); ++k) {
      if (repeats[k - foundCount]) continue;
      records_[kept] = records_[k];
      serials_[kept++] = serials_[k];
    }
    records_.resize(kept);
    serials_.resize(kept);
  }

  // Records of the same crossing: the same two segments, either way round,
  // at the same parameters.
  static bool SameRecord(const TIntersectionPt& a, const TIntersectionPt& b) {
    return (a.SegA == b.SegA && a.SegB == b.SegB && a.ParamA == b.ParamA && a.ParamB == b.ParamB) ||
           (a.SegA == b.SegB && a.SegB == b.SegA && a.ParamA == b.ParamB && a.ParamB == b.ParamA);
  }

  // Two crossing points per distinct crossing record, in segment and
  // parameter order. The records are read in that order where they stand,
  // not moved into it; each record's segments are put in order and its key
  // taken in one pass, while its segments are at hand.
  void MakeCrossingPoints() {
    std::vector<std::pair<TRecordKey, uint32_t>> keyed;
    keyed.reserve(records_.size());
    bool numbers = true;
    for (size_t i = 0; i < records_.size(); ++i) {
      TIntersectionPt& r = records_[i];
      TSerials serials = serials_[i];
      // The earlier made segment first.
      if (serials.B < serials.A) {
        r.MakeFirst(r.SegB);
        std::swap(serials.A, serials.B);
      }
      numbers = numbers && !std::isnan(r.ParamA) && !std::isnan(r.ParamB);
      keyed.emplace_back(TRecordKey{serials.A, serials.B, r.ParamA, r.ParamB}, static_cast<uint32_t>(i));
    }
    SortKeyedStably(
        keyed,
        [](const TRecordKey& a, const TRecordKey& b) {
          if (a.SerialA != b.SerialA) return a.SerialA < b.SerialA;
          if (a.SerialB != b.SerialB) return a.SerialB < b.SerialB;
          if (a.ParamA != b.ParamA) return a.ParamA < b.ParamA;
          return a.ParamB < b.ParamB;
        },
        numbers);
    crossings_.reserve(2 * records_.size());
    // The points by their segments' serials and parameters, the serials
    // taken from the records' keys rather than read from the segments
    // again.
    std::vector<std::pair<std::pair<uint64_t, float>, uint32_t>> pointKeys;
    pointKeys.reserve(2 * records_.size());
    int32_t index = 0;
    const TIntersectionPt* kept = nullptr;
    for (const auto& [key, place] : keyed) {
      TIntersectionPt& r = records_[place];
      if (kept && kept->SegA == r.SegA && kept->SegB == r.SegB && std::fabs(kept->ParamA - r.ParamA) <= kSameParam &&
          std::fabs(kept->ParamB - r.ParamB) <= kSameParam)
        continue;
      const TPoint2D p = r.GetPoint();
      pointKeys.push_back({{key.SerialA, r.ParamA}, static_cast<uint32_t>(crossings_.size())});
      crossings_.push_back({r.SegA, r.ParamA, index, p});
      pointKeys.push_back({{key.SerialB, r.ParamB}, static_cast<uint32_t>(crossings_.size())});
      crossings_.push_back({r.SegB, r.ParamB, index, p});
      ++index;
      kept = &r;
    }
    records_.clear();
    serials_.clear();
    SortKeyedStably(pointKeys, std::less<>(), numbers);
    TakeInKeyedOrder(crossings_, pointKeys);
  }

  // Cuts every crossed segment into pieces that end at its crossings; every
  // crossing point then names the piece (or preceding segment) ending there.
  void SplitSegments() {
    std::vector<TQSegment*> split;
    // The two sides of crossing K go to places 2K and 2K + 1 of sides_.
    sides_.assign(crossings_.size(), {});
    const auto name = [&](const TCrossingPt& c, TQSegment* piece) {
      auto k = 2 * static_cast<size_t>(c.Intersection);
      if (k < sides_.size() && sides_[k].Piece) ++k;
      ZN_ASSERT(k < sides_.size() && !sides_[k].Piece);
      sides_[k] = {piece, piece ? piece->Serial() : 0};
      return k;
    };
    // The sides of the crossings at a segment's start, which name its
    // predecessor.
    std::vector<size_t> atStart;
    // The pieces are numbered after all segments, in the order they are
    // cut, as they are cut (see below).
    auto number = static_cast<int32_t>(bounds_.size());
    const auto cutAt = [&](TQSegment* s, const TPoint2D& p, float t) {
      TQSegment* before = s->LastPiece();
      TQSegment* piece = s->SplitOff(p, t);
      if (piece != before && piece == s->LastPiece()) {
        piece->Index = number++;
        changed_.push_back(piece);
      }
      return piece;
    };
    for (size_t i = 0; i < crossings_.size();) {
      TQSegment* s = crossings_[i].Segment;
      size_t end = i;
      while (end < crossings_.size() && crossings_[end].Segment == s) ++end;
      float last = -1;
      TQSegment* piece = nullptr;
      for (size_t k = i; k < end; ++k) {
        const TCrossingPt& c = crossings_[k];
        if (c.Param == last) {
          const size_t side = name(c, piece);
          if (last == 0) atStart.push_back(side);
        } else if (c.Param > 0) {
          piece = cutAt(s, c.Point, c.Param);
          name(c, piece);
          last = c.Param;
        } else {
          piece = s->Prev;
          atStart.push_back(name(c, piece));
          last = 0;
        }
      }
      if (last > 0 && last < 1) cutAt(s, s->EndPt, 1);
      if (s->FirstPiece()) split.push_back(s);
      i = end;
    }
    crossings_.clear();
    // A crossing at a segment's start named its predecessor, which may have
    // been split since; the others name pieces, which are never split.
    for (const size_t side : atStart)
      if (TQSegment* last = sides_[side].Piece->LastPiece()) sides_[side] = {last, last->Serial()};
    // The pieces of a cut segment go in between the last piece of its
    // predecessor and the first of its successor. Rings link both ways, so
    // only the links at cut segments change, and each piece has both links
    // when its neighbours had: a walk over every segment, which lies spread
    // over memory in left-edge order, would change nothing more.
    for (TQSegment* s : split) {
      TQSegment* before = s->Prev->LastPiece() ? s->Prev->LastPiece() : s->Prev;
      TQSegment* after = s->Next->FirstPiece() ? s->Next->FirstPiece() : s->Next;
      LinkPair(before, s->FirstPiece());
      LinkPair(s->LastPiece(), after);
    }
    // Every segment is numbered (Index) by its place in the search order,
    // the pieces after all of them in the order they were cut, while they
    // were at hand: the clean-up of opposite edges takes ties in that
    // order. Unsorted, each is numbered by its place in the list until
    // RankUncutJunctionSegments.
    const size_t searched = bounds_.size();
    std::vector<uint32_t> place(searched);
    if (order_.empty())
      std::iota(place.begin(), place.end(), 0u);
    else
      for (size_t k = 0; k < searched; ++k) place[order_[k]] = static_cast<uint32_t>(k);
    if (split.empty()) {
      for (size_t i = 0; i < list_.Segments.size(); ++i) list_.Segments[i]->Index = static_cast<int32_t>(place[i]);
      return;
    }
    // The cut segments are told apart by their addresses alone, without
    // reading every segment once more.
    const TSegmentSet cut(split);
    std::vector<TQSegmentPtr> kept;
    kept.reserve(list_.Segments.size() + split.size());
    for (size_t i = 0; i < list_.Segments.size(); ++i) {
      TQSegmentPtr& seg = list_.Segments[i];
      if (cut.Contains(seg.get())) continue;
      seg->Index = static_cast<int32_t>(place[i]);
      kept.push_back(std::move(seg));
    }
    // The pieces keep their parent's Tag: the untangling of an offset must
    // still know its bridges (-1) when it classifies the loops.
    for (TQSegment* s : split) s->TakePieces(kept);
    list_.Segments = std::move(kept);  // frees the split segments
  }

  // Unsorted, the segments that were not cut are numbered by their places
  // in the list. The clean-up of opposite edges reads the numbers of those
  // between two junctions only, and only to order them: those are numbered
  // by their places in the search order among themselves, before the
  // pieces. No segment came to the search marked at a junction, so all of
  // them lie at the pairs: linking marked the pieces and their successors
  // there alone.
  void RankUncutJunctionSegments(const TCrossingPairList& pairs) const {
    const auto searched = static_cast<int32_t>(bounds_.size());
    std::vector<std::pair<uint64_t, TQSegment*>> uncut;
    for (const TCrossingPair& pair : pairs) {
      if (!pair.SegA) continue;
      for (TQSegment* s : {pair.SegA, pair.SegB, pair.SegA->Next, pair.SegB->Next})
        if (s->Index < searched && s->StartJunction >= 0 && s->EndJunction >= 0)
          uncut.emplace_back(SearchKey(static_cast<size_t>(s->Index)), s);
    }
    std::sort(uncut.begin(), uncut.end());
    uncut.erase(std::unique(uncut.begin(), uncut.end()), uncut.end());
    for (size_t k = 0; k < uncut.size(); ++k) uncut[k].second->Index = static_cast<int32_t>(k);
  }

  // The pairs of the sides of each crossing, the earlier made first, in the
  // order of their serials, which sides_ holds beside them: no piece is read.
  void MakeCrossingPairs(TCrossingPairList& pairs) {
    pairs.reserve(sides_.size() / 2);
    std::vector<std::pair<std::pair<uint64_t, uint64_t>, uint32_t>> keyed;
    keyed.reserve(sides_.size() / 2);
    for (size_t i = 0; i < sides_.size(); i += 2) {
      TSide a = sides_[i], b = sides_[i + 1];
      ZN_ASSERT(a.Piece && b.Piece);
      if (b.Serial < a.Serial) std::swap(a, b);
      keyed.push_back({{a.Serial, b.Serial}, static_cast<uint32_t>(pairs.size())});
      pairs.push_back({a.Piece, b.Piece, -1});
    }
    sides_.clear();
    SortKeyedStably(keyed, std::less<>(), true);
    TakeInKeyedOrder(pairs, keyed);
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const TCrossingPair& a, const TCrossingPair& b) {
                              return a.SegA == b.SegA && a.SegB == b.SegB;
                            }),
                pairs.end());
  }

  void MakeJunctionPoints(const TCrossingPairList& pairs, TJunctionPtList& pts) {
    pts.reserve(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
      const TPoint2D& p = pairs[k].SegA->EndPt;
      pts.push_back({GridCoord(p.X), GridCoord(p.Y), static_cast<int32_t>(k), 0});
    }
    std::vector<TJunctionPt*> view;
    view.reserve(pts.size());
    for (TJunctionPt& p : pts) view.push_back(&p);
    TJunctionPtSnapper(&view, kJunctionCellShift).Snap();
    JoinGroupsSharingPieces(pairs, pts);
    // Unmarked before the search, the segments stay so until the linking.
    if (marked_) ZN_ASSERT_MSG(list_.SegsAtJunctions(pts), segsMsg_);
  }

  // A pair's junction point is where its first piece ends. Its second piece
  // may end a snapping cell or more away (a T-junction names the nearest
  // point of the passing segment), where pairs of another group may name
  // that piece too. A piece end can lie on one junction only, so the groups
  // that share a piece become one, at the mean of their points; the ids
  // stay dense and keep their order.
  static void JoinGroupsSharingPieces(const TCrossingPairList& pairs, TJunctionPtList& pts) {
    int32_t groupCount = 0;
    for (const TJunctionPt& p : pts) groupCount = std::max(groupCount, p.Group + 1);
    TJunctionSets sets(groupCount);
    // Every piece joins the groups that name it to the first group met
    // naming it, looked up by address; the sets come out the same in any
    // order of joining.
    TPieceGroups first(2 * pts.size());
    bool joined = false;
    for (const TJunctionPt& p : pts) {
      const TCrossingPair& pair = pairs[static_cast<size_t>(p.Index)];
      for (const TQSegment* piece : {pair.SegA, pair.SegB}) {
        const int32_t named = first.Name(piece, p.Group);
        if (named != p.Group && sets.Join(named, p.Group)) joined = true;
      }
    }
    if (!joined) return;

    const auto slot = [&sets](const TJunctionPt& p) { return static_cast<size_t>(sets.Find(p.Group)); };
    std::vector<int64_t> sumX(static_cast<size_t>(groupCount)), sumY(sumX.size());
    std::vector<int32_t> count(sumX.size()), id(sumX.size(), -1);
    for (const TJunctionPt& p : pts) {
      sumX[slot(p)] += p.X;
      sumY[slot(p)] += p.Y;
      ++count[slot(p)];
    }
    int32_t nextId = 0;
    for (size_t g = 0; g < id.size(); ++g)
      if (count[g] > 0) id[g] = nextId++;
    for (TJunctionPt& p : pts) {
      const size_t g = slot(p);
      p.X = static_cast<int32_t>(sumX[g] / count[g]);
      p.Y = static_cast<int32_t>(sumY[g] / count[g]);
      p.Group = id[g];
    }
  }

  // Moves the piece's end and its successor's start onto junction J; with
  // OnlyMissed the ends already there are left alone.
  static void MoveOnto(TQSegment* piece, TQSegment* successor, const TPoint2D& j, bool onlyMissed) {
    if (!onlyMissed || piece->EndPt != j) piece->SetEnd(j.X, j.Y, kSnapFactor);
    if (!onlyMissed || successor->StartPt != j) successor->SetStart(j.X, j.Y, kSnapFactor);
  }

  // The last solid piece before and the first after each degenerate one.
  using TSolidNeighbours = std::unordered_map<const TQSegment*, std::pair<TQSegment*, TQSegment*>>;

  // Every piece of the run of degenerate pieces through S shares S's solid
  // neighbours: one walk along the run finds them for all.
  static void AddDegenerateRun(TQSegment* s, TSolidNeighbours& solid) {
    const std::pair neighbours{TQSegment::SolidBackward(s), TQSegment::SolidForward(s)};
    for (TQSegment* x = s; x && x->Degenerate; x = x->Prev)
      if (!solid.try_emplace(x, neighbours).second) break;
    for (TQSegment* x = s->Next; x && x->Degenerate; x = x->Next)
      if (!solid.try_emplace(x, neighbours).second) break;
  }

  void LinkJunctions(TCrossingPairList& pairs, TJunctionPtList& pts) {
    changed_.reserve(changed_.size() + 8 * pts.size());
    for (const TJunctionPt& pt : pts) {
      TCrossingPair& pair = pairs[static_cast<size_t>(pt.Index)];
      pair.Junction = pt.Group;
      const TPoint2D j = PointToPoint2D({pt.X, pt.Y});
      for (TQSegment* piece : {pair.SegA, pair.SegB}) {
        MoveOnto(piece, piece->Next, j, false);
        changed_.push_back(piece);
        changed_.push_back(piece->Next);
      }
    }
    std::stable_sort(pts.begin(), pts.end(),
                     [](const TJunctionPt& a, const TJunctionPt& b) { return a.Group < b.Group; });
    ZN_ASSERT_MSG(TCurveList::JunctionPtsSorted(pts), std::string(kMsgJunctionsNotSorted));

    // Degenerate pieces vanish from the junctions: the solid neighbours
    // around each are found before any relinking changes the walks.
    // Where no segment came degenerate, only the pieces and the segments
    // moved can be.
    TSolidNeighbours solid;
    const auto noteRun = [&solid](TQSegment* s) {
      if (s->Degenerate && !solid.contains(s)) AddDegenerateRun(s, solid);
    };
    if (degenerate_)
      for (const auto& seg : list_.Segments) noteRun(seg.get());
    else
      for (TQSegment* s : changed_) noteRun(s);
    if (marked_) ZN_ASSERT(list_.SegsAtJunctions(pts));

    // Whether a degenerate piece or successor gave way to a solid one.
    bool skipped = false;
    for (size_t k = pairs.size(); k-- > 0;) {
      TCrossingPair& pair = pairs[k];
      TQSegment* pieces[2] = {pair.SegA, pair.SegB};
      TQSegment* successors[2] = {pair.SegA->Next, pair.SegB->Next};
      bool complete = true;
      for (int i = 0; i < 2; ++i) {
        if (pieces[i]->Degenerate) {
          skipped = true;
          pieces[i]->EndJunction = -1;
          pieces[i] = solid.at(pieces[i]).first;
        }
        if (successors[i]->Degenerate) {
          skipped = true;
          successors[i]->StartJunction = -1;
          successors[i] = solid.at(successors[i]).second;
        }
        complete = complete && pieces[i] && successors[i];
      }
      if (!complete) {
        pair.SegA = pair.SegB = nullptr;
        continue;
      }
      for (int i = 0; i < 2; ++i) {
        TQSegment* piece = pieces[i];
        TQSegment* successor = successors[i];
        piece->EndJunction = pair.Junction;
        successor->StartJunction = pair.Junction;
        // The skipped degenerate run becomes a ring of its own.
        if (piece->Next != successor) TQSegment::SwapNext(piece, successor->Prev);
        ZN_ASSERT(piece->Next == successor);
      }
      pair.SegA = pieces[0];
      pair.SegB = pieces[1];
    }

    for (const TJunctionPt& pt : pts) {
      const TCrossingPair& pair = pairs[static_cast<size_t>(pt.Index)];
      if (!pair.SegA) continue;
      const TPoint2D j = PointToPoint2D({pt.X, pt.Y});
      for (TQSegment* piece : {pair.SegA, pair.SegB}) {
        ZN_ASSERT(piece->EndJunction == pt.Group && piece->Next->StartJunction == pt.Group);
        MoveOnto(piece, piece->Next, j, true);
        // Without a skip no link changed, and these are the pieces and
        // successors noted above.
        if (!skipped) continue;
        changed_.push_back(piece);
        changed_.push_back(piece->Next);
      }
    }
    if (marked_)
      ZN_ASSERT(list_.SegsAtJunctions(pts));
    else
      CheckChanged(pts);
  }

  // Unmarked before the search, only the segments changed since can carry
  // junction ids, lack a link or, where none came degenerate, be
  // degenerate, and nothing after the linking moves or relinks them: one
  // pass over them checks that their ends lie on their junctions, notes
  // whether they are all linked and picks the degenerate ones.
  void CheckChanged(const TJunctionPtList& pts) {
    const TJunctionPositions at(pts);
    bool onJunctions = true, linked = true;
    for (TQSegment* s : changed_) {
      onJunctions = onJunctions && at.EndsOn(*s);
      linked = linked && s->Next && s->Prev;
      if (s->Degenerate) changedDegenerate_.push_back(s);
    }
    changedLinked_ = linked;
    ZN_ASSERT(onJunctions);
  }

  TCurveList& list_;
  const bool contourMode_;
  const std::string segsMsg_;
  const std::string linkedMsg_;
  TIntersectionList records_;
  // By record: the creation serials of its SegA and SegB, taken as it was
  // found, while its segments were at hand, so that putting the records in
  // order reads no segment.
  struct TSerials {
    uint64_t A, B;
  };
  std::vector<TSerials> serials_;
  std::vector<TCrossingPt> crossings_;
  // By crossing point, from the cutting to the pairing: the piece (or
  // predecessor) that ends there, and its creation serial, taken while it
  // was at hand.
  struct TSide {
    TQSegment* Piece = nullptr;
    uint64_t Serial = 0;
  };
  std::vector<TSide> sides_;
  // See NoteRingBounds.
  std::vector<TRect2D> ringBounds_;
  // Between rings, the segments in runs of kRunLength along the rings, by
  // their places in the list: a letter's outline makes a run or two, a
  // flattened circle's many. Only the segments of two runs that come near
  // each other are paired. Rings of kLongRing segments on average or more
  // are searched in the list's order (see FindIntersections).
  static constexpr size_t kLongRing = 64, kRunLength = 8;
  struct TRuns {
    // By run: its bounds, its ring and its first place in the list; the
    // list's end last.
    std::vector<TRect2D> Bounds;
    std::vector<int32_t> Rings;
    std::vector<int32_t> Starts;
    // No ring makes more than one run.
    bool OnePerRing = true;
  } runs_;
  // The bounds and contours of the segments by their places in the list
  // when the search began, and those places in the search order.
  std::vector<TRect2D> bounds_;
  std::vector<int32_t> groups_;
  std::vector<uint32_t> order_;
  // Some segment came to the search marked at a junction; some came
  // degenerate; every segment came with both links.
  bool marked_ = false, degenerate_ = false, linked_ = true;
  // The pieces cut and the segments whose ends moved onto junctions: where
  // no segment came degenerate, the only ones that can be. Of them, after
  // the linking: whether all have both links, and the degenerate ones.
  std::vector<TQSegment*> changed_;
  bool changedLinked_ = true;
  std::vector<TQSegment*> changedDegenerate_;
  // By place in the list, from the crossing search: whether the segment
  // was paired at all, and whether with a crossed segment.
  static constexpr char kReachUnsearched = 0, kReachFar = 1, kReachNear = 2;
  std::vector<char> reach_;
};

}  // namespace

void TCurveList::FindJunctions(TCrossingPairList& pairs, TJunctionPtList& junctionPts) {
  TJunctionFinder(*this, false).Run(pairs, junctionPts);
}

void TCurveList::FindContourJunctions(TCrossingPairList& pairs, TJunctionPtList& junctionPts) {
  TJunctionFinder(*this, true).Run(pairs, junctionPts);
}

void TCurveList::CloseGaps() {
  for (const auto& seg : Segments) CloseGapAfter(seg.get());
}

void TCurveList::CloseGapAfter(TQSegment* seg) {
  if (!seg->Next) return;
  TQSegment* a = TQSegment::SolidBackward(seg);
  TQSegment* b = TQSegment::SolidForward(seg->Next);
  if (a && b && a->EndPt != b->StartPt) {
    const TPoint2D mid{static_cast<float>((static_cast<double>(a->EndPt.X) + b->StartPt.X) / 2),
                       static_cast<float>((static_cast<double>(a->EndPt.Y) + b->StartPt.Y) / 2)};
    a->SetEnd(mid.X, mid.Y, 0);
    b->SetStart(mid.X, mid.Y, 0);
  }
  if (a && !a->IsLine &&
      PtDistSqr(a->CtrlPt, NearestPtOnSegment(a->StartPt, a->EndPt, a->CtrlPt)) < kFlatCurveDistSqr)
    a->SetLine(a->StartPt, a->EndPt, 1);
}

}  // namespace zn::weld
