// Snapping a moving rectangle or point onto target rectangles.
#include "drawing/snapping/snap_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/assertion.h"

namespace zn {
namespace {

const TSnapEdges kAllEdges{seLeft, seTop, seRight, seBottom, seCenterX, seCenterY};

TRect2D Scaled(const TRect2D& r, float scale) {
  return {r.Left / scale, r.Top / scale, r.Right / scale, r.Bottom / scale};
}

TRect2D Transposed(const TRect2D& r) { return {r.Top, r.Left, r.Bottom, r.Right}; }

// One axis of a snap record, so that both axes are checked alike.
struct SnapAxis {
  TSnapEdge edge, targetEdge;
  float snap, offset, dist;
  std::string hint;
};

SnapAxis OnX(const TSnapData& d) { return {d.XEdge, d.XTargetEdge, d.SnapX, d.OffsetX, d.DistX, d.XHint}; }
SnapAxis OnY(const TSnapData& d) { return {d.YEdge, d.YTargetEdge, d.SnapY, d.OffsetY, d.DistY, d.YHint}; }

void ExpectNothing(const SnapAxis& a) {
  EXPECT_EQ(a.edge, seNone);
  EXPECT_EQ(a.targetEdge, seNone);
  EXPECT_EQ(a.snap, kSnapNoCandidate);
  EXPECT_EQ(a.dist, kSnapNoCandidate);
  EXPECT_EQ(a.offset, 0.0f);
  EXPECT_EQ(a.hint, "");
}

void ExpectNothingOnX(const TSnapData& d) { ExpectNothing(OnX(d)); }
void ExpectNothingOnY(const TSnapData& d) { ExpectNothing(OnY(d)); }

TEST(SnapEdges, BitsAreOneBytePerEdgeNumber) {
  EXPECT_EQ(TSnapEdges({seLeft}).Bits(), 0x02);
  EXPECT_EQ(TSnapEdges({seTop}).Bits(), 0x04);
  EXPECT_EQ(TSnapEdges({seRight}).Bits(), 0x08);
  EXPECT_EQ(TSnapEdges({seBottom}).Bits(), 0x10);
  EXPECT_EQ(TSnapEdges({seCenterX}).Bits(), 0x20);
  EXPECT_EQ(TSnapEdges({seCenterY}).Bits(), 0x40);
  EXPECT_EQ(kAllEdges.Bits(), 0x7E);
}

TEST(SnapData, InitClearsToNoCandidate) {
  TSnapData d;
  d.SnappedEdges = TSnapEdges{seLeft};
  d.XEdge = d.YEdge = d.XTargetEdge = d.YTargetEdge = seRight;
  d.SnapX = d.SnapY = d.OffsetX = d.OffsetY = d.DistX = d.DistY = 5.0f;
  d.XHint = d.YHint = "Page";
  InitSnapData(d);
  EXPECT_TRUE(d.SnappedEdges.Empty());
  ExpectNothingOnX(d);
  ExpectNothingOnY(d);
  EXPECT_EQ(d.SnapX, 2147483648.0f);
  EXPECT_EQ(d.DistY, 2147483648.0f);
}

TEST(SnapWeight, IsSquaredPixelDistancePlusOneWithinEightPixels) {
  struct Case {
    float scale, dx, dy, weight;
  } const cases[] = {
      {1.0f, 0.0f, 0.0f, 1.0f},
      {1.0f, 3.0f, 4.0f, 26.0f},
      {1.0f, 0.0f, -8.0f, 65.0f},
      {2.0f, 4.0f, 0.0f, 65.0f},
      {0.5f, 0.0f, 16.0f, 65.0f},
      {1.0f, 0.0f, 8.01f, kSnapNoCandidate},
      {2.0f, 3.0f, 3.0f, kSnapNoCandidate},
      {1.0f, -6.0f, 6.0f, kSnapNoCandidate},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(SnapWeight(c.scale, c.dx, c.dy), c.weight) << c.scale << " " << c.dx << " " << c.dy;
}

TEST(SnapStrength, FadesFromFullPullToNothingAtFortyPixels) {
  struct Case {
    float scale, target, value;
    bool ok;
    float offset, strength;
  } const cases[] = {
      {1.0f, 5.0f, 5.0f, true, 0.0f, 1.0f},
      {1.0f, 0.0f, 8.0f, true, -8.0f, 1.0f},        // within snapping reach: full pull
      {1.0f, 10.0f, 0.0f, true, 10.0f, 1.0f},       // pull 0.924 counts as full
      {1.0f, 20.0f, 0.0f, true, 20.0f, 0.416667f},  // 1.05 * (0.05 / 0.1125 - 1 / 21)
      {2.0f, 10.0f, 0.0f, true, 10.0f, 0.416667f},  // the same 20 pixels at twice the zoom
      {1.0f, -30.0f, 0.0f, true, -30.0f, 0.0932857f},
      {1.0f, 40.0f, 0.0f, true, 40.0f, 0.0f},
      {1.0f, 41.0f, 0.0f, false, 0.0f, 0.0f},
      {0.5f, 0.0f, 81.0f, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    float offset = -99.0f;
    float strength = -99.0f;
    EXPECT_EQ(SnapStrength(c.scale, c.target, c.value, offset, strength), c.ok) << c.target << " " << c.value;
    EXPECT_FLOAT_EQ(offset, c.offset) << c.target << " " << c.value;
    EXPECT_NEAR(strength, c.strength, 1e-5f) << c.target << " " << c.value;
  }
}

// A moving rectangle whose near edge lies GapPx pixels from the target's near
// edge, at several zooms and on both axes; centres and far edges are far off.
TEST(SnapRectToRect, NearEdgeSnapsWithinEightPixelsOnly) {
  struct Case {
    bool vertical;
    float scale, gapPx;
    bool snaps;
  } const cases[] = {
      {false, 1.0f, 3.0f, true}, {false, 1.0f, 9.0f, false}, {false, 1.0f, 8.0f, true},  {false, 1.0f, -3.0f, true},
      {false, 2.0f, 3.0f, true}, {false, 0.5f, 3.0f, true},  {false, 0.5f, 9.0f, false}, {true, 1.0f, 3.0f, true},
      {true, 1.0f, 9.0f, false}, {true, 2.0f, -5.0f, true},  {true, 0.25f, 9.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << " " << c.scale << " " << c.gapPx);
    TRect2D target = Scaled({0, 0, 400, 400}, c.scale);
    TRect2D moving = Scaled({c.gapPx, 100, c.gapPx + 80, 140}, c.scale);
    if (c.vertical) {
      target = Transposed(target);
      moving = Transposed(moving);
    }
    TSnapData d;
    SnapRectToRect(moving, target, kAllEdges, d, "Page", kAllEdges, c.scale);
    ExpectNothing(c.vertical ? OnX(d) : OnY(d));
    const SnapAxis along = c.vertical ? OnY(d) : OnX(d);
    if (!c.snaps) {
      ExpectNothing(along);
      continue;
    }
    EXPECT_EQ(along.edge, c.vertical ? seTop : seLeft);
    EXPECT_EQ(along.targetEdge, c.vertical ? seTop : seLeft);
    EXPECT_EQ(along.snap, 0.0f);
    EXPECT_FLOAT_EQ(along.offset, -c.gapPx / c.scale);
    EXPECT_FLOAT_EQ(along.dist, c.gapPx * c.gapPx + 1);
    EXPECT_EQ(along.hint, "Page");
  }
}

TEST(SnapRectToRect, MovingCentreIsRecordedBeforeANearerEdge) {
  // Centre 48.5 is 1.5 from the target centre; the left edge only 0.5 from
  // the target's left edge.
  TSnapData d;
  SnapRectToRect({0.5f, 10, 96.5f, 30}, {0, 0, 100, 100}, kAllEdges, d, "Page", kAllEdges, 1.0f);
  EXPECT_EQ(d.XEdge, seCenterX);
  EXPECT_EQ(d.XTargetEdge, seCenterX);
  EXPECT_FLOAT_EQ(d.OffsetX, 1.5f);
  EXPECT_FLOAT_EQ(d.DistX, 3.25f);

  // Without the centre among the moving edges the left edge snaps.
  InitSnapData(d);
  SnapRectToRect({0.5f, 10, 96.5f, 30}, {0, 0, 100, 100}, {seLeft, seRight}, d, "Page", kAllEdges, 1.0f);
  EXPECT_EQ(d.XEdge, seLeft);
  EXPECT_EQ(d.XTargetEdge, seLeft);
  EXPECT_FLOAT_EQ(d.OffsetX, -0.5f);
}

TEST(SnapRectToRect, NearestTargetEdgeWinsAndTheFirstTriedOnATie) {
  // Moving centre 50: target centre 52 and target left 48 are equally near,
  // and the centre is tried first.
  TSnapData d;
  SnapRectToRect({48, 10, 52, 30}, {48, 0, 56, 100}, kAllEdges, d, "T", {seLeft, seCenterX}, 1.0f);
  EXPECT_EQ(d.XEdge, seCenterX);
  EXPECT_EQ(d.XTargetEdge, seCenterX);
  EXPECT_FLOAT_EQ(d.OffsetX, 2.0f);

  // Target centre 47.5, left 44, right 51: the nearest, the right edge, wins.
  InitSnapData(d);
  SnapRectToRect({48, 10, 52, 30}, {44, 0, 51, 100}, kAllEdges, d, "T", kAllEdges, 1.0f);
  EXPECT_EQ(d.XEdge, seCenterX);
  EXPECT_EQ(d.XTargetEdge, seRight);
  EXPECT_FLOAT_EQ(d.OffsetX, 1.0f);
}

TEST(SnapRectToRect, BestCandidatePerAxisCarriesOverBetweenTargets) {
  const TRect2D moving{3, 3, 23, 23};
  TSnapData d;
  // A: left edge 3 away on X, top edge 3 away on Y.
  SnapRectToRect(moving, {0, 0, 200, 200}, kAllEdges, d, "A", kAllEdges, 1.0f);
  // B: equally near on X (left 6), so A stays; nearer on Y (top 2).
  SnapRectToRect(moving, {6, 2, 200, 200}, kAllEdges, d, "B", kAllEdges, 1.0f);
  // C: farther on both axes.
  SnapRectToRect(moving, {-1, -3, 200, 200}, kAllEdges, d, "C", kAllEdges, 1.0f);
  EXPECT_EQ(d.XHint, "A");
  EXPECT_FLOAT_EQ(d.OffsetX, -3.0f);
  EXPECT_EQ(d.SnapX, 0.0f);
  EXPECT_EQ(d.YHint, "B");
  EXPECT_FLOAT_EQ(d.OffsetY, -1.0f);
  EXPECT_EQ(d.SnapY, 2.0f);
  EXPECT_TRUE(d.SnappedEdges.Empty());  // the provider's to fill
}

TEST(SnapRectToRect, AnExactlyAlignedEdgeIsNoNewCandidate) {
  // The left edges already coincide: a shift of 0 equals the cleared offset.
  TSnapData d;
  SnapRectToRect({0, 100, 20, 120}, {0, 0, 400, 400}, kAllEdges, d, "Page", kAllEdges, 1.0f);
  ExpectNothingOnX(d);
}

TEST(SnapRectToRect, ReachIsMeasuredInPixelsAtEveryZoom) {
  const TRect2D target{0, 0, 100, 100};
  TSnapData d;
  // Zoomed out to half a pixel per unit: 12 units right of the target are
  // 6 pixels, so the moving left edge snaps to the target's right edge.
  SnapRectToRect({112, 20, 132, 40}, target, kAllEdges, d, "T", kAllEdges, 0.5f);
  EXPECT_EQ(d.XEdge, seLeft);
  EXPECT_EQ(d.XTargetEdge, seRight);
  EXPECT_FLOAT_EQ(d.OffsetX, -12.0f);

  // Zoomed in to 4 pixels per unit: 3 units below the target are 12 pixels,
  // too far apart for the left edges (2 pixels apart) to snap.
  InitSnapData(d);
  SnapRectToRect({0.5f, 103, 20, 110}, target, kAllEdges, d, "T", kAllEdges, 4.0f);
  ExpectNothingOnX(d);
  ExpectNothingOnY(d);
}

TEST(SnapPointToRect, SnapsEachAxisOntoTheAllowedTargetEdges) {
  const TRect2D target{0, 0, 100, 100};
  TSnapData d;
  SnapPointToRect({51, 2}, target, {seCenterX}, d, "Page", 1.0f);
  EXPECT_EQ(d.XEdge, seCenterX);
  EXPECT_EQ(d.XTargetEdge, seCenterX);
  EXPECT_EQ(d.SnapX, 50.0f);
  EXPECT_FLOAT_EQ(d.OffsetX, -1.0f);
  EXPECT_EQ(d.XHint, "Page");
  ExpectNothingOnY(d);

  InitSnapData(d);
  SnapPointToRect({51, 2}, target, kAllEdges, d, "Page", 1.0f);
  EXPECT_EQ(d.XTargetEdge, seCenterX);
  EXPECT_EQ(d.YEdge, seCenterY);
  EXPECT_EQ(d.YTargetEdge, seTop);
  EXPECT_FLOAT_EQ(d.OffsetY, -2.0f);
}

TEST(SnapPointToRect, OnlyPointsWithinEightPixelsOfTheTargetSnap) {
  const TRect2D target{0, 0, 100, 100};
  struct Case {
    TPoint2D p;
    float scale;
    bool snaps;
  } const cases[] = {
      {{108, 50}, 1.0f, true},   // on the widened border
      {{109, 50}, 1.0f, false},  //
      {{112, 50}, 0.5f, true},   // 6 pixels when zoomed out
      {{117, 50}, 0.5f, false},  // 8.5 pixels
      {{101, -3}, 4.0f, false},  // 12 pixels above, though 4 pixels from the right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.X << "," << c.p.Y << " at " << c.scale);
    TSnapData d;
    SnapPointToRect(c.p, target, kAllEdges, d, "Page", c.scale);
    if (c.snaps) {
      EXPECT_EQ(d.XTargetEdge, seRight);
      EXPECT_FLOAT_EQ(d.OffsetX, 100.0f - c.p.X);
    } else {
      ExpectNothingOnX(d);
    }
  }
}

TEST(Snapping, ZeroScaleIsAnAssertionFailureThatLeavesTheRecord) {
  TSnapData d;
  d.OffsetX = 7.0f;
  d.XHint = "kept";
  try {
    SnapRectToRect({0, 0, 10, 10}, {1, 1, 11, 11}, kAllEdges, d, "T", kAllEdges, 0.0f);
    ADD_FAILURE() << "no assertion failure";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure");
  }
  EXPECT_THROW(SnapPointToRect({1, 1}, {0, 0, 10, 10}, kAllEdges, d, "T", 0.0f), EAssertionFailed);
  EXPECT_EQ(d.OffsetX, 7.0f);
  EXPECT_EQ(d.XHint, "kept");
  EXPECT_EQ(d.DistX, kSnapNoCandidate);
}

}  // namespace
}  // namespace zn
