#pragma once
// How the edges of an outline polygon place the pixels beside the steps
// they replace, and the settling of vertices to where their edges leave
// the fewest of those pixels on the wrong side.
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

// The pixels next to the steps between corner First and corner Last, as
// the edge from A to B places their centres: Wrong, on its wrong side (the
// pixels right of the path belong on its right, those left of it on its
// left); Close, on the right side but nearer to the edge than Clearance.
struct TPlacement {
  int32_t Wrong = 0, Close = 0;
  auto operator<=>(const TPlacement&) const = default;
};

// Path: corners in unit steps; the edge from A to B replaces corners
// First..Last.
TPlacement PlacePixels(std::span<const TPoint> path, int32_t first, int32_t last, const TPoint2D& a,
                       const TPoint2D& b, double clearance = 0);

// Where an edge between adjusted vertices leaves a pixel beside its steps
// on the wrong side, or its centre within a hair of the edge (where the
// arc round a vertex would cut it off), its end vertices are moved (within
// half a pixel of their corners, in eighths) to where their two edges
// leave the fewest such pixels, nearest to where the adjustment put them.
// Only the Fresh vertices move; an open path's ends stay where they are.
// Returns how the edges that end at a fresh vertex place their pixels.
std::vector<TPlacement> SettleVertices(std::span<const TPoint> path, std::span<const int32_t> corners,
                                       std::vector<TPoint2D>& vertices, bool closed, const std::vector<bool>& fresh);

}  // namespace zn
