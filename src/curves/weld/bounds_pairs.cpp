#include "curves/weld/bounds_pairs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zn::weld {
namespace {

// Added to the margin, so that rounding in the callers' tests never finds
// an overlap that the grid missed.
constexpr double kSlack = 1.0;
// A rectangle spanning more cells than this is paired by a plain scan.
constexpr int64_t kMaxCellsPerRect = 64;

struct TBox {
  double Left, Top, Right, Bottom;
};

bool Overlap(const TBox& a, const TBox& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// Sorts pairs of indices below N by I, then J: bucketed by I, each bucket
// (the few neighbours of one box) then sorted by J.
void SortPairs(TIndexPairs& pairs, int32_t n) {
  std::vector<int32_t> start(static_cast<size_t>(n) + 1, 0);
  for (const auto& [i, j] : pairs) ++start[static_cast<size_t>(i) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  TIndexPairs sorted(pairs.size());
  for (const auto& pair : pairs) sorted[static_cast<size_t>(start[static_cast<size_t>(pair.first)]++)] = pair;
  // Start now holds the ends of the buckets.
  int32_t from = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t to = start[static_cast<size_t>(k)];
    if (to - from > 1) std::sort(sorted.begin() + from, sorted.begin() + to);
    from = to;
  }
  pairs = std::move(sorted);
}

}  // namespace

TIndexPairs CandidatePairs(const std::vector<TRect2D>& rects, float margin, int32_t split,
                           const std::vector<int32_t>* kinds) {
  const auto n = static_cast<int32_t>(rects.size());
  TIndexPairs pairs;
  if (n < 2) return pairs;
  const double grow = margin + kSlack;
  std::vector<TBox> boxes;
  boxes.reserve(rects.size());
  constexpr double kInf = std::numeric_limits<double>::infinity();
  TBox all{kInf, kInf, -kInf, -kInf};
  for (const TRect2D& r : rects) {
    const TBox b{std::min(r.Left, r.Right) - grow, std::min(r.Top, r.Bottom) - grow, std::max(r.Left, r.Right) + grow,
                 std::max(r.Top, r.Bottom) + grow};
    boxes.push_back(b);
    all = {std::min(all.Left, b.Left), std::min(all.Top, b.Top), std::max(all.Right, b.Right),
           std::max(all.Bottom, b.Bottom)};
  }

  // About one cell per rectangle over the area they cover.
  const double width = all.Right - all.Left, height = all.Bottom - all.Top;
  const double cell = std::max({std::sqrt(width * height / n), std::max(width, height) / n, 1e-9});
  const auto cols = static_cast<int64_t>(width / cell) + 1;
  const auto rows = static_cast<int64_t>(height / cell) + 1;
  auto column = [&](double x) { return std::clamp<int64_t>(static_cast<int64_t>((x - all.Left) / cell), 0, cols - 1); };
  auto row = [&](double y) { return std::clamp<int64_t>(static_cast<int64_t>((y - all.Top) / cell), 0, rows - 1); };

  auto sameKind = [kinds](int32_t i, int32_t j) {
    return kinds && (*kinds)[static_cast<size_t>(i)] == (*kinds)[static_cast<size_t>(j)];
  };

  // The cells each box spans, found once. Column and row grow with the
  // coordinate, so the cell holding the corner where the overlap of two
  // boxes begins is made of the larger first column and first row.
  struct TSpan {
    int64_t Col0, Row0, Col1, Row1;
  };
  std::vector<TSpan> spans;
  spans.reserve(boxes.size());
  for (const TBox& b : boxes) spans.push_back({column(b.Left), row(b.Top), column(b.Right), row(b.Bottom)});

  // Cell contents as one array: counts, starts, then the entries.
  std::vector<int32_t> large;
  std::vector<int64_t> start(static_cast<size_t>(cols * rows) + 1, 0);
  auto forCells = [&](const TSpan& b, auto&& fn) {
    for (int64_t y = b.Row0; y <= b.Row1; ++y)
      for (int64_t x = b.Col0; x <= b.Col1; ++x) fn(static_cast<size_t>(y * cols + x));
  };
  std::vector<char> isLarge(rects.size(), 0);
  for (int32_t i = 0; i < n; ++i) {
    const TSpan& b = spans[static_cast<size_t>(i)];
    if ((b.Col1 - b.Col0 + 1) * (b.Row1 - b.Row0 + 1) > kMaxCellsPerRect) {
      isLarge[static_cast<size_t>(i)] = 1;
      large.push_back(i);
      continue;
    }
    forCells(b, [&](size_t c) { ++start[c + 1]; });
  }
  for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<int32_t> entries(static_cast<size_t>(start.back()));
  std::vector<int64_t> fill(start.begin(), start.end() - 1);
  for (int32_t i = 0; i < n; ++i)
    if (!isLarge[static_cast<size_t>(i)])
      forCells(spans[static_cast<size_t>(i)], [&](size_t c) { entries[static_cast<size_t>(fill[c]++)] = i; });

  // A pair is reported in the one cell that holds the corner where the
  // overlap of the two boxes begins. A cell lists its boxes by index, so
  // with Split the first set comes before the second.
  const bool across = split > 0;
  for (size_t c = 0; c + 1 < start.size(); ++c) {
    const auto first = entries.begin() + start[c], last = entries.begin() + start[c + 1];
    const int64_t second = across ? start[c] + (std::lower_bound(first, last, split) - first) : start[c + 1];
    for (int64_t p = start[c]; p < second; ++p) {
      for (int64_t q = across ? second : p + 1; q < start[c + 1]; ++q) {
        const int32_t i = entries[static_cast<size_t>(p)], j = entries[static_cast<size_t>(q)];
        if (sameKind(i, j)) continue;
        const TSpan& si = spans[static_cast<size_t>(i)];
        const TSpan& sj = spans[static_cast<size_t>(j)];
        const auto home = static_cast<size_t>(std::max(si.Row0, sj.Row0) * cols + std::max(si.Col0, sj.Col0));
        if (home == c && Overlap(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(j)]))
          pairs.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
  }
  // Large boxes meet every other box once (two large ones from the first).
  for (const int32_t i : large) {
    for (int32_t j = 0; j < n; ++j) {
      if (j == i || (isLarge[static_cast<size_t>(j)] && j < i) || (across && (i < split) == (j < split)) ||
          sameKind(i, j))
        continue;
      if (Overlap(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(j)]))
        pairs.emplace_back(std::min(i, j), std::max(i, j));
    }
  }
  SortPairs(pairs, n);
  return pairs;
}

std::vector<char> NearOthers(const std::vector<TRect2D>& rects, float margin, int32_t split) {
  std::vector<char> near(rects.size(), 0);
  for (const auto& [i, j] : CandidatePairs(rects, margin, split)) {
    const auto a = static_cast<size_t>(i), b = static_cast<size_t>(j);
    if (RectsOverlap(rects[a], rects[b], margin)) near[a] = near[b] = 1;
  }
  return near;
}

}  // namespace zn::weld
