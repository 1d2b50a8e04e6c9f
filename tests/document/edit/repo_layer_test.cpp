/*
 * Takes TRepoLayer through its working cycle. SetBounds and SetMode decide which handles exist,
 * the hit tests turn a point into a handle or an operation, SetOperation or BeginTransform starts
 * an operation at a pointer position, and TrackTransform then updates Matrix or Origin from later
 * positions. Results are read by mapping corners of the original bounds through Matrix, or from
 * the status text and the cursor. Mode 0 offers moving, resizing and one rotate handle; mode 1
 * offers rotating at the corners, skewing at the sides and moving the origin.
 */
#include "document/edit/repo_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/text/work_space.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TRepoLayer Frame(const TRect2D& r, uint8_t mode = 0) {
  TRepoLayer layer;
  layer.SetBounds(r);
  layer.SetMode(mode);
  return layer;
}

// Calculates in double and narrows to float only at the end, so that moves by whole numbers can be
// compared exactly.
TPoint2D Mapped(const TMatrixElements& m, float x, float y) {
  double ox = 0, oy = 0;
  XformApplyD(m, ox, oy, x, y);
  return {static_cast<float>(ox), static_cast<float>(oy)};
}

TEST(RepoLayer, BoundsDecideTheHandlesOnOffer) {
  TRepoLayer none = Frame({5, 5, 5, 5});
  EXPECT_FALSE(none.Active);
  EXPECT_EQ(none.HitTestHandle({5, 5}, 1), 0);
  EXPECT_EQ(none.GetStatusText(MillimetreWorkSpace()), "");

  // One zero dimension leaves the frame active; only a rectangle that is empty both ways turns it
  // off. The line's size mask lacks the bits 0x28 that the box below has, and a handle that is
  // left out can't be hit at its own point either.
  TRepoLayer line = Frame({0, 10, 100, 10});
  EXPECT_TRUE(line.Active);
  EXPECT_EQ(line.SizeHandles, 0xE17);
  EXPECT_EQ(line.RotateHandles & (kHandleHCentre | kHandleVCentre), 0);
  EXPECT_EQ(line.HitTestHandle(line.GetHandlePoint(kHandleRightCentre, 1), 1), kHandleRightCentre);
  EXPECT_NE(line.HitTestHandle(line.GetHandlePoint(kHandleTopCentre, 1), 1), kHandleTopCentre);
  line.SetMode(1);
  EXPECT_NE(line.HitTestOperation(line.GetHandlePoint(kHandleLeftCentre, 1), 1), kRepoSkew);

  TRepoLayer box = Frame({0, 0, 100, 50});
  EXPECT_EQ(box.Origin, (TPoint2D{50, 25}));
  EXPECT_EQ(box.SizeHandles, 0xE3F);
  EXPECT_EQ(box.RotateHandles, 0x7F);
}

TEST(RepoLayer, HandlesSitOutsideTheRectangleAndMapToOperations) {
  TRepoLayer box = Frame({0, 0, 100, 50});
  // Edge and corner handles sit 11 outside the bounds, so the bottom centre is at 50 + 11 = 61.
  // The two side move handles sit at twice that, 22, and the rotate handle at 24 beyond the top
  // right corner. The last row shows that a handle can keep its point in mode 1 and yet offer no
  // operation there.
  struct Case {
    uint8_t mode;
    uint16_t handle;
    TPoint2D point;
    uint8_t operation;
  } cases[] = {
      {0, kHandleTopLeft, {-11, -11}, kRepoResize},
      {0, kHandleBottomCentre, {50, 61}, kRepoResize},
      {0, kHandleCentre, {50, 25}, kRepoMove},
      {0, kHandleMoveH, {-22, 0}, kRepoMove},
      {0, kHandleMoveV, {0, -22}, kRepoMove},
      {0, kHandleRotate, {124, -24}, kRepoRotate},
      {1, kHandleOrigin, {50, 25}, kRepoMoveOrigin},
      {1, kHandleBottomRight, {111, 61}, kRepoRotate},
      {1, kHandleLeftCentre, {-11, 25}, kRepoSkew},
      {1, kHandleMoveH, {-22, 0}, kRepoNone},
  };
  for (const Case& c : cases) {
    box.SetMode(c.mode);
    EXPECT_EQ(box.GetHandlePoint(c.handle, 1), c.point) << c.handle;
    EXPECT_EQ(box.HitTestOperation(c.point, 1), c.operation) << c.handle;
  }
  box.SetMode(0);
  EXPECT_EQ(box.HitTestHandle({30, 10}, 1), kHandleInside);
  EXPECT_EQ(box.HitTestOperation({30, 10}, 1), kRepoNone);
  // The point (0, -14) is 11 across and 3 up from the handle at (-11, -11), a distance of about
  // 11.4, so it still hits.
  EXPECT_EQ(box.HitTestHandle({-11 + 11, -11 - 3}, 1), kHandleTopLeft);  // corner radius 12
  EXPECT_EQ(box.HitTestHandle({300, 300}, 1), 0);
}

TEST(RepoLayer, BeginTransformFallsBackToMove) {
  TRepoLayer box = Frame({0, 0, 100, 50});
  // The first argument is a mask with one bit per operation number. At (30, 10) the hit test alone
  // gives no operation, and the move named in the mask is started. On the corner handle the call
  // returns false, yet Operation and Handle are set to the resize found there, so a false result
  // doesn't mean that nothing was stored.
  EXPECT_TRUE(box.BeginTransform(1 << kRepoMove, {30, 10}, 1));
  EXPECT_EQ(box.Operation, kRepoMove);
  EXPECT_FALSE(box.BeginTransform(1 << kRepoMove, {111, 61}, 1));
  EXPECT_EQ(box.Operation, kRepoResize);
  EXPECT_EQ(box.Handle, kHandleBottomRight);
}

TEST(RepoLayer, ModifierKeysGiveOptions) {
  // No key gives 3; Shift adds 4, Ctrl adds 8 and Alt takes 1 away. All three together give 3 + 4
  // + 8 - 1 = 14.
  struct Case {
    uint8_t shift, options;
  } cases[] = {{0, 3}, {kShiftKey, 7}, {kAltKey, 2}, {kCtrlKey, 11}, {kShiftKey | kAltKey | kCtrlKey, 14}};
  for (const Case& c : cases) EXPECT_EQ(TRepoLayer::ModifierOptions(c.shift), c.options) << int(c.shift);
}

TEST(RepoLayer, RotationSnapsToSteps) {
  // The snapped angles are multiples of 22.5 degrees, and the pull is short: 21 is 1.5 away and
  // snaps, 18.6 is 3.9 away and stays. 358 snaps forward across the full turn to 0. Without
  // kRepoSnap, 21 is left alone.
  struct Case {
    double degrees;
    uint8_t options;
    double expected;
  } cases[] = {{21, kRepoSnap, 22.5}, {18, kRepoSnap, 18},  {18.6, kRepoSnap, 18.6}, {43, kRepoSnap, 45},
               {21, kRepoConstrain, 21}, {358, kRepoSnap, 0}, {1, kRepoSnap, 0}};
  for (const Case& c : cases) {
    TRepoLayer box = Frame({0, 0, 100, 50}, 1);
    // The start point lies directly right of the origin (50, 25), so the pointer's angle is also
    // the expected rotation.
    box.SetOperation(kRepoRotate, kHandleTopRight, {150, 25});
    const double a = c.degrees * kDeg;
    const TPoint2D pointer{static_cast<float>(50 + 100 * std::cos(a)), static_cast<float>(25 + 100 * std::sin(a))};
    box.TrackTransform(pointer, c.options, 1);
    double got = XformAngle(box.Matrix) / kDeg;
    // A rotation of zero can come back from rounding as a little under 360.
    if (got > 359.9) got -= 360;
    EXPECT_NEAR(got, c.expected, 1e-3) << c.degrees;
    // The origin is the centre of rotation and must map to itself.
    EXPECT_NEAR(Mapped(box.Matrix, 50, 25).X, 50, 1e-4);
    EXPECT_NEAR(Mapped(box.Matrix, 50, 25).Y, 25, 1e-4);
  }
}

TEST(RepoLayer, ResizeFollowsHandleProportionsAndLimits) {
  // Keeping proportions, a width of 110 gives a height of 55, and as the bottom edge stays put the
  // top goes to -5. A drag of -99.95 would leave a width of 0.05, so the frame keeps its size.
  // Constraining turns a factor of 1.3 into 1.5, and a drag past the left edge mirrors the frame.
  struct Case {
    uint16_t handle;
    TPoint2D drag;
    uint8_t options;
    TRect2D expected;
  } cases[] = {
      {kHandleTopRight, {10, 0}, kRepoKeepProportions, {0, -5, 110, 50}},
      {kHandleTopRight, {10, 0}, 0, {0, 0, 110, 50}},
      {kHandleRightCentre, {-99.95f, 0}, 0, {0, 0, 100, 50}},
      {kHandleRightCentre, {10, 0}, kRepoSymmetric, {-10, 0, 110, 50}},
      {kHandleRightCentre, {30, 0}, kRepoConstrain, {0, 0, 150, 50}},
      {kHandleRightCentre, {-150, 0}, 0, {0, 0, -50, 50}},
  };
  for (const Case& c : cases) {
    TRepoLayer box = Frame({0, 0, 100, 50});
    // The drag starts on the handle, 11 outside the edge, and only the difference from this point
    // counts.
    const TPoint2D start = box.GetHandlePoint(c.handle, 1);
    box.SetOperation(kRepoResize, c.handle, start);
    box.TrackTransform({start.X + c.drag.X, start.Y + c.drag.Y}, c.options, 1);
    const TPoint2D tl = Mapped(box.Matrix, 0, 0), br = Mapped(box.Matrix, 100, 50);
    EXPECT_NEAR(tl.X, c.expected.Left, 1e-3) << c.handle;
    EXPECT_NEAR(tl.Y, c.expected.Top, 1e-3) << c.handle;
    EXPECT_NEAR(br.X, c.expected.Right, 1e-3) << c.handle;
    EXPECT_NEAR(br.Y, c.expected.Bottom, 1e-3) << c.handle;
  }
}

TEST(RepoLayer, LineFrameResizesAlongItsLengthWithoutABogusPercentage) {
  TRepoLayer line = Frame({0, 10, 100, 10});
  line.SetOperation(kRepoResize, kHandleRightCentre, {111, 10});
  // The pointer moves by 10, so the length becomes 110 of 100. The height is 0 and has no usable
  // ratio, which is why the text is also searched for 2147483648.
  EXPECT_EQ(line.TrackTransform({121, 10}, 0, 1), kRepoMatrixChanged);
  EXPECT_NEAR(Mapped(line.Matrix, 100, 10).X, 110, 1e-3);
  const std::string status = line.GetStatusText(MillimetreWorkSpace());
  EXPECT_NE(status.find("(110.00%)"), std::string::npos) << status;
  EXPECT_EQ(status.find("2147483648"), std::string::npos) << status;
}

TEST(RepoLayer, ConstrainedMoveLocksTheShortAxis) {
  TRepoLayer box = Frame({0, 0, 100, 50});
  box.SetOperation(kRepoMove, kHandleInside, {30, 10});
  // The pointer has moved by (5, 40); the larger part wins and the other is dropped. Tracking the
  // same position again returns 0, as the matrix doesn't change.
  EXPECT_EQ(box.TrackTransform({35, 50}, TRepoLayer::ModifierOptions(kCtrlKey), 1), kRepoMatrixChanged);
  EXPECT_EQ(Mapped(box.Matrix, 0, 0), (TPoint2D{0, 40}));
  EXPECT_EQ(box.TrackTransform({35, 50}, kRepoConstrain, 1), 0);

  box.SetOperation(kRepoMove, kHandleMoveH, {-22, 0});
  // This handle passes on only the horizontal part, -2 + 22 = 20; the vertical movement is
  // ignored.
  box.TrackTransform({-2, 30}, 0, 1);
  EXPECT_EQ(Mapped(box.Matrix, 0, 0), (TPoint2D{20, 0}));
}

// A snapper that shifts any rectangle so that its left edge lands on 10, and remembers which edges
// it was asked about.
struct SnapToTen {
  uint8_t SnapRect(const TRect2D& r, uint8_t edges, float, TPoint2D& shift, TPoint2D& guide) {
    Edges = edges;
    shift = {10 - r.Left, 0};
    guide = {10, 0};
    return kSnapLeft;
  }
  uint8_t Edges = 0;
};

TEST(RepoLayer, MoveSnapsThroughTheOwnersSnapper) {
  SnapToTen snapper;
  TRepoLayer box = Frame({0, 0, 100, 50});
  box.OnSnapRect = TRepoLayer::TSnapRectEvent::Bind<&SnapToTen::SnapRect>(&snapper);
  box.SetOperation(kRepoMove, kHandleInside, {30, 10});
  // The pointer alone would put the left edge at 7; the snapper adds 3, while the vertical move of
  // 10 stays.
  box.TrackTransform({37, 20}, kRepoSnap, 1);
  EXPECT_EQ(snapper.Edges, 0x7E);
  EXPECT_EQ(Mapped(box.Matrix, 0, 0), (TPoint2D{10, 10}));
  EXPECT_EQ(box.SnapFlags, kSnapLeft);
  // The snapper reported only a left snap, so its 0 for the vertical guide is replaced by
  // kNoSnapGuide.
  EXPECT_EQ(box.SnapGuide, (TPoint2D{10, kNoSnapGuide}));
}

TEST(RepoLayer, ConstrainedOriginGoesToTheNearestOfNinePoints) {
  TRepoLayer box = Frame({0, 0, 100, 50}, 1);
  box.SetOperation(kRepoMoveOrigin, kHandleOrigin, {50, 25});
  EXPECT_EQ(box.TrackTransform({92, 4}, kRepoConstrain, 1), kRepoOriginMoved);
  EXPECT_EQ(box.Origin, (TPoint2D{100, 0}));
  // The pointer has moved, but the nearest point is still (100, 0), so no change is reported.
  EXPECT_EQ(box.TrackTransform({93, 3}, kRepoConstrain, 1), 0);
}

TEST(RepoLayer, SkewMovesTheEdgeAndReportsWholeDegrees) {
  TRepoLayer box = Frame({0, 0, 100, 50}, 1);
  box.SetOperation(kRepoSkew, kHandleRightCentre, {111, 25});
  EXPECT_EQ(box.TrackTransform({111, 28}, 0, 1), 0);  // inside the dead zone
  // Moving 10 down shifts the right edge by 10 and leaves the left one in place. The angle is
  // atan(10 / 100), about 5.7 degrees, which the text counts the other way round: 360 - 5.7 gives
  // 354.
  EXPECT_EQ(box.TrackTransform({111, 35}, 0, 1), kRepoMatrixChanged);
  EXPECT_NEAR(Mapped(box.Matrix, 100, 50).Y, 60, 1e-3);
  EXPECT_NEAR(Mapped(box.Matrix, 0, 50).Y, 50, 1e-3);
  const std::string status = box.GetStatusText(MillimetreWorkSpace());
  EXPECT_EQ(status.rfind("Skewing: ", 0), 0u) << status;
  EXPECT_EQ(status.substr(status.size() - 5), " Deg.");
  EXPECT_EQ(status, "Skewing: 354 Deg.");
}

TEST(RepoLayer, StatusLineNamesTheRunningOperation) {
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  auto len = [&](double v) { return inches.FormatLength(kFormatAddSuffix, v); };
  TRepoLayer box = Frame({0, 0, 100, 50});
  box.SetOperation(kRepoMove, kHandleInside, {0, 0});
  box.TrackTransform({10, 5}, 0, 1);
  EXPECT_EQ(box.GetStatusText(inches), "Moving to:  " + len(10) + ", " + len(5) + "  ( Offset: " + len(10) + " , " + len(5) + " )");
  box.SetOperation(kRepoResize, kHandleBottomRight, {111, 61});
  box.TrackTransform({161, 61}, 0, 1);
  EXPECT_EQ(box.GetStatusText(inches), "Resizing to:  " + len(150) + " x " + len(50) + " ,  (150.00, 100.00%)");
  box.SetMode(1);
  box.SetOperation(kRepoMoveOrigin, kHandleOrigin, {50, 25});
  box.TrackTransform({20, 30}, 0, 1);
  EXPECT_EQ(box.GetStatusText(inches), "Moving Origin to:  " + len(20) + ", " + len(30));
  // The origin is (20, 30) from the step before, so these steps can't be reordered. The pointer
  // goes from directly right of it to directly above, which the text gives as 90 and not 270.
  box.SetOperation(kRepoRotate, kHandleTopLeft, {120, 30});
  box.TrackTransform({20, -70}, 0, 1);
  EXPECT_EQ(box.GetStatusText(inches), "Rotating by:  90.0 Deg.");
}

TEST(RepoLayer, CursorsFollowTheHandle) {
  TRepoLayer box = Frame({0, 0, 100, 50});
  struct Case {
    uint8_t mode;
    uint16_t handle;
    Qt::CursorShape cursor;
  } cases[] = {
      {0, kHandleRotate, Qt::PointingHandCursor}, {0, kHandleMoveV, Qt::SplitVCursor},
      {0, kHandleMoveH, Qt::SplitHCursor},        {0, kHandleCentre, Qt::SizeAllCursor},
      {0, kHandleLeftCentre, Qt::SizeHorCursor},  {0, kHandleBottomCentre, Qt::SizeVerCursor},
      {0, kHandleTopRight, Qt::SizeBDiagCursor},  {0, kHandleBottomRight, Qt::SizeFDiagCursor},
      {1, kHandleOrigin, Qt::CrossCursor},        {1, kHandleTopLeft, Qt::PointingHandCursor},
  };
  for (const Case& c : cases) {
    box.SetMode(c.mode);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    EXPECT_TRUE(box.GetCursorAt(box.GetHandlePoint(c.handle, 1), cursor, 1)) << c.handle;
    EXPECT_EQ(cursor, c.cursor) << c.handle;
    // The result tells whether the cursor was changed, so asking again with the right cursor
    // already set gives false.
    EXPECT_FALSE(box.GetCursorAt(box.GetHandlePoint(c.handle, 1), cursor, 1));
  }
  Qt::CursorShape cursor = Qt::ArrowCursor;
  EXPECT_FALSE(box.GetCursorAt({30, 10}, cursor, 1));
  EXPECT_EQ(cursor, Qt::ArrowCursor);
}

}  // namespace
}  // namespace zn
