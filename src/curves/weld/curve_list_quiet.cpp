// Quiet rings of a weld list: rings that no other ring comes near, alone or
// together with the rings nested in them, so that the junction search has
// nothing to find on them. Most glyphs of a text stand apart like this; the
// weld takes them out of its junction steps and puts them back for the
// tracing (TCurveList::TakeRings, TCurveList::Absorb). The settling of the
// rings before the search (TCurveList::SettleRings) lives here as well: its
// walk along every ring notes what the search asks of them.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld/curve_list.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// Pieces of rings nested in one another (an outline and its holes) this far
// apart can neither cross nor gather at one junction.
constexpr float kPieceMargin = 2 * kNearDist;
// Piece pairs that one group of nested rings may test; a larger group goes
// through the junction search, which sorts instead of testing every pair.
constexpr size_t kMaxPieceTests = size_t{1} << 16;

// Rings of lines up to this long are compared with the ring listed before
// them as they settle (an outline and its hole mostly form a group of their
// own); the search compares longer ones.
constexpr size_t kSettledRingLength = 32;

using TGap = TSettledRings::TGap;

bool Finite(const TRect2D& r) {
  return std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) && std::isfinite(r.Bottom);
}

// No piece of one ring of Members comes within kPieceMargin of a piece of
// another; false too when that would take more than kMaxPieceTests tests.
bool PiecesApart(const std::vector<std::unique_ptr<TCurveContour>>& contours, const std::vector<size_t>& members) {
  size_t tests = 0;
  for (size_t a = 0; a < members.size(); ++a) {
    for (size_t b = a + 1; b < members.size(); ++b) {
      const std::vector<TQSegment*>& ringA = contours[members[a]]->Segments;
      const std::vector<TQSegment*>& ringB = contours[members[b]]->Segments;
      tests += ringA.size() * ringB.size();
      if (tests > kMaxPieceTests) return false;
      for (const TQSegment* x : ringA)
        for (const TQSegment* y : ringB)
          if (NearBounds(x->Bounds, y->Bounds, kPieceMargin)) return false;
    }
  }
  return true;
}

// A ring whose pieces' Bounds are the boxes of their ends: a ring of lines
// whose ends are all numbers, as its area tells.
bool LinesOfNumbers(TCurveContour& ring, bool curved) { return !curved && !std::isnan(ring.GetArea()); }

// PiecesApart of two rings of LinesOfNumbers, listed one after the other,
// as a group of their own, from the ends of their pieces (their first cache
// line, which the settling walks read): Untold when the rings come too far
// apart to form a group or when one is longer than kSettledRingLength.
TGap GapBetween(TCurveContour& a, TCurveContour& b) {
  const size_t countB = b.Segments.size();
  if (a.Segments.size() > kSettledRingLength || countB > kSettledRingLength ||
      !NearBounds(a.GetBounds(), b.GetBounds(), kApartMargin))
    return TGap::Untold;
  const auto box = [](const TQSegment* s) { return TQSegment::FiniteLineBounds(s->StartPt, s->EndPt); };
  std::array<TRect2D, kSettledRingLength> boxesB;
  for (size_t k = 0; k < countB; ++k) boxesB[k] = box(b.Segments[k]);
  for (const TQSegment* x : a.Segments) {
    const TRect2D boxA = box(x);
    for (size_t k = 0; k < countB; ++k)
      if (NearBounds(boxA, boxesB[k], kPieceMargin)) return TGap::Near;
  }
  return TGap::Apart;
}

}  // namespace

bool TCurveList::SettleRings(TSettledRings* settled) {
  bool whole = true;
  size_t listed = 0;
  int32_t c = 0;
  // The ring before, when its pieces' Bounds are the boxes of their ends:
  // two rings in a row are compared while both are at hand.
  TCurveContour* before = nullptr;
  // Every ring so far whole, with segments, its bounds noted.
  bool noted = settled != nullptr;
  // The rings so far lie in the list one after another (RingsInListOrder).
  bool inOrder = true;
  if (settled) {
    settled->Bounds.clear();
    settled->GapToBefore.clear();
    settled->InListOrder = false;
    settled->Bounds.reserve(Contours.size());
    settled->GapToBefore.reserve(Contours.size());
  }
  ForEachContourFetchedAhead(Contours, [&](TCurveContour& contour) {
    const size_t first = listed;
    listed += contour.Segments.size();
    inOrder = inOrder && listed <= Segments.size();
    bool ringWhole = true;
    bool curved = false;
    for (size_t k = 0; k < contour.Segments.size(); ++k) {
      const TQSegment* s = contour.Segments[k];
      inOrder = inOrder && Segments[first + k].get() == s;
      CheckEnd(s);
      ringWhole = ringWhole && s->Group == c && !s->Degenerate;
      curved = curved || !s->IsLine;
    }
    // Its ends all met: closing only straightens curves, which keeps their
    // ends, so that no end checked elsewhere moves. A ring that is not
    // whole is left to the passes over the list, a ring of lines has
    // nothing to close.
    for (TQSegment* s : contour.Segments) {
      if (!ringWhole || !curved) break;
      if (s->IsLine) continue;
      CloseGapAfter(s);
      // A curve straightened may be too small to keep: the gaps beside it
      // are then closed by the pass over the list.
      ringWhole = !s->Degenerate;
    }
    whole = whole && ringWhole;
    if (ringWhole) contour.GetBounds();
    noted = noted && ringWhole && !contour.Segments.empty();
    if (noted) {
      const bool lines = LinesOfNumbers(contour, curved);
      settled->GapToBefore.push_back(before && lines ? GapBetween(*before, contour) : TGap::Untold);
      settled->Bounds.push_back(contour.Bounds);
      before = lines ? &contour : nullptr;
    }
    ++c;
  });
  whole = whole && listed == Segments.size();
  if (settled && !(noted && whole)) {
    settled->Bounds.clear();
    settled->GapToBefore.clear();
  }
  if (settled) settled->InListOrder = noted && whole && inOrder;
  if (!whole) {
    CheckEnds();
    CloseGaps();
  }
  return whole;
}

std::vector<char> TCurveList::QuietRings(TSettledRings& rings, TIndexPairs* near) {
  const size_t n = Contours.size();
  std::vector<char> quiet(n, 0);
  if (n == 0) return quiet;
  // Every segment in exactly one ring, none degenerate (SettleRings tells):
  // the junction search would remove a degenerate one.
  std::vector<TRect2D>& bounds = rings.Bounds;
  if (bounds.size() != n || rings.GapToBefore.size() != n) {
    rings.GapToBefore.assign(n, TGap::Untold);
    bounds.assign(n, {});
    for (size_t c = 0; c < n; ++c) {
      if (Contours[c]->Segments.empty()) return quiet;
      // The contour's cache, made while its segments were at hand: the
      // junction steps renew the caches of the rings they change, and the
      // classification of the quiet ones finds theirs made.
      bounds[c] = Contours[c]->GetBounds();
    }
  }
  for (size_t c = 0; c < n; ++c)
    if (!Finite(bounds[c])) return quiet;

  const std::vector<int32_t> group = NearGroups(bounds, kApartMargin, near);
  std::vector<int32_t> groupSize(n, 0);
  for (const int32_t g : group) ++groupSize[static_cast<size_t>(g)];
  // A ring apart from all others is quiet; the rings of a group (by group,
  // each group's in order) are quiet when their pieces stay apart.
  std::vector<size_t> grouped;
  grouped.reserve(n);
  for (size_t c = 0; c < n; ++c) {
    if (groupSize[static_cast<size_t>(group[c])] == 1)
      quiet[c] = 1;
    else
      grouped.push_back(c);
  }
  std::stable_sort(grouped.begin(), grouped.end(), [&group](size_t a, size_t b) { return group[a] < group[b]; });
  std::vector<size_t> members;
  for (size_t k = 0; k < grouped.size();) {
    members.clear();
    const int32_t root = group[grouped[k]];
    for (; k < grouped.size() && group[grouped[k]] == root; ++k) members.push_back(grouped[k]);
    // Two rings listed one after the other were compared as they settled.
    const bool neighbours = members.size() == 2 && members[1] == members[0] + 1;
    const TGap gap = neighbours ? rings.GapToBefore[members[1]] : TGap::Untold;
    if (gap == TGap::Near || (gap == TGap::Untold && !PiecesApart(Contours, members))) continue;
    for (const size_t c : members) quiet[c] = 1;
  }
  return quiet;
}

std::unique_ptr<TCurveList> TCurveList::TakeRings(const std::vector<char>& take, const TSettledRings* settled,
                                                  const TIndexPairs* pairs, bool* classified) {
  if (classified) *classified = false;
  auto taken = std::make_unique<TCurveList>();
  const auto takenRings = static_cast<size_t>(std::count(take.begin(), take.end(), 1));
  if (takenRings == 0) return taken;
  taken->Contours.reserve(takenRings);
  std::vector<std::unique_ptr<TCurveContour>> keptContours;
  keptContours.reserve(Contours.size() - std::min(takenRings, Contours.size()));
  // Room for all in either list: counting the segments of the rings taken
  // would read every contour once more.
  std::vector<TQSegmentPtr> kept;
  kept.reserve(Segments.size());
  taken->Segments.reserve(Segments.size());
  // Rings lying one after another in the list move run by run, with their
  // contours, in one pass that reads no segment; otherwise each segment
  // goes by the ring its Group names.
  const bool runs = (settled && settled->InListOrder) || RingsInListOrder();
  if (!runs) {
    for (TQSegmentPtr& s : Segments)
      (take[static_cast<size_t>(s->Group)] ? taken->Segments : kept).push_back(std::move(s));
  }
  auto from = Segments.begin();
  for (std::unique_ptr<TCurveContour>& contour : Contours) {
    const bool moves = take[static_cast<size_t>(contour->Index)];
    if (runs) {
      const auto to = from + static_cast<std::ptrdiff_t>(contour->Segments.size());
      auto& dest = moves ? taken->Segments : kept;
      dest.insert(dest.end(), std::make_move_iterator(from), std::make_move_iterator(to));
      from = to;
    }
    auto& dest = moves ? taken->Contours : keptContours;
    contour->Index = static_cast<int32_t>(dest.size());
    dest.push_back(std::move(contour));
  }
  Segments = std::move(kept);
  Contours = std::move(keptContours);
  // Each ring's segments are renumbered, and the rings taken have their
  // overlaps counted in the same walk along them, and with Pairs their
  // classes taken too, while their segments are at hand.
  ForEachContourFetchedAhead(Contours, [](TCurveContour& c) {
    for (TQSegment* s : c.Segments) s->Group = c.Index;
  });
  size_t listed = 0;
  bool byRing = true;
  TRingClassing plan = pairs ? PlanRingClassing(taken->Contours.size(), *pairs) : TRingClassing{};
  ForEachContourFetchedAhead(taken->Contours, [&](TCurveContour& c) {
    for (TQSegment* s : c.Segments) s->Group = c.Index;
    listed += c.Segments.size();
    if (c.Segments.size() <= kRingCountedAlone)
      CountOverlapsWithin(c);
    else
      byRing = false;
    // A ring counted with the list counts after the walk.
    if (pairs && byRing) taken->ClassifyRing(plan, static_cast<size_t>(c.Index));
  });
  const bool counted = byRing && listed == taken->Segments.size();
  if (!counted) taken->CountOverlaps();
  if (pairs) {
    plan.GaveUp = plan.GaveUp || !counted;
    const bool done = taken->EndRingClassing(plan);
    if (classified) *classified = done;
  }
  return taken;
}

TIndexPairs TCurveList::TakenPairs(const TIndexPairs& pairs, const std::vector<char>& take) {
  std::vector<int32_t> number(take.size(), -1);
  int32_t taken = 0;
  for (size_t c = 0; c < take.size(); ++c)
    if (take[c]) number[c] = taken++;
  TIndexPairs kept;
  for (const auto& [a, b] : pairs) {
    const int32_t na = number[static_cast<size_t>(a)], nb = number[static_cast<size_t>(b)];
    if (na >= 0 && nb >= 0) kept.emplace_back(na, nb);
  }
  return kept;
}

bool TCurveList::RingsInListOrder() const {
  // Compares pointers only: no segment is read. The contours' records and
  // segment lists, spread over memory, are fetched four and two contours
  // ahead.
  size_t k = 0;
  const size_t count = Contours.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 4 < count) __builtin_prefetch(Contours[i + 4].get());
    if (i + 2 < count) __builtin_prefetch(Contours[i + 2]->Segments.data());
    for (const TQSegment* s : Contours[i]->Segments)
      if (k >= Segments.size() || Segments[k++].get() != s) return false;
  }
  return k == Segments.size();
}

bool TCurveList::RejoinWhenMoved(TCurveList& taken, const std::vector<char>& take,
                                 const std::vector<TRect2D>& bounds) {
  if (taken.Contours.empty()) return false;
  ZN_ASSERT(take.size() == bounds.size() && take.size() == Contours.size() + taken.Contours.size());
  bool moved = false;
  for (size_t p = 0, kept = 0; p < take.size() && !moved; ++p)
    if (!take[p]) moved = !RectWithin(Contours[kept++]->GetBounds(), bounds[p], -kApartMargin / 2);
  if (!moved) return false;
  std::vector<std::unique_ptr<TCurveContour>> all;
  all.reserve(take.size());
  for (size_t p = 0, kept = 0, quiet = 0; p < take.size(); ++p) {
    std::unique_ptr<TCurveContour>& contour = take[p] ? taken.Contours[quiet++] : Contours[kept++];
    contour->Index = static_cast<int32_t>(p);
    // Sampled afresh from the counts over the whole list, as a ring never
    // classified on its own would be.
    if (take[p]) contour->SampleSeg = nullptr;
    for (TQSegment* s : contour->Segments) s->Group = contour->Index;
    all.push_back(std::move(contour));
  }
  Contours = std::move(all);
  taken.Contours.clear();
  Absorb(taken);
  return true;
}

void TCurveList::Absorb(TCurveList& other) {
  other.ClearContours();
  for (auto& contour : other.spareContours_) spareContours_.push_back(std::move(contour));
  other.spareContours_.clear();
  Segments.reserve(Segments.size() + other.Segments.size());
  for (TQSegmentPtr& s : other.Segments) Segments.push_back(std::move(s));
  other.Segments.clear();
}

}  // namespace zn::weld
