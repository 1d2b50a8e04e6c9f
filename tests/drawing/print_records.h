#pragma once
// Readable failure messages for the records the drawing tests compare.
#include <ostream>

#include "drawing/update_list.h"
#include "platform/point_rect.h"

namespace zn {

inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

inline void PrintTo(const TUpdateArea& a, std::ostream* os) {
  PrintTo(a.Rect, os);
  *os << " #" << a.Priority;
}

}  // namespace zn
