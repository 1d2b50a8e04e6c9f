#include "curves/weld/bounds_pairs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace zn::weld {
namespace {

// A rectangle spanning more cells than this is paired by a plain scan.
constexpr int64_t kMaxCellsPerRect = 64;
// The side of a cell over that of a square with the mean area per box:
// somewhat larger than a typical box, so that most span few cells.
constexpr double kCellSize = 1.4;
// Boxes spread along lines (the pieces of a ring, of a curve's outline)
// leave most of their hull empty, and cells of the mean area per box would
// each hold many of them: the cells then shrink towards the boxes' own
// size, down to no more than this many cells per box.
constexpr double kMaxCellsPerBox = 8;

// The cells of a uniform grid that a box spans.
struct TSpan {
  int32_t Col0, Row0, Col1, Row1;
  int64_t CellCount() const { return (int64_t{Col1} - Col0 + 1) * (int64_t{Row1} - Row0 + 1); }
};

// A uniform grid over the boxes with about one cell per two boxes, its cells'
// contents as singly linked lists in one array. A pair of boxes sharing
// several cells is met in each of them; it counts in the one holding the
// corner where their overlap begins, whose column is the larger of their
// first columns and whose row the larger of their first rows. Each entry
// carries whether its cell is in its box's first column and first row, so
// that this test needs nothing of the other box.
class TCellGrid {
 public:
  // All: the bounds of every box met; Count: the boxes that enter it;
  // MeanSide: the mean of their larger sides.
  TCellGrid(const TPairBox& all, int32_t count, double meanSide) : all_(all) {
    const double width = all.Right - all.Left, height = all.Bottom - all.Top;
    const double spread = std::sqrt(width * height / count);
    const double fewest = std::sqrt(width * height / (kMaxCellsPerBox * count));
    cell_ = kCellSize * std::max({std::min(spread, std::max(meanSide, fewest)), std::max(width, height) / count, 1e-9});
    perCell_ = 1 / cell_;
    // By the same product as Column and Row, so that the far sides fall in
    // the last column and row.
    cols_ = static_cast<int32_t>(width * perCell_) + 1;
    rows_ = static_cast<int32_t>(height * perCell_) + 1;
    head_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), kNone);
    entries_.reserve(static_cast<size_t>(count) * 4);
  }

  TSpan SpanOf(const TPairBox& b) const { return {Column(b.Left), Row(b.Top), Column(b.Right), Row(b.Bottom)}; }

  // In every cell of span S: with Meet, Fn(J) for every box J entered
  // before whose pair with this box counts in that cell, so once per such
  // box; with Enter, Box is entered there.
  template <class Fn>
  void Visit(int32_t box, const TSpan& s, bool meet, bool enter, Fn&& fn) {
    for (int32_t y = s.Row0; y <= s.Row1; ++y) {
      // Beyond the box's own first row (column) the other box must start
      // there.
      const uint32_t rowNeeds = y == s.Row0 ? 0u : kFirstRow;
      const uint32_t rowMarks = y == s.Row0 ? kFirstRow : 0u;
      int32_t* heads = &head_[static_cast<size_t>(y) * static_cast<size_t>(cols_)];
      for (int32_t x = s.Col0; x <= s.Col1; ++x) {
        int32_t& head = heads[x];
        if (meet) {
          const uint32_t needed = rowNeeds | (x == s.Col0 ? 0u : kFirstCol);
          for (int32_t e = head; e != kNone; e = entries_[static_cast<size_t>(e)].Next) {
            const uint32_t packed = entries_[static_cast<size_t>(e)].BoxAndMarks;
            if ((packed & needed) == needed) fn(static_cast<int32_t>(packed & kBoxMask));
          }
        }
        if (enter) {
          entries_.push_back({static_cast<uint32_t>(box) | rowMarks | (x == s.Col0 ? kFirstCol : 0u), head});
          head = static_cast<int32_t>(entries_.size()) - 1;
        }
      }
    }
  }

 private:
  static constexpr int32_t kNone = -1;
  static constexpr uint32_t kFirstCol = 1u << 31, kFirstRow = 1u << 30, kBoxMask = kFirstRow - 1;
  struct TEntry {
    uint32_t BoxAndMarks;
    int32_t Next;
  };

  // Every box lies inside All: no clamping is needed.
  int32_t Column(double x) const { return static_cast<int32_t>((x - all_.Left) * perCell_); }
  int32_t Row(double y) const { return static_cast<int32_t>((y - all_.Top) * perCell_); }

  TPairBox all_;
  // The side of a cell and its inverse: any rounding of a column or row is
  // harmless as long as it grows with the coordinate.
  double cell_, perCell_;
  int32_t cols_, rows_;
  std::vector<int32_t> head_;
  std::vector<TEntry> entries_;
};

// Boxes met by the sweep, at most, per box so far and in all beyond that:
// past them a grid pays. A sweep into columns of boxes fails at their
// first boxes.
constexpr size_t kSweepVisitsPerBox = 4;
constexpr size_t kSweepSlack = 1024;
// Partners a box of the grid meets, room made for at once.
constexpr size_t kTypicalMet = 16;

// Boxes in the order of their left sides (a list sorted by left edge) pair
// by a sweep along X: a box's partners are among the later boxes up to the
// first that starts right of it. Where boxes stand in columns (the lines of
// a text) the sweep meets far more boxes than it pairs; it gives up then
// (false) and leaves the pairs to the grid.
bool SweepPairs(const std::vector<TPairBox>& boxes, const std::vector<int32_t>* kinds, TIndexPairs& pairs) {
  const size_t n = boxes.size();
  for (size_t i = 1; i < n; ++i)
    if (!(boxes[i - 1].Left <= boxes[i].Left)) return false;
  size_t visits = 0;
  for (size_t i = 0; i < n; ++i) {
    const TPairBox& bi = boxes[i];
    for (size_t j = i + 1; j < n && boxes[j].Left <= bi.Right; ++j) {
      if (++visits > kSweepVisitsPerBox * (i + 1) + kSweepSlack) {
        pairs.clear();
        return false;
      }
      if (kinds && (*kinds)[i] == (*kinds)[j]) continue;
      if (BoxesMeet(bi, boxes[j])) pairs.emplace_back(static_cast<int32_t>(i), static_cast<int32_t>(j));
    }
  }
  return true;
}

}  // namespace

TIndexPairs CandidatePairs(const std::vector<TRect2D>& rects, float margin, int32_t split,
                           const std::vector<int32_t>* kinds) {
  const auto n = static_cast<int32_t>(rects.size());
  TIndexPairs pairs;
  if (n < 2) return pairs;
  // Most rectangles have a partner or two: the list is made once at about
  // its size rather than grown from nothing, a dozen times over in a weld.
  pairs.reserve(rects.size());
  const double reach = PairReach(margin);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  TPairBox all{kInf, kInf, -kInf, -kInf};
  const bool across = split > 0;
  if (across && split >= n) return pairs;
  // Only the boxes that enter the grid size its cells: with Split those of
  // the second set, often far fewer than the first (the cells of the
  // crossings against every segment).
  double enteredSides = 0;
  std::vector<TPairBox> boxes;
  boxes.reserve(rects.size());
  for (const TRect2D& r : rects) {
    const TPairBox& b = boxes.emplace_back(PairBox(r, reach));
    all = {std::min(all.Left, b.Left), std::min(all.Top, b.Top), std::max(all.Right, b.Right),
           std::max(all.Bottom, b.Bottom)};
    if (!across || boxes.size() > static_cast<size_t>(split))
      enteredSides += std::max(b.Right - b.Left, b.Bottom - b.Top);
  }
  if (!across && SweepPairs(boxes, kinds, pairs)) return pairs;
  const int32_t entered = across ? n - split : n;
  TCellGrid grid(all, entered, enteredSides / entered);

  // The boxes from the last to the first: each meets the later ones already
  // in the grid (with Split only a box of the first set meets them, and
  // only one of the second set enters), so that the pairs come grouped by
  // their first index, a group being a box's few neighbours. They are
  // gathered last to first and turned round at the end. Boxes spanning
  // many cells stay out of the grid: they scan all later boxes, and the
  // earlier ones meet them by a scan of their list.
  std::vector<int32_t> met, large;
  met.reserve(kTypicalMet);
  for (int32_t i = n - 1; i >= 0; --i) {
    const TPairBox& bi = boxes[static_cast<size_t>(i)];
    const TSpan s = grid.SpanOf(bi);
    const bool isLarge = s.CellCount() > kMaxCellsPerRect;
    const bool meets = !across || i < split;
    auto wanted = [&](int32_t j) {
      return !(kinds && (*kinds)[static_cast<size_t>(i)] == (*kinds)[static_cast<size_t>(j)]) &&
             BoxesMeet(bi, boxes[static_cast<size_t>(j)]);
    };
    met.clear();
    const int32_t from = across ? std::max(i + 1, split) : i + 1;
    if (isLarge) {
      if (meets)
        for (int32_t j = from; j < n; ++j)
          if (wanted(j)) met.push_back(j);
      large.push_back(i);
    } else {
      grid.Visit(i, s, meets, !across || i >= split, [&](int32_t j) {
        if (wanted(j)) met.push_back(j);
      });
      if (meets)
        for (const int32_t j : large)
          if (j >= from && wanted(j)) met.push_back(j);
    }
    if (met.size() > 1) std::sort(met.begin(), met.end(), std::greater<>());
    for (const int32_t j : met) pairs.emplace_back(i, j);
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

std::vector<char> NearOthers(const std::vector<TRect2D>& rects, float margin, int32_t split, TIndexPairs* paired) {
  std::vector<char> near(rects.size(), 0);
  TIndexPairs pairs = CandidatePairs(rects, margin, split);
  for (const auto& [i, j] : pairs) {
    const auto a = static_cast<size_t>(i), b = static_cast<size_t>(j);
    if (RectsOverlap(rects[a], rects[b], margin)) near[a] = near[b] = 1;
  }
  if (paired) *paired = std::move(pairs);
  return near;
}

std::vector<int32_t> NearGroups(const std::vector<TRect2D>& rects, float margin, TIndexPairs* near) {
  // Disjoint sets, each named by its smallest member.
  std::vector<int32_t> root(rects.size());
  std::iota(root.begin(), root.end(), 0);
  auto find = [&root](int32_t i) {
    while (root[static_cast<size_t>(i)] != i)
      i = root[static_cast<size_t>(i)] = root[static_cast<size_t>(root[static_cast<size_t>(i)])];
    return i;
  };
  for (const auto& [i, j] : CandidatePairs(rects, margin)) {
    if (!RectsOverlap(rects[static_cast<size_t>(i)], rects[static_cast<size_t>(j)], margin)) continue;
    if (near) near->emplace_back(i, j);
    const int32_t a = find(i), b = find(j);
    root[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
  }
  for (size_t i = 0; i < rects.size(); ++i) root[i] = find(static_cast<int32_t>(i));
  return root;
}

}  // namespace zn::weld
