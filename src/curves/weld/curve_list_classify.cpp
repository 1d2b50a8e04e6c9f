// Winding classification of weld lists: every segment learns how many other
// rings (with their sign) wind around it, so that class 0 marks the edges
// between the outside of all areas and the inside of one.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld/curve_list.h"

namespace zn::weld {
namespace {

// Contours whose bounds stay this far apart cannot affect each other.
constexpr float kOverlapMargin = 5.0f;
// One turn of a ring around a point counts this much in a class.
constexpr int32_t kTurnClass = 2;

// Duplicates (C1 the earlier contour): the smaller one, or the later of two
// the same size, counts once more inside the other when both turn the same
// way. One order for every such pair, so that among any number of copies
// one stays outermost.
TCurveContour& DuplicateInner(TCurveContour& c1, TCurveContour& c2) {
  return std::fabs(c1.GetArea()) < std::fabs(c2.GetArea()) ? c1 : c2;
}

// A hole's classes lie a turn below its level.
void LowerHoleLevel(TCurveContour& c) {
  if (c.GetArea() < 0) c.Level -= kTurnClass;
}

// Both rings enclose area turning the same way: two outlines or two holes.
bool TurnAlike(TCurveContour& c1, TCurveContour& c2) {
  const double a1 = c1.GetArea();
  const double a2 = c2.GetArea();
  return (a1 > 0 && a2 > 0) || (a1 < 0 && a2 < 0);
}

// Of two near copies that turn alike, the one whose edges lie between the
// higher windings: the inner of two outlines, the outer of two holes
// (DuplicateLevels takes the inner hole a turn deeper).
TCurveContour& DuplicateOnTop(TCurveContour& c1, TCurveContour& c2) {
  TCurveContour& inner = DuplicateInner(c1, c2);
  return c1.GetArea() > 0 ? inner : &inner == &c1 ? c2 : c1;
}

void DuplicateLevels(TCurveContour& c1, TCurveContour& c2) {
  const bool positive1 = c1.GetArea() > 0;
  const bool positive2 = c2.GetArea() > 0;
  TCurveContour& inner = DuplicateInner(c1, c2);
  if (positive1 && positive2)
    inner.Level += kTurnClass;
  else if (!positive1 && !positive2)
    inner.Level -= kTurnClass;
}

// Of a ring's segments, at most this many are tried as the match of the
// other ring's first one (rings of tiny segments could match many).
constexpr size_t kMaxDuplicateStarts = 8;

// Two coordinates of points that match as copies' points do (SamePoint
// within kSameDist), exactly.
bool WithinCopyDistance(float p, float q) { return std::fabs(static_cast<double>(p) - q) <= kSameDist; }

// Every point of a near copy lies within kSameDist of its match on each
// axis, so the bounds of two near copies, the boxes of their points, lie
// within kSameDist of each other side for side (a point that is not a
// number matches none).
bool BoundsAlike(TCurveContour& c1, TCurveContour& c2) {
  const TRect2D a = c1.GetBounds();
  const TRect2D b = c2.GetBounds();
  return WithinCopyDistance(a.Left, b.Left) && WithinCopyDistance(a.Top, b.Top) &&
         WithinCopyDistance(a.Right, b.Right) && WithinCopyDistance(a.Bottom, b.Bottom);
}

// The rings pair off segment by segment, in ring order from any start, as
// coincident segments (SameSegment): the junction finding reports no
// crossing between such near copies, though a shifted copy crosses its
// original, and a sample point on one lies next to the other's outline,
// so that the winding of either around the other's sample says nothing.
// Rings whose bounds differ more are told apart without reading a segment.
bool NearDuplicates(TCurveContour& c1, TCurveContour& c2) {
  const size_t n = c1.Segments.size();
  if (n == 0 || n != c2.Segments.size() || !BoundsAlike(c1, c2)) return false;
  size_t starts = 0;
  for (size_t k = 0; k < n && starts < kMaxDuplicateStarts; ++k) {
    if (!TQSegment::SameSegment(c1.Segments[0], c2.Segments[k])) continue;
    ++starts;
    size_t i = 1;
    while (i < n && TQSegment::SameSegment(c1.Segments[i], c2.Segments[(k + i) % n])) ++i;
    if (i == n) return true;
  }
  return false;
}

// Points this close to an outline count as lying on it: the winding
// there tells nothing.
constexpr float kOnOutlineDist = 2.0f;

// A point of Inner's outline that lies off Outer's (contours that touch or
// share edges make many that do not): its sample point, else the middle of
// one of its segments. False when none does.
bool SampleOff(TCurveContour& inner, TCurveContour& outer, TPoint2D& p) {
  p = inner.SamplePoint();
  if (!outer.NearOutline(p, kOnOutlineDist)) return true;
  for (const TQSegment* s : inner.Segments) {
    p = s->PointAt(0.5f);
    if (!outer.NearOutline(p, kOnOutlineDist)) return true;
  }
  return false;
}

// Levels of two contours that do not cross: the smaller one lies inside the
// other as often as the other winds around a point of its outline off the
// other's. Near copies of each other, and contours that lie wholly on each
// other's outline, are taken as duplicates.
void NestLevels(TCurveContour& c1, TCurveContour& c2) {
  TCurveContour& inner = std::fabs(c2.GetArea()) < std::fabs(c1.GetArea()) ? c2 : c1;
  TCurveContour& outer = &inner == &c1 ? c2 : c1;
  TPoint2D sample;
  if (NearDuplicates(c1, c2) || !SampleOff(inner, outer, sample)) {
    DuplicateLevels(c1, c2);
    return;
  }
  inner.Level += outer.Winding(sample) / 2;
}

// The middle of a piece of the run from junction segment S to the next
// junction that lies off Other's outline, as P; false when none does.
bool RunPointOff(const TQSegment* s, TCurveContour& other, TPoint2D& p) {
  do {
    p = s->PointAt(0.5f);
    if (!other.NearOutline(p, kOnOutlineDist)) return true;
    s = s->Next;
  } while (s && s->StartJunction < 0);
  return false;
}

// Whether S runs along a segment of Other that meets it at the same
// junction.
bool AlongOther(const TQSegment* s, const TCurveContour& other) {
  for (const TSortedSkipEntry& q : other.SegmentsAtJunction(s->StartJunction))
    if (!TQSegment::Differs(s, q.Segment) || !TQSegment::DiffersReversed(s, q.Segment->Prev)) return true;
  return false;
}

// A junction segment of C whose run to the next junction has a point off
// Other's outline, and that point, where Other's winding gives the run's
// class: a run overlapped by no ring first, then one that does not run
// along Other. Where two rings run as near copies, a point of one lies
// within a unit of the other's outline and may even lie across it, as the
// two can cross there closer than a junction can tell apart; the winding
// there says nothing about the run. Null when no run has such a point.
TQSegment* RunOffOther(TCurveContour& c, TCurveContour& other, TPoint2D& p) {
  for (TQSegment* s : c.JunctionSegs)
    if (s->OverlapCount == 0 && RunPointOff(s, other, p)) return s;
  for (TQSegment* s : c.JunctionSegs)
    if (s->OverlapCount != 0 && !AlongOther(s, other) && RunPointOff(s, other, p)) return s;
  return nullptr;
}

// The level of C against Other, whose crossings it has passed, as Level:
// from Other's winding at a point of a run off Other's outline; failing
// that, from a run along Other's outline, which lies half inside Other
// (a turn of a hole counts negative), where the rings part at some junction
// with a half change, as near copies whose runs the junctions cannot tell
// from each other's outline do. False when the rings part nowhere and no
// run lies off Other's outline: they are duplicates.
bool LevelAgainst(TCurveContour& c, TCurveContour& other, int32_t& level) {
  TPoint2D p;
  if (const TQSegment* s = RunOffOther(c, other, p)) {
    level = other.Winding(p) / 2 - s->Tag;
    return true;
  }
  const bool parts = std::any_of(c.JunctionSegs.begin(), c.JunctionSegs.end(),
                                 [](const TQSegment* s) { return s->WindingDelta != 0; });
  if (!parts) return false;
  for (const TQSegment* s : c.JunctionSegs) {
    if (s->OverlapCount == 0 || !AlongOther(s, other)) continue;
    level = (other.GetArea() > 0 ? kTurnClass : -kTurnClass) / 2 - s->Tag;
    return true;
  }
  return false;
}

// Where rings run almost together, the local decisions at two junctions
// can contradict each other. A ring comes back to the class it left, and
// only a run along another ring's outline lies half inside it; changes
// that do not add up to nothing, or runs off every other outline whose
// classes differ by an odd number, prove such a contradiction.
bool DeltasAgree(const TCurveContour& c) {
  int32_t sum = 0;
  int32_t parity = -1;
  for (const TQSegment* s : c.JunctionSegs) {
    sum += s->WindingDelta;
    if (s->OverlapCount != 0) continue;
    const int32_t p = s->Tag & 1;
    if (parity >= 0 && p != parity) return false;
    parity = p;
  }
  return sum == 0;
}

// Every run of C from one junction to the next takes the class that Other
// winds around a point of it off Other's outline; a run that lies wholly
// on Other's outline keeps its change from the run before it. The classes
// are whole, so C's level needs no offset. False when no run lies off
// Other's outline.
bool RunClassesFromWinding(TCurveContour& c, TCurveContour& other) {
  const size_t n = c.JunctionSegs.size();
  std::vector<int32_t> value(n);
  std::vector<char> known(n, 0);
  size_t firstKnown = n;
  for (size_t k = 0; k < n; ++k) {
    TPoint2D p;
    if (!RunPointOff(c.JunctionSegs[k], other, p)) continue;
    value[k] = other.Winding(p) / 2;
    known[k] = 1;
    if (firstKnown == n) firstKnown = k;
  }
  if (firstKnown == n) return false;
  for (size_t step = 1; step < n; ++step) {
    const size_t k = (firstKnown + step) % n;
    const size_t before = (k + n - 1) % n;
    if (!known[k]) value[k] = value[before] + c.JunctionSegs[k]->Tag - c.JunctionSegs[before]->Tag;
  }
  for (size_t k = 0; k < n; ++k) {
    TQSegment* s = c.JunctionSegs[k];
    s->WindingClass += value[k] - s->Tag;
    s->Tag = value[k];
  }
  return true;
}

// Cells of the grid on which near copies of a segment are looked up: the
// middles of two segments whose ends lie within 10 of each other (on each
// axis) lie within 10 of each other too, so a copy's middle lies in one of
// the cells that the square of kCopyReach around a segment's middle meets:
// at most two per axis, as the square is narrower than a cell.
constexpr double kCopyCell = 32.0;
constexpr double kCopyReach = 12.0;

// On one axis, the cell of a segment's middle (a copy running the other way
// has the same middle) and the step to the neighbouring cell that the reach
// around the middle meets as well: -1 below, +1 above, 0 for none.
struct TCopyCell {
  int32_t Own;
  int32_t Step;
};

inline TCopyCell CopyCell(float start, float end) {
  // Exact in double precision: the sum of two floats, halved and divided by
  // a power of two, and its distance from the cell's start.
  const double cell = (static_cast<double>(start) + end) * (0.5 / kCopyCell);
  // The floor by truncation wherever the cell fits an index, which is
  // everywhere in the work square.
  double floor;
  if (std::fabs(cell) < 2147483647.0) {
    const auto truncated = static_cast<double>(static_cast<int32_t>(cell));
    floor = truncated > cell ? truncated - 1 : truncated;
  } else {
    floor = std::floor(cell);
  }
  const double within = cell - floor;
  constexpr double kReach = kCopyReach / kCopyCell;
  return {static_cast<int32_t>(floor), within < kReach ? -1 : within >= 1 - kReach ? 1 : 0};
}

uint64_t CellHash(const std::pair<int32_t, int32_t>& cell) {
  uint64_t hash = (static_cast<uint64_t>(static_cast<uint32_t>(cell.first)) << 32) | static_cast<uint32_t>(cell.second);
  hash *= 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

// Two marks per hashed cell, the middle of a segment lying in it
// (occupied) and the middles of two (shared), as Bloom filters of two bits
// in one word: a clear bit tells for certain that a cell was never marked,
// and a cell that was not is taken for one that was about once in fifty.
// The two words of a cell lie side by side, and the table is small enough
// to stay in the cache while the segments do not. The hash of a cell is
// linear in its place, so that a neighbour's is one addition away.
class TCellMarks {
 public:
  static constexpr uint64_t kStepX = 0x9E3779B97F4A7C15ull, kStepY = 0xC2B2AE3D27D4EB4Full;
  static uint64_t Hash(int32_t x, int32_t y) {
    return static_cast<uint64_t>(int64_t{x}) * kStepX + static_cast<uint64_t>(int64_t{y}) * kStepY;
  }

  // Sixteen bits per cell in each filter.
  explicit TCellMarks(size_t cells)
      : shift_(64 - std::bit_width(std::bit_ceil(std::max<size_t>(64, cells / 4)) - 1)),
        words_(2 * (size_t{1} << (64 - shift_)), 0) {}

  // Marks the cell of Hash occupied, and shared when it was occupied already.
  void Mark(uint64_t hash) {
    uint64_t* words = &words_[Place(hash)];
    const uint64_t bits = Bits(hash);
    if ((words[0] & bits) == bits) words[1] |= bits;
    words[0] |= bits;
  }
  bool Occupied(uint64_t hash) const { return (words_[Place(hash)] & Bits(hash)) == Bits(hash); }
  bool Shared(uint64_t hash) const { return (words_[Place(hash) + 1] & Bits(hash)) == Bits(hash); }

 private:
  // The top bits of the hash pick the words (up to 2^32 of them), bits
  // from its middle the two bits.
  size_t Place(uint64_t hash) const { return 2 * static_cast<size_t>(hash >> shift_); }
  static uint64_t Bits(uint64_t hash) { return uint64_t{1} << (hash >> 20 & 63) | uint64_t{1} << (hash >> 26 & 63); }

  int shift_;
  std::vector<uint64_t> words_;
};

// The pairs (Taken[A], Taken[B]), A < B, whose Bounds[A] and Bounds[B]
// overlap within Margin, ordered by A and then B.
TIndexPairs PairsOfBounds(const std::vector<int32_t>& taken, const std::vector<TRect2D>& bounds, float margin) {
  const TIndexPairs candidates = CandidatePairs(bounds, margin);
  TIndexPairs pairs;
  pairs.reserve(candidates.size());
  for (const auto& [a, b] : candidates)
    if (RectsOverlap(bounds[static_cast<size_t>(a)], bounds[static_cast<size_t>(b)], margin))
      pairs.emplace_back(taken[static_cast<size_t>(a)], taken[static_cast<size_t>(b)]);
  return pairs;
}

// The pairs (I, J), I < J, of the contours whose bounds overlap within
// Margin, ordered by I and then J.
TIndexPairs OverlappingPairs(const std::vector<std::unique_ptr<TCurveContour>>& contours, float margin) {
  std::vector<int32_t> taken(contours.size());
  std::vector<TRect2D> bounds;
  bounds.reserve(contours.size());
  for (size_t i = 0; i < contours.size(); ++i) {
    taken[i] = static_cast<int32_t>(i);
    bounds.push_back(contours[i]->GetBounds());
  }
  return PairsOfBounds(taken, bounds, margin);
}

// The pairs of Candidates whose contours' bounds overlap within Margin.
TIndexPairs PairsWithin(const std::vector<std::unique_ptr<TCurveContour>>& contours, const TIndexPairs& candidates,
                        float margin) {
  TIndexPairs pairs;
  for (const auto& [a, b] : candidates)
    if (RectsOverlap(contours[static_cast<size_t>(a)]->GetBounds(), contours[static_cast<size_t>(b)]->GetBounds(),
                     margin))
      pairs.emplace_back(a, b);
  return pairs;
}

// The ranges of a piece's end coordinates. Two pieces whose ends match
// either way round (SameEndsEitherWay) have their ranges within kSameDist
// of each other, end for end: the ranges, compared inline, pass over most
// other pairs before that test.
struct TEndRanges {
  float LowX, HighX, LowY, HighY;
  static TEndRanges Of(const TQSegment& s) {
    return {std::min(s.StartPt.X, s.EndPt.X), std::max(s.StartPt.X, s.EndPt.X), std::min(s.StartPt.Y, s.EndPt.Y),
            std::max(s.StartPt.Y, s.EndPt.Y)};
  }
  bool Near(const TEndRanges& o) const {
    return WithinCopyDistance(LowX, o.LowX) && WithinCopyDistance(HighX, o.HighX) &&
           WithinCopyDistance(LowY, o.LowY) && WithinCopyDistance(HighY, o.HighY);
  }
};

// Raises the OverlapCounts of A and B, whose ends match (SameEndsEitherWay),
// when they are copies as the crossing search takes them; true when they are.
bool CountIfCopies(TQSegment* a, TQSegment* b) {
  if (!TQSegment::SameSegment(a, b) && !TQSegment::SameSegmentReversed(a, b) && !TQSegment::SameArc(a, b))
    return false;
  ++a->OverlapCount;
  ++b->OverlapCount;
  return true;
}

}  // namespace

void TCurveList::CountOverlaps(const std::vector<char>* skip) {
  // Coincident segments are near copies as the crossing search takes them
  // (SameSegment, either way round): it reports no crossing between them,
  // so copies whose ends or controls differ by a unit are counted too, and
  // so are copies of an arc whose controls were recomputed (SameArc). The
  // counts do not depend on the order in which the pairs are met.
  //
  // A copy's middle lies in one of the cells of a segment's copy range
  // (CopyCell), and the segment's middle in one of the copy's. So
  // only segments whose own cell holds another middle, or whose range
  // reaches another occupied cell, can have a copy: a bit per cell finds
  // them, mostly a few in a large list. A hash table of their cells then
  // chains them by the cell of their middle, and each is checked against
  // the chains of the cells of its range. The segments are read once for
  // their cells, which are kept in small records while the bits are set;
  // only the segments picked are read again.
  struct TCells {
    TCopyCell X, Y;
    uint32_t Place;  // in Segments
  };
  // Counted over the whole list, no ring is taken whole by the tracing.
  for (auto& c : Contours) c->BlockSerial = kNoBlockSerial;
  std::vector<TCells> solid;
  solid.reserve(Segments.size());
  TCellMarks marks(Segments.size());
  for (uint32_t i = 0; i < Segments.size(); ++i) {
    TQSegment* s = Segments[i].get();
    s->OverlapCount = 0;
    const bool skipped = skip && s->Group >= 0 && static_cast<size_t>(s->Group) < skip->size() &&
                         (*skip)[static_cast<size_t>(s->Group)];
    if (s->Degenerate || skipped) continue;
    const TCells& c =
        solid.emplace_back(TCells{CopyCell(s->StartPt.X, s->EndPt.X), CopyCell(s->StartPt.Y, s->EndPt.Y), i});
    marks.Mark(TCellMarks::Hash(c.X.Own, c.Y.Own));
  }
  // The picked segments with their ends, read beside them: all three tests
  // ask that the ends match before they read a segment.
  struct TCandidate {
    TPoint2D Start, End;
    TQSegment* Segment;
    TCopyCell X, Y;
  };
  std::vector<TCandidate> picked;
  for (const TCells& c : solid) {
    const uint64_t own = TCellMarks::Hash(c.X.Own, c.Y.Own);
    const uint64_t dx = static_cast<uint64_t>(int64_t{c.X.Step}) * TCellMarks::kStepX;
    const uint64_t dy = static_cast<uint64_t>(int64_t{c.Y.Step}) * TCellMarks::kStepY;
    if (marks.Shared(own) || (dx != 0 && marks.Occupied(own + dx)) || (dy != 0 && marks.Occupied(own + dy)) ||
        (dx != 0 && dy != 0 && marks.Occupied(own + dx + dy))) {
      TQSegment* s = Segments[c.Place].get();
      picked.push_back({s->StartPt, s->EndPt, s, c.X, c.Y});
    }
  }

  // Each slot holds its cell beside the chain's newest segment; a chain
  // runs from later segments to earlier ones.
  constexpr uint32_t kNone = UINT32_MAX;
  struct TSlot {
    std::pair<int32_t, int32_t> Cell;
    uint32_t Newest = kNone;
  };
  const size_t mask = std::bit_ceil(2 * picked.size() + 1) - 1;
  std::vector<TSlot> table(mask + 1);
  std::vector<uint32_t> next(picked.size(), kNone);
  auto slotOf = [&](const std::pair<int32_t, int32_t>& cell) -> TSlot& {
    size_t slot = CellHash(cell) & mask;
    while (table[slot].Newest != kNone && table[slot].Cell != cell) slot = (slot + 1) & mask;
    return table[slot];
  };
  for (uint32_t k = 0; k < picked.size(); ++k) {
    const TCandidate& c = picked[k];
    const std::pair<int32_t, int32_t> cell{c.X.Own, c.Y.Own};
    TSlot& slot = slotOf(cell);
    slot.Cell = cell;
    next[k] = slot.Newest;
    slot.Newest = k;
  }
  for (uint32_t k = 0; k < picked.size(); ++k) {
    const TCandidate& ca = picked[k];
    const int32_t x0 = std::min(ca.X.Own, ca.X.Own + ca.X.Step), x1 = std::max(ca.X.Own, ca.X.Own + ca.X.Step);
    const int32_t y0 = std::min(ca.Y.Own, ca.Y.Own + ca.Y.Step), y1 = std::max(ca.Y.Own, ca.Y.Own + ca.Y.Step);
    for (int32_t x = x0; x <= x1; ++x) {
      for (int32_t y = y0; y <= y1; ++y) {
        // Each pair once: only the later segments of the chain.
        for (uint32_t j = slotOf({x, y}).Newest; j != kNone && j > k; j = next[j]) {
          const TCandidate& cb = picked[j];
          if (TQSegment::SameEndsEitherWay(ca.Start, ca.End, cb.Start, cb.End)) CountIfCopies(ca.Segment, cb.Segment);
        }
      }
    }
  }
}

void TCurveList::CountOverlapsWithin(TCurveContour& ring) {
  const std::vector<TQSegment*>& segs = ring.Segments;
  // One walk along the ring clears its counts, takes the ranges of its
  // ends and tells whether its serials run on by one along it, read beside
  // the counts, which share their cache line, and whether it meets no
  // junction and carries no tag.
  std::array<TEndRanges, kRingCountedAlone> ranges;
  const uint64_t first = segs.empty() ? kNoBlockSerial : segs.front()->Serial();
  bool plain = !segs.empty();
  for (size_t k = 0; k < segs.size(); ++k) {
    TQSegment* s = segs[k];
    s->OverlapCount = 0;
    plain = plain && s->Serial() == first + k && !s->Degenerate && s->StartJunction < 0 && s->EndJunction < 0 &&
            s->Tag == 0;
    ranges[k] = TEndRanges::Of(*s);
  }
  bool copies = false;
  for (size_t i = 0; i < segs.size(); ++i) {
    TQSegment* a = segs[i];
    if (a->Degenerate) continue;
    for (size_t j = i + 1; j < segs.size(); ++j) {
      TQSegment* b = segs[j];
      if (ranges[i].Near(ranges[j]) && !b->Degenerate &&
          TQSegment::SameEndsEitherWay(a->StartPt, a->EndPt, b->StartPt, b->EndPt))
        copies = CountIfCopies(a, b) || copies;
    }
  }
  // The tracing's walk along a ring without junctions and copies takes
  // every segment once: such a ring can be traced whole.
  ring.BlockSerial = plain && !copies ? first : kNoBlockSerial;
}

void TCurveList::Classify(const TIndexPairs* candidates) {
  // Only the classes of the junction segments are read before the levels
  // are applied, which set every other segment's from them or from the
  // level alone: a ring that meets no other is not walked here.
  // A ring whose bounds are cached (as the settling of the rings and the
  // check for moved ones leave them) and that meets no junction is not
  // walked: its segments are not fetched ahead.
  ForEachContourFetchedAhead(
      Contours,
      [](TCurveContour& c) {
        c.Level = 0;
        for (TQSegment* s : c.JunctionSegs) s->WindingClass = 0;
        // The pairing asks the bounds, the classification of long rings that
        // meet the runs: one walk along the ring takes both.
        c.TakeBoundsAndRuns();
      },
      [](const TCurveContour& c) { return !c.CacheValid || !c.JunctionSegs.empty(); });
  const TIndexPairs pairs = candidates ? PairsWithin(Contours, *candidates, kOverlapMargin)
                                      : OverlappingPairs(Contours, kOverlapMargin);
  // Of near copies, the one on top of the other takes no part beyond its
  // own classes: it adds nothing to a third ring's classes (a run along
  // both lies half inside each, and the two halves added up would read as
  // wholly inside, so that a boundary of the union was lost), and it makes
  // no segment of the other overlapped (a ring whose every segment is
  // overlapped tells the tracing nothing of its classes). Copies of holes
  // are set aside as well as copies of outlines: with both holes of a copied
  // shape but only one of its outlines the others would find the shape
  // winding less than once around its hole, so that a ring crossing the
  // hole took classes below the union's boundary there and the area it
  // covers in the hole was lost. The hole on top is the outer one: what the
  // other rings see is the shape once.
  std::vector<char> copy(Contours.size(), 0);
  bool copies = false;
  for (const auto& [i, j] : pairs) {
    TCurveContour& a = *Contours[static_cast<size_t>(i)];
    TCurveContour& b = *Contours[static_cast<size_t>(j)];
    if (TurnAlike(a, b) && !copy[static_cast<size_t>(i)] && !copy[static_cast<size_t>(j)] && NearDuplicates(a, b)) {
      copy[static_cast<size_t>(&DuplicateOnTop(a, b) == &a ? i : j)] = 1;
      copies = true;
    }
  }
  if (copies) CountOverlaps(&copy);
  std::vector<int32_t> kept;
  std::vector<int32_t> keptOverlaps;
  for (const auto& [i, j] : pairs) {
    TCurveContour& a = *Contours[static_cast<size_t>(i)];
    TCurveContour& b = *Contours[static_cast<size_t>(j)];
    if (copy[static_cast<size_t>(i)] == copy[static_cast<size_t>(j)]) {
      ClassifyPair(a, b);
      // Two copies of one ring (three or more copies of a shape) leave no
      // overlap marks on each other either: a walk of the lowest class
      // would take a copy's overlapped piece as readily as the kept ring's
      // and then follow the copy round at its higher classes.
      if (copy[static_cast<size_t>(i)])
        for (TCurveContour* c : {&a, &b})
          for (TQSegment* s : c->Segments) s->OverlapCount = 0;
      continue;
    }
    // The copy takes its classes from the other ring, which keeps its own.
    TCurveContour& other = copy[static_cast<size_t>(i)] ? b : a;
    TCurveContour& copied = &other == &a ? b : a;
    kept.clear();
    for (const TQSegment* s : other.JunctionSegs) kept.push_back(s->WindingClass);
    keptOverlaps.clear();
    for (const TQSegment* s : other.Segments) keptOverlaps.push_back(s->OverlapCount);
    const int32_t level = other.Level;
    ClassifyPair(a, b);
    for (size_t k = 0; k < kept.size(); ++k) other.JunctionSegs[k]->WindingClass = kept[k];
    for (size_t k = 0; k < keptOverlaps.size(); ++k) other.Segments[k]->OverlapCount = keptOverlaps[k];
    other.Level = level;
    for (TQSegment* s : copied.Segments) s->OverlapCount = 0;
  }
  // The pairing kept its running sums in the Tags; left there, a sum of -1
  // would read as a bridge mark and drop a traced contour from the result.
  // They are cleared ring by ring as its levels are applied, and over the
  // whole list when some segment lies in no contour. A ring to be traced
  // whole carries no tag.
  size_t listed = 0;
  ForEachContourFetchedAhead(
      Contours,
      [&listed](TCurveContour& c) {
        listed += c.Segments.size();
        if (c.BlockSerial != kNoBlockSerial) {
          LowerHoleLevel(c);
          return;
        }
        ApplyLevel(c);
        for (TQSegment* s : c.Segments) s->Tag = 0;
      },
      [](const TCurveContour& c) { return c.BlockSerial == kNoBlockSerial; });
  if (listed != Segments.size())
    for (auto& s : Segments) s->Tag = 0;
}

TRingClassing TCurveList::PlanRingClassing(size_t rings, const TIndexPairs& candidates) {
  TRingClassing plan;
  // Counted by ring, then placed: each ring's earlier rings stay in the
  // order of the candidates.
  plan.PairStart.assign(rings + 1, 0);
  std::vector<int32_t> last(rings);
  for (size_t r = 0; r < rings; ++r) last[r] = static_cast<int32_t>(r);
  for (const auto& [i, j] : candidates) {
    ++plan.PairStart[static_cast<size_t>(j) + 1];
    last[static_cast<size_t>(i)] = std::max(last[static_cast<size_t>(i)], j);
  }
  for (size_t r = 0; r < rings; ++r) plan.PairStart[r + 1] += plan.PairStart[r];
  plan.Earlier.resize(candidates.size());
  std::vector<int32_t> fill(plan.PairStart.begin(), plan.PairStart.end() - 1);
  for (const auto& [i, j] : candidates) plan.Earlier[static_cast<size_t>(fill[static_cast<size_t>(j)]++)] = i;
  plan.DoneStart.assign(rings + 1, 0);
  for (const int32_t r : last) ++plan.DoneStart[static_cast<size_t>(r) + 1];
  for (size_t r = 0; r < rings; ++r) plan.DoneStart[r + 1] += plan.DoneStart[r];
  plan.Done.resize(rings);
  fill.assign(plan.DoneStart.begin(), plan.DoneStart.end() - 1);
  for (size_t r = 0; r < rings; ++r)
    plan.Done[static_cast<size_t>(fill[static_cast<size_t>(last[r])]++)] = static_cast<int32_t>(r);
  return plan;
}

void TCurveList::ClassifyRing(TRingClassing& plan, size_t ring) {
  if (plan.GaveUp) return;
  // What Classify does with the ring before the pairing, then its pairs
  // with the rings before it, whose overlaps were counted already.
  TCurveContour& later = *Contours[ring];
  later.Level = 0;
  for (TQSegment* s : later.JunctionSegs) s->WindingClass = 0;
  later.TakeBoundsAndRuns();
  for (auto k = static_cast<size_t>(plan.PairStart[ring]); k < static_cast<size_t>(plan.PairStart[ring + 1]); ++k) {
    TCurveContour& earlier = *Contours[static_cast<size_t>(plan.Earlier[k])];
    if (!RectsOverlap(earlier.GetBounds(), later.GetBounds(), kOverlapMargin)) continue;
    // Near copies take part otherwise (see Classify).
    if (TurnAlike(earlier, later) && NearDuplicates(earlier, later)) {
      plan.GaveUp = true;
      return;
    }
    ClassifyPair(earlier, later);
  }
  // The rings whose pairs are all classed take their levels, as Classify
  // ends.
  for (auto k = static_cast<size_t>(plan.DoneStart[ring]); k < static_cast<size_t>(plan.DoneStart[ring + 1]); ++k) {
    TCurveContour& c = *Contours[static_cast<size_t>(plan.Done[k])];
    plan.Listed += c.Segments.size();
    if (c.BlockSerial != kNoBlockSerial) {
      LowerHoleLevel(c);
      continue;
    }
    ApplyLevel(c);
    for (TQSegment* s : c.Segments) s->Tag = 0;
  }
}

bool TCurveList::EndRingClassing(TRingClassing& plan) {
  if (!plan.GaveUp && plan.Listed == Segments.size()) return true;
  // Classify samples the rings afresh, from the counts it finds.
  for (auto& c : Contours) c->SampleSeg = nullptr;
  return false;
}

void TCurveList::ClassifyPair(TCurveContour& c1, TCurveContour& c2) {
  if (!RectsOverlap(c1.GetBounds(), c2.GetBounds(), kOverlapMargin)) return;
  for (TCurveContour* c : {&c1, &c2}) {
    for (TQSegment* s : c->JunctionSegs) {
      s->WindingDelta = 0;
      s->Tag = 0;
    }
  }
  bool crossed = false;
  for (TQSegment* p : c1.JunctionSegs)
    for (const TSortedSkipEntry& q : c2.SegmentsAtJunction(p->StartJunction))
      crossed = CrossingAnalysis(p->Prev, q.Segment->Prev) || crossed;
  if (!crossed) {
    NestLevels(c1, c2);
    return;
  }
  // The deltas give the classes relative to a junction segment; the other
  // ring's winding at a point of one run off its outline fixes the offset.
  // Rings that run together wherever they meet are duplicates.
  c1.AccumulateDeltas();
  c2.AccumulateDeltas();
  if (!DeltasAgree(c1) || !DeltasAgree(c2)) {
    if (RunClassesFromWinding(c1, c2) && RunClassesFromWinding(c2, c1)) return;
  }
  int32_t level1 = 0;
  int32_t level2 = 0;
  if (!LevelAgainst(c1, c2, level1) || !LevelAgainst(c2, c1, level2)) {
    DuplicateLevels(c1, c2);
    return;
  }
  c1.Level += level1;
  c2.Level += level2;
}

void TCurveList::ApplyContourLevels() { ForEachContourFetchedAhead(Contours, ApplyLevel); }

void TCurveList::ApplyLevel(TCurveContour& c) {
  LowerHoleLevel(c);
  // Most segments hold their class already: written only where it changes,
  // a segment's line stays clean and is not written back.
  const auto set = [](TQSegment* s, int32_t value) {
    if (s->WindingClass != value) s->WindingClass = value;
  };
  if (c.JunctionSegs.empty()) {
    for (TQSegment* s : c.Segments) set(s, c.Level);
    return;
  }
  TQSegment* first = c.JunctionSegs.front();
  int32_t value = first->WindingClass + c.Level;
  TQSegment* s = first;
  do {
    if (s->StartJunction >= 0) value = s->WindingClass + c.Level;
    set(s, value);
    s = s->Next;
  } while (s && s != first);
}

void TCurveList::ClassifyResult() {
  // The tracing left each contour's AllRemovable and bounds; only the
  // junction segments' classes are read before the levels are applied.
  // One walk over the contours clears them and gathers the bounds to pair.
  std::vector<int32_t> taken;
  std::vector<TRect2D> bounds;
  taken.reserve(Contours.size());
  bounds.reserve(Contours.size());
  int32_t i = 0;
  ForEachContourFetchedAhead(
      Contours,
      [&](TCurveContour& c) {
        c.Level = 0;
        for (TQSegment* s : c.JunctionSegs) s->WindingClass = 0;
        if (!c.AllRemovable) {
          taken.push_back(i);
          bounds.push_back(c.GetBounds());
        }
        ++i;
      },
      [](const TCurveContour& c) { return !c.CacheValid; });
  for (const auto& [a, b] : PairsOfBounds(taken, bounds, kOverlapMargin))
    NestLevels(*Contours[static_cast<size_t>(a)], *Contours[static_cast<size_t>(b)]);
  ApplyContourLevels();
}

}  // namespace zn::weld
