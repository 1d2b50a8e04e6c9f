// The fill position gizmo on its own: frame geometry, hit codes, the drags
// of every handle and the colour stops.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/view/cursor_ids.h"
#include "editing/fill/fill_pos_gizmo.h"
#include "geometry/transformed_bounds.h"
#include "support/point_near.h"
#include "support/pi.h"

namespace zn {
namespace {

using zn::test::ExpectNear;

using zn::test::kPi;
constexpr TRect2D kBox{0, 0, 100, 100};
// Fill points that give every kind the frame of the whole box: centre
// (50, 50), right midpoint (100, 50), bottom midpoint (50, 100).
const TTriPoints kFillOf[] = {
    {{0, 0}, {1, 0}, {0, 1}},              // texture: corner and edge ends
    {{0, 0.5f}, {1, 0.5f}, {0, 1}},        // linear: axis ends, other half-axis
    {{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}},  // radial and the rest: the frame itself
};
const TTriPoints kBoxFrame{{50, 50}, {100, 50}, {50, 100}};

const TTriPoints& FillFor(uint8_t kind) { return kFillOf[std::min<uint8_t>(kind, 2)]; }

TRef<TFillPosGizmo> Gizmo(uint8_t kind, std::vector<float> stops = {0, 1}, const TAffineMatrix& placement = {}) {
  return MakeRef<TFillPosGizmo>(kBox, FillFor(kind), placement, kind, std::move(stops));
}

TMouseData Mouse(float x, float y, float scale = 0.5f, uint8_t shift = 0) {
  TMouseData m;
  m.X = x;
  m.Y = y;
  m.Scale = scale;
  m.Shift = shift;
  return m;
}

void ExpectFrame(const TTriPoints& actual, const TTriPoints& expected, float tol = 1e-3f) {
  ExpectNear(actual.P0, expected.P0, tol);
  ExpectNear(actual.P1, expected.P1, tol);
  ExpectNear(actual.P2, expected.P2, tol);
}

// Press at From, one move and the release at To; EndDrag's result.
uint8_t Drag(TFillPosGizmo& g, TPoint2D from, TPoint2D to, uint8_t shift = 0) {
  EXPECT_TRUE(g.BeginDrag(Mouse(from.X, from.Y, 0.5f, shift)));
  g.DragTo(Mouse(to.X, to.Y));
  return g.EndDrag(Mouse(to.X, to.Y));
}

TEST(FillPosGizmo, FillPointsBecomeTheFrameAndComeBackUnderAPlacement) {
  TAffineMatrix turnedAndMoved;
  AffineBuild(turnedAndMoved, 2, 1.5f, 30, -20, 0.3f, 0);
  for (uint8_t kind = kGizmoTexture; kind <= kGizmoConicalFull; ++kind) {
    SCOPED_TRACE(kind);
    ExpectFrame(Gizmo(kind)->Frame(), kBoxFrame);
    const TTriPoints fill{{0.2f, 0.3f}, {0.9f, 0.1f}, {0.4f, 0.8f}};
    const auto g = MakeRef<TFillPosGizmo>(kBox, fill, turnedAndMoved, kind, std::vector<float>{});
    ExpectFrame(g->FrameToFill(g->Frame()), fill, 1e-4f);
  }
  // A box without width or height normalises with a factor of 1.
  const auto flat = MakeRef<TFillPosGizmo>(TRect2D{5, 5, 5, 15}, kFillOf[2], TAffineMatrix{}, kGizmoRadial,
                                           std::vector<float>{});
  const TTriPoints back = flat->FrameToFill(flat->Frame());
  EXPECT_TRUE(std::isfinite(back.P1.X) && std::isfinite(back.P2.Y));
  ExpectFrame(back, {{0, 0.5f}, {0, 0.5f}, {0, 1}});
}

TEST(FillPosGizmo, HitTestPrefersStopsThenHandlesThenLines) {
  // Scale 0.5: stops within 2.5, handles within 4, lines within 2 units.
  const auto g = Gizmo(kGizmoRadial, {0, 0.5f, kDeletedStop, 1});
  struct TCase {
    TPoint2D At;
    int32_t Hit;
  };
  for (const TCase& c : {
           TCase{{75.5f, 50}, kGizmoStopBase + 1},  // inner stop on the radius line
           TCase{{50, 50}, kGizmoCentre},          // the first stop sits under the centre
           TCase{{99, 50}, kGizmoRight},           // and the last under the right midpoint
           TCase{{3, 0.5f}, kGizmoTopLeft},        // a handle beats the nearer edge
           TCase{{25, 0.5f}, kGizmoTopEdge},
           TCase{{99.5f, 25}, kGizmoRightEdge},
           TCase{{25, 101}, kGizmoBottomEdge},
           TCase{{-1, 75}, kGizmoLeftEdge},
           TCase{{62, 50.5f}, kGizmoRadiusLine},
           TCase{{30, 30}, kGizmoNoHit},
       }) {
    SCOPED_TRACE(testing::Message() << c.At.X << "," << c.At.Y);
    EXPECT_EQ(g->HitTest(Mouse(c.At.X, c.At.Y)), c.Hit);
  }
  // A deleted stop (at position -1) is not on the gradient any more.
  EXPECT_EQ(Gizmo(kGizmoRadial, {0, kDeletedStop, 1})->HitTest(Mouse(50.5f, 50)), kGizmoCentre);
  // The linear axis; two handles at the same distance give the lower code.
  EXPECT_EQ(Gizmo(kGizmoLinear)->HitTest(Mouse(30, 50.5f)), kGizmoLinearAxis);
  const auto small = MakeRef<TFillPosGizmo>(TRect2D{0, 0, 8, 8}, kFillOf[2], TAffineMatrix{}, kGizmoSquare,
                                            std::vector<float>{});
  EXPECT_EQ(small->HitTest(Mouse(2, 0, 1)), kGizmoTopLeft);
}

TEST(FillPosGizmo, HandleInfoGivesCursorsAndCaptions) {
  const auto radial = Gizmo(kGizmoRadial, {0, 0.3f, 1});
  const auto linear = Gizmo(kGizmoLinear);
  int16_t cursor = 0;
  int32_t stop = 0;
  std::string caption;
  ASSERT_TRUE(radial->GetHandleInfo(kGizmoStopBase + 1, cursor, stop, caption));
  EXPECT_EQ(cursor, kGizmoStopCursor);
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(caption, "Color Val: 1");
  ASSERT_TRUE(radial->GetHandleInfo(kGizmoTopRight, cursor, stop, caption));
  EXPECT_EQ(cursor, crHandPoint);
  EXPECT_EQ(stop, -1);
  EXPECT_EQ(caption, "Rotate");
  ASSERT_TRUE(radial->GetHandleInfo(kGizmoRight, cursor, stop, caption));
  EXPECT_EQ(cursor, crSizeWE);
  ASSERT_TRUE(linear->GetHandleInfo(kGizmoRight, cursor, stop, caption));
  EXPECT_EQ(cursor, kGizmoMoveCursor) << "the axis ends of a linear gradient";
  ASSERT_TRUE(linear->GetHandleInfo(kGizmoTopLeft, cursor, stop, caption));
  EXPECT_EQ(caption, "");
  EXPECT_FALSE(linear->GetHandleInfo(kGizmoNoHit, cursor, stop, caption));
  EXPECT_FALSE(linear->GetHandleInfo(50, cursor, stop, caption));
}

TEST(FillPosGizmo, SoftSnapPullsFullyNearAndFadesOutContinuously) {
  const float tol = 0.5f;
  EXPECT_EQ(SoftSnap(13.9f, 10, tol), 10) << "within 8 tol";
  EXPECT_EQ(SoftSnap(22.1f, 10, tol), 22.1f) << "beyond 24 tol";
  EXPECT_NEAR(SoftSnap(14.0001f, 10, tol), 10, 1e-3f);
  EXPECT_NEAR(SoftSnap(21.9999f, 10, tol), 22, 1e-3f);
  // Halfway through the fade: the pull g = 8 - (1/2)^2 * 12 = 5.
  EXPECT_NEAR(SoftSnap(18, 10, tol), 13, 1e-5f);
  EXPECT_NEAR(SoftSnap(2, 10, tol), 7, 1e-5f);
  // Monotonic between the zones, on both sides of the target.
  for (float e = 4.1f; e < 12; e += 0.5f) {
    EXPECT_LT(SoftSnap(10 + e, 10, tol), SoftSnap(10 + e + 0.5f, 10, tol));
    EXPECT_NEAR(SoftSnap(10 - e, 10, tol), 20 - SoftSnap(10 + e, 10, tol), 1e-4f);
  }
}

TEST(FillPosGizmo, RotationSnapsToEighthTurnsNearby) {
  const float deg = kPi / 180;
  EXPECT_NEAR(SnapAngle45(44 * deg), 45 * deg, 1e-6f) << "inner zone lands on 45";
  EXPECT_EQ(SnapAngle45(30 * deg), 30 * deg) << "beyond 1/32 turn nothing happens";
  EXPECT_NEAR(SnapAngle45(-1 * deg), 2 * kPi, 1e-5f) << "negative angles count from a full turn";
  EXPECT_NEAR(SnapAngle45(50 * deg), 45 * deg, 1e-6f) << "about 0.447 of the zone still lands";
  const float pulled = SnapAngle45(52 * deg);  // pulled part of the way
  EXPECT_GT(pulled, 45.5f * deg);
  EXPECT_LT(pulled, 51.5f * deg);
}

TEST(FillPosGizmo, FrameDragsByHandle) {
  struct TCase {
    const char* Name;
    uint8_t Kind;
    TPoint2D From, To;
    TTriPoints Frame;
  };
  const TCase cases[] = {
      {"move", kGizmoRadial, {50, 50}, {60, 55}, {{60, 55}, {110, 55}, {60, 105}}},
      {"move along the axis", kGizmoLinear, {30, 50}, {30, 60}, {{50, 60}, {100, 60}, {50, 110}}},
      {"rotate a quarter turn", kGizmoRadial, {100, 0}, {100, 100}, {{50, 50}, {50, 100}, {0, 50}}},
      {"top edge up", kGizmoRadial, {50, 0}, {50, -40}, {{50, 30}, {100, 30}, {50, 100}}},
      {"top edge back to square", kGizmoRadial, {25, 0}, {25, -5}, kBoxFrame},
      {"bottom edge of a gradient", kGizmoRadial, {50, 100}, {50, 140}, {{50, 50}, {100, 50}, {50, 140}}},
      {"bottom edge of a texture", kGizmoTexture, {25, 100}, {25, 140}, {{50, 70}, {100, 70}, {50, 140}}},
      {"left edge", kGizmoSquare, {0, 25}, {-40, 25}, {{30, 50}, {100, 50}, {30, 100}}},
      {"right edge", kGizmoSquare, {100, 25}, {140, 25}, {{70, 50}, {140, 50}, {70, 100}}},
      {"skew", kGizmoRadial, {0, 100}, {30, 100}, {{50, 50}, {100, 50}, {80, 100}}},
      {"scale a gradient about its centre", kGizmoRadial, {100, 100}, {150, 150}, {{50, 50}, {150, 50}, {50, 150}}},
      {"scale a texture from its corner", kGizmoTexture, {100, 100}, {150, 150}, {{75, 75}, {150, 75}, {75, 150}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto g = Gizmo(c.Kind);
    const uint8_t result = Drag(*g, c.From, c.To);
    ExpectFrame(g->Frame(), c.Frame);
    EXPECT_EQ(result, SameTriPoints(c.Frame, kBoxFrame) ? kGizmoNoChange : kGizmoFrameChanged);
    // The fill points handed back give the same frame again.
    if (result == kGizmoFrameChanged)
      ExpectFrame(MakeRef<TFillPosGizmo>(kBox, g->FillPoints(), TAffineMatrix{}, c.Kind, std::vector<float>{})->Frame(),
                  c.Frame);
  }
}

TEST(FillPosGizmo, SideHandlesKeepTheOtherAxisAndSnapIntoLine) {
  const auto g = Gizmo(kGizmoRadial);
  ASSERT_EQ(Drag(*g, {0, 50}, {0, 80}), kGizmoFrameChanged);
  const TTriPoints& f = g->Frame();
  ExpectNear(f.P1, {100, 50}, 1e-3f);  // the right midpoint stays
  ExpectNear(f.P0, {50, 65}, 1e-3f);
  const TPoint2D u = VecSub(f.P1, f.P0), v = VecSub(f.P2, f.P0);
  EXPECT_NEAR(VecLength(v), 50, 1e-3f);
  EXPECT_NEAR(VecDot(u, v), 0, 1e-2f) << "still at a right angle to the new axis";
  EXPECT_GT(VecCross(u, v), 0) << "on the same side";
  // Within 8 pixels of the line through the other midpoint it snaps back.
  const auto snapped = Gizmo(kGizmoRadial);
  EXPECT_EQ(Drag(*snapped, {100, 50}, {103, 52}), kGizmoFrameChanged);
  ExpectFrame(snapped->Frame(), {{51.5f, 50}, {103, 50}, {51.5f, 100}});
}

TEST(FillPosGizmo, SmallMovesAndTheTopLeftCornerChangeNothing) {
  const auto g = Gizmo(kGizmoRadial);
  ASSERT_TRUE(g->BeginDrag(Mouse(50, 50)));
  EXPECT_FALSE(g->DragTo(Mouse(50.8f, 50))) << "inside the 2-pixel dead zone";
  EXPECT_EQ(g->EndDrag(Mouse(50.8f, 50)), kGizmoNoChange);
  ExpectFrame(g->Frame(), kBoxFrame, 0);
  EXPECT_EQ(Drag(*g, {0, 0}, {-20, -30}), kGizmoNoChange);
  ExpectFrame(g->Frame(), kBoxFrame, 0);
  EXPECT_FALSE(g->BeginDrag(Mouse(30, 30)));
  EXPECT_EQ(g->EndDrag(Mouse(40, 40)), kGizmoNoChange);
  // The next drag starts from where the last one left the frame.
  ASSERT_EQ(Drag(*g, {50, 50}, {60, 50}), kGizmoFrameChanged);
  ASSERT_EQ(Drag(*g, {60, 50}, {70, 50}), kGizmoFrameChanged);
  ExpectNear(g->Frame().P0, {70, 50}, 1e-3f);
}

TEST(FillPosGizmo, StopsSlideAlongTheGradientAndEndStopsStay) {
  const auto g = Gizmo(kGizmoLinear, {0, 0.25f, 1});
  // Stop 1 sits a quarter along the axis from the left midpoint.
  ASSERT_EQ(g->HitTest(Mouse(25, 50)), kGizmoStopBase + 1);
  EXPECT_EQ(Drag(*g, {25, 50}, {60, 70}), kGizmoStopMoved);
  EXPECT_NEAR(g->Stops()[1], 0.6f, 1e-5f);
  EXPECT_EQ(g->ActiveStop(), 1);
  ExpectFrame(g->Frame(), kBoxFrame, 0);
  // Beyond the end it is clamped.
  EXPECT_EQ(Drag(*g, {60, 50}, {160, 50}), kGizmoStopMoved);
  EXPECT_EQ(g->Stops()[1], 1);
  // Stops are hit before the handle under them; released where pressed is
  // no change.
  EXPECT_EQ(g->HitTest(Mouse(100, 50)), kGizmoStopBase + 1);
  EXPECT_EQ(Drag(*g, {100, 50}, {100, 50}), kGizmoNoChange);
  EXPECT_EQ(g->Stops(), (std::vector<float>{0, 1, 1}));
}

TEST(FillPosGizmo, DoubleClicksAddAndDeleteStops) {
  const uint8_t dbl = ShiftBit(ssDouble);
  const auto g = Gizmo(kGizmoLinear, {0, 0.5f, 1});
  // On the axis: a new stop at the projection, appended.
  EXPECT_EQ(Drag(*g, {20, 50}, {20, 50}, dbl), kGizmoStopsAddedOrDeleted);
  EXPECT_EQ(g->Stops(), (std::vector<float>{0, 0.5f, 1, 0.2f}));
  EXPECT_EQ(g->ActiveStop(), 3);
  // On an inner stop: deleted in place, the array keeps its length.
  EXPECT_EQ(Drag(*g, {50, 50}, {50, 50}, dbl), kGizmoStopsAddedOrDeleted);
  EXPECT_EQ(g->Stops(), (std::vector<float>{0, kDeletedStop, 1, 0.2f}));
  // At the ends of the axis nothing is added.
  EXPECT_EQ(Drag(*g, {-1, 50}, {-1, 50}, dbl), kGizmoNoChange);
  EXPECT_EQ(g->Stops().size(), 4u);
  // Textures have no stops.
  const auto texture = Gizmo(kGizmoTexture, {});
  EXPECT_EQ(Drag(*texture, {30, 0}, {30, 0}, dbl), kGizmoNoChange);
  EXPECT_TRUE(texture->Stops().empty());
}

TEST(FillPosGizmo, ConicalStopsRunRoundTheEllipse) {
  const auto half = Gizmo(kGizmoConicalHalf);
  const auto full = Gizmo(kGizmoConicalFull);
  // Half a turn: t = 0.5 lies a quarter turn on, at the top midpoint.
  ExpectNear(half->StopParamToPoint(0.5f), {50, 0}, 1e-3f);
  ExpectNear(full->StopParamToPoint(0.25f), {50, 0}, 1e-3f);
  ExpectNear(full->StopParamToPoint(0.5f), {0, 50}, 1e-3f);
  for (float t : {0.1f, 0.4f, 0.7f, 0.95f}) {
    EXPECT_NEAR(full->PointToStopParam(full->StopParamToPoint(t)), t, 1e-5f);
    EXPECT_NEAR(half->PointToStopParam(half->StopParamToPoint(t)), t, 1e-5f);
  }
  EXPECT_EQ(half->PointToStopParam({50, 100}), 1) << "the lower half lies beyond the end";
}

}  // namespace
}  // namespace zn
