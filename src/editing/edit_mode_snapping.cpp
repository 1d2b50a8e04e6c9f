/*
 * Collects snap targets for a dragged point or rectangle and runs them against it in a fixed
 * order. AddSnapTarget sorts the neighbours into the scene's lists, and the two scene routines
 * then offer the window's result, the page, guides and objects to one shared TSnapData. The
 * switches and the pause flag decide which groups take part.
 */
#include "editing/edit_mode_snapping.h"

#include <cmath>

namespace zn {
namespace {

constexpr TSnapEdges kCentres = TSnapEdges::FromBits(0x60);
constexpr TSnapEdges kFourEdges = TSnapEdges::FromBits(0x1E);
// The moving edges the window is asked for during a handle resize: first
// the horizontal ones, then the vertical ones.
constexpr uint8_t kHorizontalEdges = 0x0A;
// The two masks share no bit and together make the four edges: 0x0A | 0x14 = 0x1E. Neither holds a
// centre bit, so a resize asks the window about edges only.
constexpr uint8_t kVerticalEdges = 0x14;

// Strict comparisons also rule out the default page, whose sides are all 0.
bool PageValid(const TRect2D& page) { return page.Right > page.Left && page.Bottom > page.Top; }

// The moving edges that won on each axis.
uint8_t SnappedEdges(TSnapData& data) {
  if (data.XEdge != seNone) data.SnappedEdges.Include(data.XEdge);
  if (data.YEdge != seNone) data.SnappedEdges.Include(data.YEdge);
  return data.SnappedEdges.Bits();
}

// Returns a copy, because a resize queries the window twice and the second query clears the first
// result.
TSnapData WindowRectSnap(ISnapManager& window, const TRect2D& r, TSnapEdges edges, float scale) {
  window.ClearSnap();
  window.SnapRect(r, edges, scale);
  return *window.GetSnapData();
}

}  // namespace

// An unselected dimension line that is no guide lands in both lists; a selected guide lands in
// neither.
void AddSnapTarget(TSnapScene& scene, const TSnapChild& child, bool forRect, const TSnapObject& target) {
  if (child.Dimension && !child.Selected) scene.Guides.push_back(target);
  if (!child.Guide && !(forRect && child.Selected)) scene.Objects.push_back(target);
}

uint8_t SnapPointInScene(const TSnapScene& scene, const TPoint2D& p, float scale, TSnapData& data) {
  InitSnapData(data);
  if (scene.Window) {
    scene.Window->ClearSnap();
    scene.Window->SnapPoint(p, scale);
    // Overwrites the whole record, so the window has to come before the page, guides and objects.
    data = *scene.Window->GetSnapData();
  }
  if (scene.Switches.SnapToPage && PageValid(scene.Page)) {
    SnapPointToRect(p, scene.Page, kCentres, data, kPageCentreHint, scale);
    SnapPointToRect(p, scene.Page, kFourEdges, data, kPageBoundsHint, scale);
  }
  if (scene.Switches.Guides && scene.Switches.SnapToGuides)
    for (const TSnapObject& guide : scene.Guides) SnapPointToRect(p, guide.Rect, kFourEdges, data, guide.Hint, scale);
  if (scene.Paused && scene.Switches.SnapToObjects)
    for (const TSnapObject& object : scene.Objects)
      SnapPointToRect(p, object.Rect, kFourEdges, data, object.Hint, scale);
  return SnappedEdges(data);
}

uint8_t SnapRectInScene(const TSnapScene& scene, const TRect2D& r, TSnapEdges edges, float scale, TSnapData& data) {
  InitSnapData(data);
  if (scene.Window) {
    if (scene.HandleTransform) {
      // A resize follows the window on one axis only: the one that needs
      // the larger correction.
      const TSnapData across = WindowRectSnap(*scene.Window, r, TSnapEdges::FromBits(edges.Bits() & kHorizontalEdges), scale);
      const TSnapData down = WindowRectSnap(*scene.Window, r, TSnapEdges::FromBits(edges.Bits() & kVerticalEdges), scale);
      // Sizes are compared without sign: corrections of 3 across and -5 down choose down. A tie
      // also goes to down.
      data = std::fabs(across.OffsetX) > std::fabs(down.OffsetY) ? across : down;
    } else {
      data = WindowRectSnap(*scene.Window, r, edges, scale);
    }
    SnappedEdges(data);
  }
  if (scene.Switches.Guides && scene.Switches.SnapToGuides)
    for (const TSnapObject& guide : scene.Guides) SnapRectToRect(r, guide.Rect, edges, data, guide.Hint, kFourEdges, scale);
  if (scene.Paused) {
    if (scene.Switches.SnapToPage && PageValid(scene.Page)) {
      // Only moving centres are matched with the page centre: edges 0x7E leave 0x60, while a
      // resize with 0x0A leaves nothing to match.
      SnapRectToRect(r, scene.Page, TSnapEdges::FromBits(edges.Bits() & kCentres.Bits()), data, kPageCentreHint,
                     kCentres, scale);
      SnapRectToRect(r, scene.Page, edges, data, kPageBoundsHint, kFourEdges, scale);
    }
    if (scene.Switches.SnapToObjects)
      for (const TSnapObject& object : scene.Objects)
        SnapRectToRect(r, object.Rect, edges, data, object.Hint, kFourEdges, scale);
  }
  return SnappedEdges(data);
}

// Both centre edges share one word, and any value without a word, such as seNone, gives an empty
// string.
std::string SnapEdgeWord(TSnapEdge edge) {
  switch (edge) {
    case seLeft:
      return "Left";
    case seRight:
      return "Right";
    case seTop:
      return "Top";
    case seBottom:
      return "Bottom";
    case seCenterX:
    case seCenterY:
      return "Center";
    default:
      return {};
  }
}

}  // namespace zn
