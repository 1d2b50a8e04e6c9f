#pragma once
// One shape line of the shape-art list: the outline's bytes as hexadecimal
// between the first "<$" and the first "$>" of the line, in the layout of
// the end-cap lines (end_cap_line.h): int32 point count (1..100000), one
// point type a point, then X and Y of every point as 32-bit floats. The
// outline fills with the winding rule.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/end_cap_path.h"

namespace zn {

// The outline of Line; null when the first "$>" does not follow the first
// "<$" with at least two digits between them, or the bytes hold no valid
// outline.
std::unique_ptr<TCapPath> ParseShapeArtPath(std::string_view line);
// The line of an outline (the inverse of ParseShapeArtPath).
std::string ShapeArtLine(const TCapPath& path);

}  // namespace zn
