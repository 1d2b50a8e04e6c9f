#pragma once
// TColorSpreadRows: the tracer's edge strength, row by row. A pixel's edge
// strength grows with the colour spread of its 3 x 3 and 5 x 5 blocks: each
// the sum of squared distances from the block's mean colour, per channel
// (N Q - T^2) / N with T the sum and Q the sum of squares, exact in
// integers. Pixels within 2 of the border stay 0.
//
// Drawings are mostly areas of one colour, where every block is plain and
// the strength 0. Each row is read once, for the columns where it differs
// from the row above; a block is mixed only near such a column of its rows
// or where its lowest row changes colour. Per column the sums of the block
// rows slide down the picture, changing only in the columns where the row
// that enters differs from the row that leaves; blocks slide along a
// stretch of mixed blocks.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

class TColorSpreadRows {
 public:
  // Rows are asked for in order from FirstRow on, so that bands of rows can
  // be worked out apart.
  explicit TColorSpreadRows(const TBitmap32& picture, int32_t firstRow = 0);

  // Fills Out (the picture's width) with row Y's strengths, scaled so that
  // a spread of Scale is 255.
  void Row(int32_t y, float scale, uint8_t* out);

 private:
  // The sums of the red, green and blue values and of their squares over a
  // column or a block, in that order; two lanes more, always 0, so that a
  // sum is added in whole vector registers.
  using TChannelSums = std::array<int32_t, 8>;
  static constexpr int32_t kKeptRows = 6;

  // The columns where row R (from 1) differs from the row above.
  std::vector<int32_t>& ChangedColumns(int32_t r) { return changed_[std::size_t(r % kKeptRows)]; }
  void ReadRow(int32_t r);
  void MarkMixedBlocks(int32_t y);
  void SumColumns(int32_t y);
  void SumBlocksAlongRow(float scale, uint8_t* out) const;

  const TBitmap32& picture_;
  int32_t width_, height_;
  std::vector<int32_t> changed_[kKeptRows];
  int32_t readUpTo_ = 0;
  // Per pixel of the row: its 5 x 5 block holds more than one colour.
  std::vector<uint8_t> mixed_;
  // Per column: sums over the three and the five block rows of the row
  // they were last taken for (columnsRow_), or none (-1).
  std::vector<TChannelSums> columns3_, columns5_;
  int32_t columnsRow_ = -1;
  // Per column: the row its sums last slid to, so a column slides once.
  std::vector<int32_t> slidTo_;
};

}  // namespace zn
