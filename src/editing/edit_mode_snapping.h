#pragma once
// How the edit modes pull a dragged point or rectangle onto nearby targets.
// The targets come in order: whatever the edit window snaps to itself (grid,
// rulers), the page's centre and edges, guides and dimension lines, and the
// bounds of other objects. Rectangles (moved or resized selections) reach
// the page and other objects only once the pointer has rested, so that a
// quick drag is not caught by everything it passes; points (origins, nodes)
// snap to the page at once.
//
// Every routine clears Data first and leaves the best candidate per axis in
// it; the result is the set of moving edges that snapped (TSnapEdges bits,
// 0 for none). Scale is pixels per document unit.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/snapping/snap_logic.h"
#include "drawing/snapping/snap_manager.h"

namespace zn {

// The snap switches of the guide tools and the edit settings.
struct TSnapSwitches {
  bool Guides = true;         // guides are shown and in use
  bool SnapToGuides = true;
  bool SnapToPage = true;
  bool SnapToObjects = true;
};

// One rectangle to snap to and its name in the snap line's label.
struct TSnapObject {
  TRect2D Rect{};
  std::string Hint;
};

// What surrounds the dragged thing.
struct TSnapScene {
  // The edit window's own snapping; may be null.
  ISnapManager* Window = nullptr;
  TSnapSwitches Switches;
  // (0, 0) to the page size; ignored unless right > left and bottom > top.
  TRect2D Page{};
  // Unselected guides and dimension objects of the edited layer (for
  // rectangles the master page's too).
  std::vector<TSnapObject> Guides;
  // Other objects: for points every object that is no guide, for
  // rectangles every unselected one.
  std::vector<TSnapObject> Objects;
  // The pointer rested during the drag.
  bool Paused = false;
  // A handle resize runs: the window snaps one axis only.
  bool HandleTransform = false;
};

// What a child of the edited layer is to the snappers.
struct TSnapChild {
  bool Dimension = false;  // a dimension line or a guide
  bool Guide = false;
  bool Selected = false;
};
// Adds Target where Child belongs for a dragged rectangle (ForRect) or
// point: unselected dimension lines and guides are guides; every object but
// a guide, dimension lines included, is an object (for a rectangle only
// when unselected).
void AddSnapTarget(TSnapScene& scene, const TSnapChild& child, bool forRect, const TSnapObject& target);

// Target names of the page.
inline constexpr char kPageCentreHint[] = "Page Center";
inline constexpr char kPageBoundsHint[] = "Page Bounds";

uint8_t SnapPointInScene(const TSnapScene& scene, const TPoint2D& p, float scale, TSnapData& data);
// Moving edges Edges of R.
uint8_t SnapRectInScene(const TSnapScene& scene, const TRect2D& r, TSnapEdges edges, float scale, TSnapData& data);

// The words that follow a snap line's target name ("Page Center Left").
std::string SnapEdgeWord(TSnapEdge edge);

}  // namespace zn
