#pragma once
// The outline records of the developer console's "dump ~.dot": 10-byte
// records (16-bit code, 32-bit x, 32-bit y, little-endian, coordinates
// times 1000 rounded) for each contour of the curves: a header (code 0, x 0,
// y 1 when closed), the start point (code 2), then each segment's end point
// (code 2). A bent conic becomes quadratic pieces, each its control point
// (code 3) and end point: a conic whose midpoint lies within 0.15 of the
// plain quadratic's is one piece, else its halves are looked at alike.
#include <string>
#include <vector>

#include "geometry/curve/geo_curve.h"

namespace zn {

inline constexpr size_t kOutlineRecordSize = 10;

std::string OutlineRecords(const std::vector<const TGeoCurve*>& curves);

}  // namespace zn
