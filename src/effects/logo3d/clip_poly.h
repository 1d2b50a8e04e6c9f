#pragma once
// Slab clipping of the bent 3-D logo: the outline of the logo, in its
// normalised plane (at most -1 to 1 on each axis), is cut into narrow
// vertical slabs so that each slab can be bent as an almost flat strip.
// TClipPoly keeps the pieces of outline edges that fall inside one slab and
// can close those pieces into polygons along the slab's left and right
// edges.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

struct TClipLine {
  TPoint2D Start;
  TPoint2D Finish;
  // The whole unclipped edge, end minus start; (0, 0) for closing pieces.
  TPoint2D Direction;
  // The caller's tag: a contour or colour index.
  int32_t Value = 0;
};

class TClipPoly {
 public:
  // Only Left and Right of Slab bound the slab; Top and Bottom are carried.
  explicit TClipPoly(const TRect2D& slab) : Slab(slab) {}

  // Appends the part of the edge A -> B whose x lies within the slab (bounds
  // inclusive), with the unclipped direction B - A; nothing when no part or
  // only one point of it lies inside.
  void AddClipped(const TPoint2D& a, const TPoint2D& b, int32_t value);

  // Null when Index is out of range.
  const TClipLine* GetLine(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(Lines.size()); }

  // A new poly of the same slab whose pieces, in drawing order, run along
  // this one's lines and close every run of equally tagged lines along the
  // slab edges, split at the heights where other pieces meet the edge. All
  // pieces have a zero Direction. This poly stays as it is.
  std::unique_ptr<TClipPoly> Close() const;

  TRect2D Slab;
  std::vector<TClipLine> Lines;

 private:
  // Adds the closing piece P -> Q, split along a slab edge at the heights
  // of LeftY or RightY.
  void AddEdge(const TPoint2D& p, const TPoint2D& q, int32_t tag, const std::vector<float>& leftY,
               const std::vector<float>& rightY);
};

}  // namespace zn
