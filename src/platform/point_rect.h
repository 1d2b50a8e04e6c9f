#pragma once
// Integer pixel point and rectangle, in the corner form the windowing layer
// uses (Right and Bottom are exclusive edges, not a width and height).
#include <cstdint>

namespace zn {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

static_assert(sizeof(TPoint) == 8 && sizeof(TRect) == 16);

}  // namespace zn
