/*
 * Builds a one-pixel outline from four FillRect strips that overlap at the corners.
 */
#include "foundation/bitmap/bitmap_frame.h"

namespace zn {

void FrameRect(TBitmap32& bitmap, const TRect& r, TColor32 color) {
  bitmap.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
  // Bottom is exclusive, so Bottom = 10 puts this strip on row 9.
  bitmap.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
  bitmap.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
  bitmap.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

}  // namespace zn
