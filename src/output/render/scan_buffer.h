#pragma once
// TScanBuffer turns outlines of straight edges and conics into horizontal
// spans, one list per pixel row, by the even-odd rule. Row r covers y from r
// to r + 1 and is sampled on the line y = r + 0.5; an edge crosses the rows
// whose sample line lies in (min y, max y], so a vertex shared by two edges
// is counted once, by the edge it ends lowest.
//
// Crossings are prepended to their row's chain in constant time (one pool
// for the whole buffer, no allocation per crossing) and every row is sorted
// once by SortRows before its spans are read. The colour index map of the
// renderer and the engraving hatcher read the spans.
#include <cstdint>
#include <vector>

#include "geometry/vector2d.h"
#include "output/render/scan_span.h"

namespace zn {

// One crossing of a row: +1 for an edge running towards larger y, -1 for
// one running upwards.
struct TScanLink {
  int32_t Direction = 0;
  float X = 0;
  // Pool index of the next crossing of the row; -1 at the end.
  int32_t Next = -1;
};

class TScanBuffer {
 public:
  // RowCount rows (negative counts as 0), every row empty.
  explicit TScanBuffer(int32_t rowCount);

  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }

  // The crossings of the straight edge P -> Q; nothing for a horizontal
  // edge or one wholly above row 0 or below the last row.
  void AddEdge(const TPoint2D& p, const TPoint2D& q);
  // The conic P0 -> Control -> P2 of Weight, halved until the point at its
  // middle lies within Tolerance (a squared distance) of its chord, then
  // added as the two edges to that middle point.
  void AddCurve(const TPoint2D& p0, const TPoint2D& control, const TPoint2D& p2, float tolerance, float weight);
  // Sorts every row's crossings by X.
  void SortRows();

  // The head of Row's chain; null for an empty row or one outside the
  // buffer. Valid until the next Add.
  const TScanLink* GetRow(int32_t row) const;
  // The link after Link in its chain, null at the end.
  const TScanLink* NextLink(const TScanLink& link) const;
  // The crossings of Row in chain order; empty as GetRow is null.
  std::vector<TScanLink> RowToList(int32_t row) const;
  // The spans of a sorted row: crossings 1-2, 3-4 ... (directions ignored;
  // a last unpaired crossing makes none), each with X2 the left and X1 the
  // right end. Empty for a row outside the buffer or without a span.
  TSpanList GetRowSpans(int32_t row) const;

 private:
  void AddLink(int32_t row, int32_t direction, float x);
  void AddCurveDepth(const TPoint2D& p0, const TPoint2D& control, const TPoint2D& p2, float tolerance, float weight,
                     int32_t depth);

  std::vector<int32_t> rows_;  // head pool index per row, -1 empty
  std::vector<TScanLink> links_;
};

}  // namespace zn
