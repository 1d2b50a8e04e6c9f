#pragma once
// TAiRawImage: the samples of a raster block of an Illustrator file as read
// from its hexadecimal data (rows from the top, Width x Channels bytes each)
// with its placement, and their conversion into a bitmap.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/affine_matrix.h"

namespace zn {

// Lower-left x and y, upper-right x and y, in file units.
struct TAiImageBounds {
  float Llx = 0, Lly = 0, Urx = 0, Ury = 0;
};

struct TAiRawImage {
  int32_t Height = 0, Width = 0;
  int32_t BitsPerComponent = 0;
  int32_t Channels = 0;  // 1 grey, 3 RGB, 4 CMYK
  bool IsMask = false;
  TAiImageBounds Bounds;
  TAffineMatrix Matrix;
  std::vector<uint8_t> Data;

  // The first byte of Row; null unless 8 bits per component and the row
  // lies inside Data.
  const uint8_t* RowData(int32_t row) const;
  // A bitmap of the samples (grey as equal red, green and blue; CMYK through
  // the ink model), or null for a size that is not positive, other than 8
  // bits per component, a channel count other than 1, 3 or 4, or too little
  // data.
  std::unique_ptr<TBitmap32> ToBitmap() const;
};

}  // namespace zn
