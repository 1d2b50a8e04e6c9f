#pragma once
// Whole-pixel rectangle steps shared by painters and overlays.
#include <cstdint>

#include "platform/point_rect.h"

namespace zn {

// R grown by Dx on the left and right and by Dy at the top and bottom
// (shrunk for negative amounts).
inline TRect InflateRect(const TRect& r, int32_t dx, int32_t dy) {
  return {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}

inline TRect OffsetRect(const TRect& r, int32_t dx, int32_t dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

}  // namespace zn
