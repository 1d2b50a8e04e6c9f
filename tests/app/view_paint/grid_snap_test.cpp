/*
 * Checks the grid snap on plain records, without a window. The grid settings and a rectangle or a
 * point go in, and the candidate found for each axis is written into a TSnapData. A rectangle
 * names the edges that may snap, while a point takes part on both axes. The view matrix gives the
 * pixels per unit, and the reach of a line and the doubling of narrow steps are measured in
 * pixels.
 */
#include "app/view_paint/grid_snap.h"

#include <gtest/gtest.h>

namespace zn::test {
namespace {

TGridSnapSettings Grid(TPoint2D spacing, const IMatrix* view, bool on = true) { return {on, spacing, view}; }

TSnapRequest RectRequest(TRect2D r, TSnapEdges edges, float scale = 1) { return {r, scale, edges}; }

class GridSnap : public ::testing::Test {
 protected:
  // One pixel per unit here and four in the other matrix, so the same spacing counts as narrow in
  // one and wide in the other.
  TRef<IMatrix> unit = AffineToIMatrix({0, 0, 1, 0, 0, 1});
  TRef<IMatrix> zoomed = AffineToIMatrix({0, 0, 4, 0, 0, 4});
};

TEST_F(GridSnap, SnapOffLeavesTheRecordUntouched) {
  TSnapData snap;
  // Non-default values, so that even a reset of the record would be noticed.
  snap.DistX = 7;
  snap.XHint = "other";
  const TSnapData before = snap;
  SnapRectToGrid(Grid({5, 5}, unit.get(), false), RectRequest({11, 11, 31, 31}, {seLeft, seTop}), snap);
  SnapPointToGrid(Grid({5, 5}, unit.get(), false), {11, 11}, 1, snap);
  EXPECT_EQ(snap.DistX, before.DistX);
  EXPECT_EQ(snap.XHint, before.XHint);
  EXPECT_EQ(snap.SnapY, before.SnapY);
  EXPECT_EQ(snap.YEdge, before.YEdge);
}

TEST_F(GridSnap, RectangleEdgesTable) {
  // Left 11 goes to 10 with an offset of -1, and right 29 to 30 with +1; when both may snap, the
  // left edge decides. A spacing of 10 is 40 pixels in the zoomed view and stays as it is. A
  // spacing of 5 at one pixel per unit doubles to 10 and then 20, so 11 goes up to 20 by 9 instead
  // of to the nearer 10. A spacing of 0 switches off that axis alone.
  struct Case {
    const char* what;
    TPoint2D spacing;
    const IMatrix* view;
    TRect2D rect;
    TSnapEdges edges;
    TSnapEdge xEdge;
    float snapX, offsetX;
    TSnapEdge yEdge;
    float snapY;
  };
  const Case cases[] = {
      {"left wins over right", {10, 10}, zoomed.get(), {11, 0, 29, 5}, {seLeft, seRight}, seLeft, 10, -1, seNone,
       kSnapNoCandidate},
      {"right alone", {10, 10}, zoomed.get(), {11, 0, 29, 5}, {seRight}, seRight, 30, 1, seNone, kSnapNoCandidate},
      {"steps under 20 px double (5 -> 20)", {5, 5}, unit.get(), {11, 0, 50, 50}, {seLeft}, seLeft, 20, 9, seNone,
       kSnapNoCandidate},
      {"top wins over bottom", {10, 10}, zoomed.get(), {0, 21, 5, 39}, {seTop, seBottom}, seNone, kSnapNoCandidate, 0,
       seTop, 20},
      {"no X spacing", {0, 10}, zoomed.get(), {11, 21, 29, 39}, {seLeft, seTop}, seNone, kSnapNoCandidate, 0, seTop,
       20},
  };
  for (const Case& c : cases) {
    TSnapData snap;
    SnapRectToGrid(Grid(c.spacing, c.view), RectRequest(c.rect, c.edges), snap);
    EXPECT_EQ(snap.XEdge, c.xEdge) << c.what;
    EXPECT_EQ(snap.XTargetEdge, c.xEdge) << c.what;
    EXPECT_FLOAT_EQ(snap.SnapX, c.snapX) << c.what;
    EXPECT_FLOAT_EQ(snap.OffsetX, c.offsetX) << c.what;
    EXPECT_EQ(snap.YEdge, c.yEdge) << c.what;
    EXPECT_FLOAT_EQ(snap.SnapY, c.snapY) << c.what;
    if (c.xEdge != seNone) {
      EXPECT_EQ(snap.XHint, kGridSnapHint) << c.what;
      // The grid leaves the distance unset even when it finds a line.
      EXPECT_EQ(snap.DistX, kSnapNoCandidate) << c.what;
    }
  }
}

TEST_F(GridSnap, AWeakPullNamesNoTargetAndATakenAxisIsLeftAlone) {
  TSnapData weak;
  // 20 units from the line at 1 px per unit: half the reach, a partial pull.
  SnapRectToGrid(Grid({100, 100}, unit.get()), RectRequest({80, 0, 90, 5}, {seLeft}), weak);
  // The edge is still recorded, but the offset covers just a part of the 20 units and the hint
  // stays empty.
  EXPECT_EQ(weak.XEdge, seLeft);
  EXPECT_GT(weak.OffsetX, 0);
  EXPECT_LT(weak.OffsetX, 20);
  EXPECT_EQ(weak.XHint, "");

  TSnapData far;
  // 150 lies 50 pixels from both 100 and 200, so neither line reaches it.
  SnapRectToGrid(Grid({100, 100}, unit.get()), RectRequest({150, 0, 150, 5}, {seLeft}), far);
  EXPECT_EQ(far.XEdge, seNone) << "beyond 40 pixels";

  TSnapData taken;
  // A distance already in the record marks the axis as taken, and the grid then writes nothing
  // there, although 10 would be only one unit away.
  taken.DistX = 3;
  SnapRectToGrid(Grid({10, 10}, zoomed.get()), RectRequest({11, 0, 29, 5}, {seLeft}), taken);
  EXPECT_EQ(taken.XEdge, seNone);
  EXPECT_EQ(taken.DistX, 3);
}

TEST_F(GridSnap, PointsSnapToEveryStepWithoutDoubling) {
  TSnapData snap;
  // 11 goes to 10 and 24 to 25. For a rectangle the same 5 unit steps would have doubled to 20.
  SnapPointToGrid(Grid({5, 5}, unit.get()), {11, 24}, 1, snap);
  EXPECT_EQ(snap.XTargetEdge, seLeft);
  EXPECT_EQ(snap.YTargetEdge, seTop);
  // A point has no edge of its own to name, so only the target edge is set.
  EXPECT_EQ(snap.XEdge, seNone);
  EXPECT_FLOAT_EQ(snap.SnapX, 10);
  EXPECT_FLOAT_EQ(snap.OffsetX, -1);
  EXPECT_FLOAT_EQ(snap.SnapY, 25);
  EXPECT_EQ(snap.YHint, kGridSnapHint);
}

}  // namespace
}  // namespace zn::test
