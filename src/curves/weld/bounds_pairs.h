#pragma once
// Candidate pairs of rectangles that may overlap, for the welder's crossing
// search and classification. A sweep along one axis alone meets every
// rectangle in the same column (the lines of a text, the rows of a grid);
// a uniform grid over both axes meets only near ones, so that the cost
// grows with the number of rectangles and of their true neighbours.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/vector2d.h"

namespace zn::weld {

using TIndexPairs = std::vector<std::pair<int32_t, int32_t>>;

// Added to the margin, so that rounding in the callers' tests never finds
// an overlap that the grid missed.
inline constexpr double kPairSlack = 1.0;

// Every pair (I, J), I < J, of Rects whose rectangles grown by Margin
// overlap, and possibly some more: callers apply their exact test. Sorted
// by I, then J, without repeats. With Split above 0 only the pairs that
// join one of the rectangles before Split to one from Split on: a search
// of one set against another never forms, let alone sorts, the pairs
// within a set, which crowd together in dense places. With Kinds (one per
// rectangle) only the pairs of rectangles of different kinds: a search
// between rings leaves out the many pairs within each ring.
TIndexPairs CandidatePairs(const std::vector<TRect2D>& rects, float margin, int32_t split = 0,
                           const std::vector<int32_t>* kinds = nullptr);

// A rectangle grown by the pairing's Reach (PairReach of a margin), its sides
// in order whatever the order of the given ones: CandidatePairs pairs two
// rectangles (of different kinds) when their boxes meet. A search that finds
// the pairs by other means keeps to the same pairs with these boxes.
// Inline: the crossing search grows every piece of two runs that come near
// each other.
struct TPairBox {
  double Left, Top, Right, Bottom;
};

inline double PairReach(float margin) { return margin + kPairSlack; }

inline TPairBox PairBox(const TRect2D& r, double reach) {
  return {std::min(r.Left, r.Right) - reach, std::min(r.Top, r.Bottom) - reach, std::max(r.Left, r.Right) + reach,
          std::max(r.Top, r.Bottom) + reach};
}

inline bool BoxesMeet(const TPairBox& a, const TPairBox& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// One flag per rectangle: set when it comes within Margin of another one
// (with Split above 0, of one from the other set) by RectsOverlap. Callers
// narrow a search of many small rectangles down to those inside the
// rectangles flagged here. Paired, when given, receives the CandidatePairs
// the flags were told from.
std::vector<char> NearOthers(const std::vector<TRect2D>& rects, float margin, int32_t split = 0,
                             TIndexPairs* paired = nullptr);

// The groups of Rects linked by coming within Margin of one another
// (RectsOverlap), directly or through other members: for every rectangle
// the smallest index of its group. Near, when given, receives the pairs
// that come within Margin, by I then J.
std::vector<int32_t> NearGroups(const std::vector<TRect2D>& rects, float margin, TIndexPairs* near = nullptr);

}  // namespace zn::weld
