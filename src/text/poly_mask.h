#pragma once
// TPolyMask: a scan-line rasteriser of outlines into per-row crossing lists.
// Each row keeps the X positions where edges cross its centre line, with
// the edge direction (+1 going down, -1 going up), sorted by X. A run of the
// row whose direction sum is negative is inside (the orientation of glyph
// outlines with y downward); a positive sum is outside. Optical kerning and
// the optical centre read the per-row extents and coverage.
//
// Everything outside rows 0..Height-1 is ignored; horizontal edges add
// nothing. No operation throws.
#include <cstdint>
#include <vector>

#include "foundation/bitmap/byte_map.h"

namespace zn {

struct TMaskCrossing {
  float X = 0;
  int32_t Direction = 0;
};

class TPolyMask {
 public:
  TPolyMask(int32_t width, int32_t height);

  int32_t MaxX() const { return maxX_; }
  int32_t MaxY() const { return maxY_; }
  // Rows that received crossings; MaxInt and -1 when none did.
  int32_t MinRow() const { return minRow_; }
  int32_t MaxRow() const { return maxRow_; }
  // The row's crossings in X order; empty outside the mask.
  const std::vector<TMaskCrossing>& Crossings(int32_t row) const;

  void AddEdge(float x1, float y1, float x2, float y2);
  // The cubic flattened to chords that stray from it by at most Tolerance
  // (at most 20 halvings deep).
  void AddBezier(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, float tolerance);
  // Inserts before the first crossing whose X is not smaller.
  void AddCrossing(int32_t row, int32_t direction, float x);

  // Sets the inside pixels of rows MinRow..MaxRow of Map (which must be at
  // least the mask's size) to 255. Stops once *Abort turns true.
  void FillMap(TByteMap& map, const bool* abort = nullptr) const;
  void FillRow(int32_t row, TByteMap& map) const;

  // The smallest and largest crossing X of the row; true when the largest
  // is above 0.
  bool RowExtent(int32_t row, float& minX, float& maxX) const;
  // The summed length of the row's inside runs and their length-weighted
  // middle; false when the row has no inside.
  bool RowCoverage(int32_t row, float& centre, float& length) const;
  // The extent over all rows and the area centroid in X; false when no row
  // has an inside.
  bool MaskStats(float& minX, float& maxX, float& centroid) const;

 private:
  // Calls Span(start, end) for every inside run of the row.
  template <class F>
  void ForEachSpan(int32_t row, F&& span) const;
  void FlattenBezier(const float* p, float tolerance, int32_t depth);

  float maxXf_;
  float maxYf_;
  int32_t maxX_;
  int32_t maxY_;
  int32_t minRow_;
  int32_t maxRow_ = -1;
  std::vector<std::vector<TMaskCrossing>> rows_;
};

// How far B must move right to clear A, in mask pixels: the largest row
// overlap, and the centroid tests; 0 when either is missing.
float MaxOverlap(const TPolyMask* a, const TPolyMask* b);
// The distance B moves to look evenly spaced after A: MaxOverlap plus a
// gap of 0.7 f Amount that grows where A's right side is open (f from 1 to
// 5). X statistics are taken relative to Offset. 0 unless both masks have
// an inside.
float OpticalSpacing(const TPolyMask* a, const TPolyMask* b, float offset, float amount);

}  // namespace zn
