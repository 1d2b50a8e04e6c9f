// Where clones put their copies: the frame that keeps the copies' size, the
// matrix and circle layouts, and the property changes that set base sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "effects/clone/clone_layout.h"

namespace zn {
namespace {

TEST(CloneLayout, FrameKeepsTheLargerSideAtTheReferenceSize) {
  TCloneFrame frame;
  // A source bound 10 x 5 that has grown to 20 x 5.
  ASSERT_TRUE(MakeCloneFrame({100, 50, 120, 55}, 10, frame));
  EXPECT_FLOAT_EQ(frame.Width, 10);
  EXPECT_FLOAT_EQ(frame.Height, 2.5f);
  const TPoint2D corner = AffineTransformPt(frame.Matrix, {120, 55});
  EXPECT_FLOAT_EQ(corner.X, 10);
  EXPECT_FLOAT_EQ(corner.Y, 2.5f);
  // No size, no frame; the frame given is left as it was.
  EXPECT_FALSE(MakeCloneFrame({0, 0, 10, 0}, 10, frame));
  EXPECT_FLOAT_EQ(frame.Width, 10);
}

TEST(CloneLayout, MatrixFillsTheRectangleRowByRow) {
  TCloneLayout layout;
  // Base width below the frame width: one column, no gap.
  ASSERT_TRUE(MatrixCloneLayout(10, 10, 8, 10, layout));
  EXPECT_EQ(layout.Columns, 1);
  EXPECT_EQ(layout.GapX, 0);
  // 35 wide: 3 columns, the remaining 5 in two gaps of 2.5; 21 high: 2 rows.
  ASSERT_TRUE(MatrixCloneLayout(10, 10, 35, 21, layout));
  EXPECT_EQ(layout.Columns, 3);
  EXPECT_EQ(layout.Rows, 2);
  EXPECT_FLOAT_EQ(layout.GapX, 2.5f);
  EXPECT_FLOAT_EQ(layout.GapY, 1);
  ASSERT_EQ(layout.Copies.size(), 6u);
  // The copies' boxes on a grid: row by row, each from column 0.
  const TPoint2D expected[] = {{0, 0}, {12.5f, 0}, {25, 0}, {0, 11}, {12.5f, 11}, {25, 11}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(layout.Copies[i].DX, expected[i].X) << i;
    EXPECT_FLOAT_EQ(layout.Copies[i].DY, expected[i].Y) << i;
  }
  EXPECT_EQ(layout.Local, (TRect2D{0, 0, 35, 21}));
  EXPECT_FALSE(MatrixCloneLayout(0, 10, 35, 21, layout));
}

TEST(CloneLayout, MatrixCopiesStayWithinTheLimit) {
  // Base sizes read from a file: a rectangle a billion frames wide and high
  // asked for 10^18 copies.
  TCloneLayout layout;
  ASSERT_TRUE(MatrixCloneLayout(1, 1, 1e9f, 1e9f, layout));
  EXPECT_EQ(layout.Columns, kMaxCloneCopies);
  EXPECT_EQ(layout.Rows, 1);
  EXPECT_EQ(layout.Copies.size(), static_cast<size_t>(kMaxCloneCopies));
  ASSERT_TRUE(MatrixCloneLayout(1, 1, 1000, 1e9f, layout));
  EXPECT_EQ(layout.Columns, 1000);
  EXPECT_EQ(layout.Rows, kMaxCloneCopies / 1000);
  EXPECT_TRUE(std::isfinite(layout.GapY));
}

TEST(CloneLayout, CircleStandsCopiesOnTheCircleFacingTheCentre) {
  TCloneLayout layout;
  // 10 wide at radius 10: half angle atan(0.5), Trunc(pi / 0.4636) = 6.
  ASSERT_TRUE(CircleCloneLayout(10, 4, 10, 0, layout));
  ASSERT_EQ(layout.Copies.size(), 6u);
  // Copy 0 stands above the centre: its bottom edge at y = -R, centred.
  const TPoint2D bottomLeft = AffineTransformPt(layout.Copies[0], {0, 4});
  EXPECT_NEAR(bottomLeft.X, -5, 1e-4);
  EXPECT_NEAR(bottomLeft.Y, -10, 1e-4);
  // Copy 3 is turned half way round: below the centre, upside down.
  const TPoint2D turned = AffineTransformPt(layout.Copies[3], {0, 4});
  EXPECT_NEAR(turned.X, 5, 1e-4);
  EXPECT_NEAR(turned.Y, 10, 1e-4);
  // The rectangle holds the copies as they stand: copies 0 and 3 reach 14
  // up and down, copies 1 and 2 at 60 degrees their outer corner sideways.
  EXPECT_NEAR(layout.Local.Top, -14, 1e-4);
  EXPECT_NEAR(layout.Local.Bottom, 14, 1e-4);
  EXPECT_NEAR(layout.Local.Right, 2.5 + 7 * std::sqrt(3.0), 1e-4);
  EXPECT_NEAR(layout.Local.Left, -layout.Local.Right, 1e-4);
  // Four copies on the axes, 20 x 10 at radius 10: a square of 40, not the
  // circle of radius hypot(10, 20) through their corners.
  ASSERT_TRUE(CircleCloneLayout(20, 10, 10, 0, layout));
  ASSERT_EQ(layout.Copies.size(), 4u);
  for (const float side : {layout.Local.Left, layout.Local.Top}) EXPECT_NEAR(side, -20, 1e-4);
  for (const float side : {layout.Local.Right, layout.Local.Bottom}) EXPECT_NEAR(side, 20, 1e-4);
  // A gap angle of pi or more leaves the smallest array.
  ASSERT_TRUE(CircleCloneLayout(10, 4, 10, std::numbers::pi_v<float>, layout));
  EXPECT_EQ(layout.Copies.size(), 2u);
  // A tiny copy on a huge circle stops at 360.
  ASSERT_TRUE(CircleCloneLayout(0.001f, 4, 1e6f, 0, layout));
  EXPECT_EQ(layout.Copies.size(), 360u);
}

}  // namespace
}  // namespace zn
