#pragma once
// The polygon that stands for a pixel outline: a path of whole-pixel
// corners walked in unit steps is replaced by the polygon with the fewest
// edges whose every edge passes near the corners it replaces (within
// thirteen sixteenths of a pixel in x and in y) and turns through fewer than
// four step directions; among those, the one with the least summed
// deviation (each edge's length times the root-mean-square distance of its
// corners from it). An edge that leaves pixels next to those corners on its
// wrong side (a visible step) is replaced by the same fit of its stretch
// within eleven sixteenths. The vertices are then moved within half a pixel to where
// the least-squares lines of their two edges meet, so the polygon follows
// the outline rather than its staircase, and, where an edge so placed
// leaves a pixel beside its steps on the wrong side, on within that half
// pixel to where their edges leave the fewest. An edge that still leaves
// one is fitted again within half a pixel, and the vertices placed anew.
//
// An open path (a border that ends where three colours meet) keeps its two
// ends exactly, so the borders that meet there still share the point; one
// that comes back to its start has no edge spanning half of it or more. A
// closed path starts at its topmost-leftmost corner, which is always a
// vertex, and no edge spans half the loop or more.
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

// Path: corners in unit steps, four-connected. A closed path does not repeat
// its first corner at the end. Returns the vertices; an open path's first
// and last are its ends. Fewer than two corners (one for a closed path)
// give an empty polygon.
std::vector<TPoint2D> OutlinePolygon(std::span<const TPoint> path, bool closed);

}  // namespace zn
