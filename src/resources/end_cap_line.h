#pragma once
// One line of the end-cap list: the cap's outline as hexadecimal bytes
// between the first "<$" and the first "$>" after it, two digits a byte (an
// odd last digit is dropped). The bytes, little-endian:
//
//   offset  size  field
//   0       4     N, number of points, 1 .. 100000
//   4       N     point types (end_cap_path.h)
//   4 + N   8 N   points, X and Y as 32-bit floats
//
// Bytes after the points are ignored. Cap outlines lie in a frame whose x
// axis runs along the line beyond its end and whose unit is half the line
// width.
#include <memory>
#include <string_view>

#include "resources/end_cap_path.h"

namespace zn {

inline constexpr int32_t kMaxCapPoints = 100000;

// The cap the program offers when the list is missing or empty: a closed
// arrowhead through (-0.025, -5.238), (9.499, 0.002) and (-0.025, 5.238).
inline constexpr char kBuiltInCapLine[] = "<$03000000000181B139CDBCAB9DA7C0BAFB174184C4083BB139CDBCA89DA740$>";

// The outline of Line; null when the line holds no markers, fewer than two
// digits, a character that is no hexadecimal digit, N out of range, fewer
// bytes than N points need, or a coordinate that is not a finite number.
std::unique_ptr<TCapPath> ParseCapPath(std::string_view line);

}  // namespace zn
