// A list that is one ring never coming near itself, such as a flattened
// circle or a letter's outline: the junction search would find nothing on
// it, and the proof of that here walks the ring once, in ring order, rather
// than sorting its segments by their left edges and sweeping them. The same
// walk gathers what the ring's emission needs (its area, its pieces in ring
// order), so that a member ring moving into a weld is walked once.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "curves/weld/curve_list.h"
#include "curves/weld/span_list.h"
#include "curves/weld/weld_bounds.h"

namespace zn::weld {
namespace {

// Segments per run along the ring: runs are paired by their bounds first,
// and only the pieces of runs that come near each other are compared.
constexpr size_t kRunLength = 8;
// Shorter rings are left to the search: a run must not hold both
// neighbours of a piece but through the piece.
constexpr size_t kShortestRing = 2 * kRunLength + 1;

// The key of the search's left-edge order: zeros of either sign alike.
float LeftKey(const TQSegment* s) { return s->Bounds.Left + 0.0f; }

// The bounds of a run of pieces: all of them, all but the last (Head) and
// all but the first (Tail).
struct TRun {
  TRect2D All, Head, Tail;
};

// The bounds of a proven ring hold no NaN: plain comparisons, inline, as
// the proof takes two unions for every piece.
inline TRect2D Union(const TRect2D& a, const TRect2D& b) {
  return {b.Left < a.Left ? b.Left : a.Left, b.Top < a.Top ? b.Top : a.Top, a.Right < b.Right ? b.Right : a.Right,
          a.Bottom < b.Bottom ? b.Bottom : a.Bottom};
}

bool Near(const TRect2D& a, const TRect2D& b) { return NearBounds(a, b, kNearDist); }

// The bits of a float (not a NaN) turned so that they order as whole
// numbers as the floats do, a zero's two signs next to each other.
uint32_t OrderedBits(float v) {
  const auto bits = std::bit_cast<uint32_t>(v);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// No two pieces of the ring (Bounds in ring order, their sides in order)
// but neighbours come within kNearDist. Pieces within a run are compared
// through the bounds of the pieces past their neighbour, runs through
// their bounds, and runs following each other through the bounds of all
// but the pieces where they join; pieces are compared one by one only
// where those bounds come near.
bool PiecesApart(const std::vector<TRect2D>& bounds) {
  const size_t count = bounds.size();
  const auto apart = [&](size_t i, size_t j) {  // i < j
    return j - i == 1 || j - i == count - 1 || !Near(bounds[i], bounds[j]);
  };
  const auto piecesApart = [&](size_t fromA, size_t toA, size_t fromB, size_t toB) {
    for (size_t i = fromA; i < toA; ++i)
      for (size_t j = std::max(fromB, i + 1); j < toB; ++j)
        if (!apart(i, j)) return false;
    return true;
  };
  std::vector<TRun> runs((count + kRunLength - 1) / kRunLength);
  std::array<TRect2D, kRunLength> past;
  for (size_t from = 0; from < count; from += kRunLength) {
    const size_t to = std::min(count, from + kRunLength);
    // Past[k]: the pieces from from + k on.
    past[to - 1 - from] = bounds[to - 1];
    for (size_t i = to - 1; i-- > from;) past[i - from] = Union(past[i + 1 - from], bounds[i]);
    for (size_t i = from; i + 2 < to; ++i)
      if (Near(bounds[i], past[i + 2 - from]) && !piecesApart(i, i + 1, i + 2, to)) return false;
    // A run of one piece stands for itself in both, which only compares
    // more.
    TRect2D head = bounds[from];
    for (size_t i = from + 1; i + 1 < to; ++i) head = Union(head, bounds[i]);
    runs[from / kRunLength] = {past[0], head, to - from > 1 ? past[1] : past[0]};
  }
  const auto runsApart = [&](size_t a, size_t b) {  // a < b
    const size_t fromA = a * kRunLength, toA = std::min(count, fromA + kRunLength);
    const size_t fromB = b * kRunLength, toB = std::min(count, fromB + kRunLength);
    if (b == a + 1 && !Near(runs[a].Head, runs[b].All) && !Near(bounds[toA - 1], runs[b].Tail)) return true;
    return piecesApart(fromA, toA, fromB, toB);
  };
  // The runs in the order of their left sides, swept along X: a run's
  // partners start no further right than its own right side and the margin.
  // Sorted as whole numbers, each left side's bits above the run's index.
  std::vector<uint64_t> byLeft(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) byLeft[r] = uint64_t{OrderedBits(runs[r].All.Left)} << 32 | r;
  std::sort(byLeft.begin(), byLeft.end());
  const auto runAt = [&](size_t k) { return static_cast<size_t>(byLeft[k] & 0xffffffffu); };
  for (size_t k = 0; k < byLeft.size(); ++k) {
    const size_t p = runAt(k);
    const TRect2D& a = runs[p].All;
    for (size_t n = k + 1; n < byLeft.size(); ++n) {
      const size_t q = runAt(n);
      if (runs[q].All.Left > a.Right + kNearDist) break;
      if (Near(a, runs[q].All) && !runsApart(std::min(p, q), std::max(p, q))) return false;
    }
  }
  return true;
}

// The ring through the first listed segment as a walk along it finds it:
// its segments in ring order with their bounds and area terms; whether it
// lists them in the list's own order; whether one of them overlaps nothing.
struct TWalkedRing {
  std::vector<TQSegment*> Ring;
  std::vector<TRect2D> Bounds;
  std::vector<double> Areas;
  bool InListOrder = true;
  bool OverlapsNone = false;
  // The first place of the smallest left edge along the ring.
  size_t Leftmost = 0;
};

// A joint of two lines turning by a right angle or less cannot fold back:
// TQSegment::FoldsBack asks first whether the second line, reversed, runs
// the first's way, which needs their product in doubles to be positive.
// Most joints of a ring are told by that product alone.
bool LinesTurnForward(const TQSegment* first, const TQSegment* second) {
  if (!first->IsLine || !second->IsLine) return false;
  const TPoint2D a = VecFromTo(first->StartPt, first->EndPt), b = VecFromTo(second->EndPt, second->StartPt);
  const double dot = static_cast<double>(a.X) * b.X + static_cast<double>(a.Y) * b.Y;
  return !(dot > 0);
}

// Walks the ring from the first listed segment: every segment once, solid,
// without junction marks (and untagged when Fresh), linked both ways, its
// bounds in order, none folding back over the one before it. The search
// tests neighbours for that alone, and every other pair for bounds within
// kNearDist (PiecesApart). False for any other list.
bool WalkRing(const std::vector<TQSegmentPtr>& segments, bool fresh, TWalkedRing& walked) {
  const size_t count = segments.size();
  if (count < kShortestRing) return false;
  walked.Ring.resize(count);
  walked.Bounds.resize(count);
  walked.Areas.resize(count);
  TQSegment* first = segments.front().get();
  TQSegment* s = first;
  size_t k = 0;
  do {
    TQSegment* next = s->Next;
    if (k == count || !next || next->Prev != s || s->Degenerate || s->StartJunction >= 0 || s->EndJunction >= 0 ||
        (fresh && s->Tag != 0) || !SidesInOrder(s->Bounds) ||
        (!LinesTurnForward(s, next) && TQSegment::FoldsBack(s, next)))
      return false;
    walked.Ring[k] = s;
    walked.Bounds[k] = s->Bounds;
    if (s->Bounds.Left + 0.0f < walked.Bounds[walked.Leftmost].Left + 0.0f) walked.Leftmost = k;
    walked.Areas[k] = s->AreaTerm();
    walked.InListOrder = walked.InListOrder && segments[k].get() == s;
    walked.OverlapsNone = walked.OverlapsNone || s->OverlapCount == 0;
    ++k;
    s = next;
  } while (s != first);
  return k == count;
}

// The place along the walked ring of the segment that the search's stable
// left-edge sort lists first: the one with the smallest left edge that the
// list holds first. The ring's length when that one is not on the ring, a
// list holding more than its ring.
size_t LeftmostPlace(const std::vector<TQSegmentPtr>& segments, const TWalkedRing& walked) {
  if (walked.InListOrder) return walked.Leftmost;
  const TQSegment* leftmost = segments.front().get();
  for (const auto& seg : segments)
    if (LeftKey(seg.get()) < LeftKey(leftmost)) leftmost = seg.get();
  return static_cast<size_t>(std::find(walked.Ring.begin(), walked.Ring.end(), leftmost) - walked.Ring.begin());
}

}  // namespace

TQSegment* TCurveList::LoneRingStart() const {
  TWalkedRing walked;
  if (!WalkRing(Segments, false, walked) || !PiecesApart(walked.Bounds)) return nullptr;
  const size_t start = LeftmostPlace(Segments, walked);
  return start < walked.Ring.size() ? walked.Ring[start] : nullptr;
}

std::vector<TQSegment*> TCurveList::FreshLoneRingEmission(bool cleanup, bool& reverse) const {
  // What ComesBackFresh asks of the contours; the walk asks the rest of
  // every segment.
  if (Contours.empty() || std::any_of(Contours.begin(), Contours.end(),
                                      [](const auto& c) { return c->GetSegmentCount() <= 1; }))
    return {};
  TWalkedRing walked;
  if (!WalkRing(Segments, true, walked) || !walked.OverlapsNone || !PiecesApart(walked.Bounds)) return {};
  // The area summed along the ring from its start, as SimpleRingEmission
  // sums it.
  const size_t start = LeftmostPlace(Segments, walked);
  if (start == walked.Ring.size()) return {};
  double area = 0;
  for (size_t k = start; k < walked.Areas.size(); ++k) area += walked.Areas[k];
  for (size_t k = 0; k < start; ++k) area += walked.Areas[k];
  if (cleanup && std::fabs(area) < kMinSpanContourArea) return {};
  reverse = area < 0;
  std::vector<TQSegment*> emitted = std::move(walked.Ring);
  std::rotate(emitted.begin(), emitted.begin() + static_cast<std::ptrdiff_t>(start), emitted.end());
  if (reverse) std::reverse(emitted.begin(), emitted.end());
  return emitted;
}

}  // namespace zn::weld
