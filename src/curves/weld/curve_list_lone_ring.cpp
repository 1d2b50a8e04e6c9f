// A list that is one ring never coming near itself, such as a flattened
// circle or a letter's outline: the junction search would find nothing on
// it, and the proof of that here walks the ring once, in ring order, rather
// than sorting its segments by their left edges and sweeping them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "curves/weld/curve_list.h"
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

TRect2D Union(const TRect2D& a, const TRect2D& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

bool Near(const TRect2D& a, const TRect2D& b) { return NearBounds(a, b, kNearDist); }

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
  std::vector<TRun> runs;
  runs.reserve((count + kRunLength - 1) / kRunLength);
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
    runs.push_back({past[0], head, to - from > 1 ? past[1] : past[0]});
  }
  const auto runsApart = [&](size_t a, size_t b) {  // a < b
    const size_t fromA = a * kRunLength, toA = std::min(count, fromA + kRunLength);
    const size_t fromB = b * kRunLength, toB = std::min(count, fromB + kRunLength);
    if (b == a + 1 && !Near(runs[a].Head, runs[b].All) && !Near(bounds[toA - 1], runs[b].Tail)) return true;
    return piecesApart(fromA, toA, fromB, toB);
  };
  // The runs in the order of their left sides, swept along X: a run's
  // partners start no further right than its own right side and the margin.
  std::vector<std::pair<float, uint32_t>> byLeft;
  byLeft.reserve(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) byLeft.emplace_back(runs[r].All.Left, static_cast<uint32_t>(r));
  std::sort(byLeft.begin(), byLeft.end());
  for (size_t k = 0; k < byLeft.size(); ++k) {
    const TRect2D& a = runs[byLeft[k].second].All;
    for (size_t n = k + 1; n < byLeft.size() && byLeft[n].first <= a.Right + kNearDist; ++n) {
      const size_t p = byLeft[k].second, q = byLeft[n].second;
      if (Near(a, runs[q].All) && !runsApart(std::min(p, q), std::max(p, q))) return false;
    }
  }
  return true;
}

}  // namespace

TQSegment* TCurveList::LoneRingStart() const {
  const size_t count = Segments.size();
  if (count < kShortestRing) return nullptr;
  // The ring from the first listed segment: every segment once, solid,
  // without junction marks, linked both ways, its bounds in order, none
  // folding back over the one before it. The search tests neighbours for
  // that alone, and every other pair for bounds within kNearDist.
  std::vector<TRect2D> bounds;
  bounds.reserve(count);
  TQSegment* first = Segments.front().get();
  TQSegment* s = first;
  do {
    TQSegment* next = s->Next;
    if (bounds.size() == count || !next || next->Prev != s || s->Degenerate || s->StartJunction >= 0 ||
        s->EndJunction >= 0 || !SidesInOrder(s->Bounds) || TQSegment::FoldsBack(s, next))
      return nullptr;
    bounds.push_back(s->Bounds);
    s = next;
  } while (s != first);
  if (bounds.size() != count) return nullptr;

  if (!PiecesApart(bounds)) return nullptr;

  // The search's stable left-edge sort lists first the segment with the
  // smallest left edge that the list holds first.
  TQSegment* leftmost = first;
  for (const auto& seg : Segments)
    if (LeftKey(seg.get()) < LeftKey(leftmost)) leftmost = seg.get();
  return leftmost;
}

}  // namespace zn::weld
