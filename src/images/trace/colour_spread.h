#pragma once
// TColorSpreadRows: the tracer's edge strength, row by row. A pixel's edge
// strength grows with the colour spread of its 3 x 3 and 5 x 5 blocks: each
// the sum of squared distances from the block's mean colour, per channel
// (N Q - T^2) / N with T the sum and Q the sum of squares, exact in
// integers. Pixels within 2 of the border stay 0.
//
// Drawings are mostly areas of one colour, where every block is plain and
// the strength 0: such blocks are found by comparing pixels. The others are
// summed from column sums that slide down the picture (changing only where
// the entering and the leaving row differ), by blocks that slide along a
// stretch of mixed blocks.
#include <cstdint>
#include <vector>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

class TColorSpreadRows {
 public:
  explicit TColorSpreadRows(const TBitmap32& picture);

  // Fills Out (the picture's width) with row Y's strengths, scaled so that
  // a spread of Scale is 255. Rows must come in order from 0.
  void Row(int32_t y, float scale, uint8_t* out);

 private:
  // Sum and sum of squares of one channel over a column or a block.
  struct TChannelSums {
    int32_t Sum3 = 0, Squares3 = 0, Sum5 = 0, Squares5 = 0;
  };

  void MarkPlainBlocks(int32_t y);
  void SumColumns(int32_t y);
  void SumBlocksAlongRow(float scale, uint8_t* out) const;

  const TBitmap32& picture_;
  int32_t width_, height_;
  // Per column: rows in a row that repeat the pixel above, ending at the
  // block's lowest row so far.
  std::vector<int32_t> steadyRows_;
  int32_t steadyUpTo_ = -1;
  // Per pixel of the row: its 5 x 5 block is all one colour.
  std::vector<uint8_t> plain_;
  // Per column and channel: sums over the block rows of the row they were
  // last taken for (columnsRow_), or none (-1).
  std::vector<TChannelSums> columns_;
  int32_t columnsRow_ = -1;
};

}  // namespace zn
