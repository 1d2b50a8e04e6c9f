#pragma once
// Minimum, maximum and union of bounds as std::fmin, std::fmax and
// RectUnion give them (a NaN gives way to the other value), inline: the
// library calls cost more than the comparisons, and the welder takes the
// bounds of every segment it makes and of every ring, hundreds of thousands
// in a large weld. A tie of zeros may give either sign, as the library's
// may (the compiler swaps their arguments at will); bounds only compare.
#include "geometry/vector2d.h"

namespace zn::weld {

inline float MinOf(float a, float b) { return a < b || b != b ? a : b; }
inline float MaxOf(float a, float b) { return a > b || b != b ? a : b; }

inline TRect2D UnionOf(const TRect2D& a, const TRect2D& b) {
  return {MinOf(a.Left, b.Left), MinOf(a.Top, b.Top), MaxOf(a.Right, b.Right), MaxOf(a.Bottom, b.Bottom)};
}

// UnionOf for bounds that hold no NaN: plain comparisons, which the
// compiler makes single minimum and maximum instructions, for walks that
// take a union for every segment.
inline TRect2D UnionOfSound(const TRect2D& a, const TRect2D& b) {
  return {b.Left < a.Left ? b.Left : a.Left, b.Top < a.Top ? b.Top : a.Top, a.Right < b.Right ? b.Right : a.Right,
          a.Bottom < b.Bottom ? b.Bottom : a.Bottom};
}

// UnionOf where B holds no NaN: UnionOf's own comparisons without its NaN
// test, so that ties (signs of zero) and a NaN in A go as UnionOf sends
// them, which UnionOfSound's order does not keep.
inline TRect2D UnionOfNumbers(const TRect2D& a, const TRect2D& b) {
  return {a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top, a.Right > b.Right ? a.Right : b.Right,
          a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

// Left <= Right and Top <= Bottom, as the bounds of a sound segment are (a
// NaN is in no order).
inline bool SidesInOrder(const TRect2D& r) { return r.Left <= r.Right && r.Top <= r.Bottom; }

// RectsOverlap for bounds whose sides are in order.
inline bool NearBounds(const TRect2D& a, const TRect2D& b, float margin) {
  return a.Right + margin >= b.Left && a.Bottom + margin >= b.Top && b.Right + margin >= a.Left &&
         b.Bottom + margin >= a.Top;
}

}  // namespace zn::weld
