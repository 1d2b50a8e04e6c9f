#pragma once
// Grid snapping of a document window, offered to the edit modes through the
// snap callbacks of its generic edit window. A rectangle's edges and a point
// are pulled onto the nearest grid line when they lie within reach; the
// pull weakens towards the edge of the reach (SnapStrength).
//
// Both routines leave the record untouched while snapping to the grid is
// off, and touch an axis only while nothing has snapped on it yet (its
// distance still at least 2147483647). A snap marks the axis as taken with
// distance 2147483648, which the later edge of the same axis still counts as
// free: of a rectangle's two edges the left (top) one is tried last and wins.
#include <string>

#include "drawing/snapping/snap_logic.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

// The target name a full pull shows.
inline constexpr char kGridSnapHint[] = "Grid";
// While a grid step measures less than this many pixels on screen, a
// rectangle snaps to every second line (doubling until it measures more).
inline constexpr float kGridSnapMinPixels = 20.0f;
// An axis whose distance is at least this has not snapped yet.
inline constexpr float kSnapFreeDistance = 2147483647.0f;

struct TGridSnapSettings {
  bool SnapToGrid = false;
  TPoint2D Spacing{};
  // The view's matrix (document to pixels); a rectangle's steps are
  // measured with it. Borrowed.
  const IMatrix* ViewMatrix = nullptr;
};

// Snaps the edges of Request.Rect named in Request.Edges (left, top, right,
// bottom) onto grid lines, at the zoom Request.Scale (pixels per unit).
void SnapRectToGrid(const TGridSnapSettings& grid, const TSnapRequest& request, TSnapData& snap);
// Snaps P onto the grid lines without doubling.
void SnapPointToGrid(const TGridSnapSettings& grid, const TPoint2D& p, float scale, TSnapData& snap);

}  // namespace zn
