/*
 * Checks the arithmetic that turns a pixel size, a centre and a radius into zoom, visible
 * rectangle, matrix, scroll bar values and auto-scroll steps, without a window or a painter. Each
 * setter stores its value within bounds, derives the rest and marks what changed; the flags go out
 * through OnChange, once for a whole BeginUpdate/EndUpdate bracket. The fixture records the flags
 * of each announcement in announced. Scroll deltas need a call order of their own: SnapshotView
 * fixes the old view, a setter moves it, then GetScrollDelta compares the two.
 */
#include "drawing/view/view_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace zn {
namespace {

// An 800 x 600 view of radius 100 around the origin: zoom 3, one pixel is a
// third of a unit, a line step is 27 pixels.
class ViewManager : public testing::Test {
 protected:
  // OnChange is bound last, so the changes made here are not recorded and announced starts empty.
  void SetUp() override {
    vm.BeginUpdate();
    vm.SetPixelSize(800, 600);
    vm.SetCenterAndRadius({0, 0}, 100);
    vm.EndUpdate();
    vm.OnChange = TViewManager::TChangeEvent::Bind<&ViewManager::Changed>(this);
  }
  // Copies the flags during the call, because the manager's Changes field is overwritten by later
  // changes.
  void Changed(TViewManager* sender) { announced.push_back(sender->Changes); }

  TViewManager vm;
  std::vector<uint16_t> announced;
};

TEST(ViewManagerDefaults, AFreshManagerShowsTheUnitSquareWithTheMinimumRadius) {
  const TViewManager vm;
  EXPECT_EQ(vm.Radius, 1.0f);
  EXPECT_EQ(vm.Center, (TPoint2D{0.5f, 0.5f}));
  EXPECT_EQ(vm.ExtentRect, (TRect2D{0, 0, 1, 1}));
  EXPECT_EQ(vm.MinRadius, 1.0f);
  EXPECT_EQ(vm.MaxRadius, 1000000.0f);
  EXPECT_EQ(vm.AutoScrollMargin, 20);
  EXPECT_EQ(vm.AutoScrollMinSpeed, 0.25f);
  EXPECT_EQ(vm.AutoScrollSpeedGain, 0.8f);
  EXPECT_FALSE(vm.FreeAutoScroll);
  ASSERT_TRUE(vm.Matrix);
  // 1 / (2 * radius 1): the zoom is usable before a pixel size has been given.
  EXPECT_EQ(vm.Zoom, 0.5f);
  EXPECT_EQ(vm.UpdateCount, 0);
}

// Zoom is the shorter side over the visible height: 600 / (2 * 100) = 3. The width then shows 800
// / 3 = 266.67 units, and document (10, 10) lands 30 pixels from the middle at (430, 330).
TEST_F(ViewManager, DerivesZoomProportionsVisibleRectAndMatrixFromSizeAndRadius) {
  EXPECT_EQ(vm.Zoom, 3.0f);
  EXPECT_FLOAT_EQ(vm.UnitsPerPixel, 1.0f / 3);
  EXPECT_FLOAT_EQ(vm.Proportions.X, 4.0f / 3);
  EXPECT_EQ(vm.Proportions.Y, 1.0f);
  EXPECT_EQ(vm.MaxPixelSize, 800.0f);
  EXPECT_EQ(vm.MinAspect, 0.75f);
  EXPECT_NEAR(RectWidth(vm.VisibleRect), 266.67f, 0.01f);
  EXPECT_FLOAT_EQ(RectHeight(vm.VisibleRect), 200.0f);
  EXPECT_EQ(Rect2DCenter(vm.VisibleRect), (TPoint2D{0, 0}));
  // The centre lands in the middle of the box, y pointing down.
  EXPECT_EQ(vm.Matrix->TransformXY(0, 0), (TPoint2D{400, 300}));
  EXPECT_EQ(vm.Matrix->TransformXY(10, 10), (TPoint2D{430, 330}));
  EXPECT_EQ(vm.PageWidth, 800);
  EXPECT_EQ(vm.PageHeight, 600);
}

TEST(ViewManagerAspect, TheShorterSideHasProportionOne) {
  struct TCase {
    int32_t Width, Height;
    TPoint2D Aspect, Proportions;
  };
  // Aspect divides each side by the longer one, Proportions by the shorter one: 600 / 800 = 0.75
  // and 800 / 600 = 4 / 3.
  const TCase cases[] = {
      {800, 600, {1, 0.75f}, {4.0f / 3, 1}},
      {600, 800, {0.75f, 1}, {1, 4.0f / 3}},
      {500, 500, {1, 1}, {1, 1}},
      {0, 0, {1, 1}, {1, 1}},
      // A pane collapsed to one empty side stays square, never 0 / 0.
      {0, 600, {1, 1}, {1, 1}},
      {800, 0, {1, 1}, {1, 1}},
  };
  for (const TCase& c : cases) {
    // A fresh manager for each row, so that no values of the previous size can stay behind and
    // hide a division by zero.
    TViewManager vm;
    vm.SetPixelSize(c.Width, c.Height);
    EXPECT_EQ(vm.Aspect, c.Aspect) << c.Width << " x " << c.Height;
    EXPECT_EQ(vm.Proportions, c.Proportions) << c.Width << " x " << c.Height;
    EXPECT_TRUE(std::isfinite(vm.VisibleRect.Left) && std::isfinite(vm.Matrix->TransformXY(0, 0).X))
        << c.Width << " x " << c.Height;
  }
}

// An 8K view at the largest zoom spans billions of pixels over the whole
// workspace: the scroll values saturate instead of wrapping negative.
TEST(ViewManagerLimits, PixelSpansBeyondTheIntRangeSaturate) {
  TViewManager vm;
  vm.SetPixelSize(7680, 4320);
  vm.SetExtentRect({-1e6f, -1e6f, 1e6f, 1e6f});
  // At radius 1 the zoom is 4320 / 2 = 2160, so the workspace of 2,000,000 units spans 4.32
  // billion pixels, about twice INT32_MAX. Converting such a float to int without a limit is
  // undefined in C++.
  vm.SetCenterAndRadius({-1e6f, 0}, vm.MinRadius);
  EXPECT_EQ(vm.RangeWidth, INT32_MAX);
  EXPECT_EQ(vm.RangeHeight, INT32_MAX);
  vm.SnapshotView();
  vm.SetCenter({1e6f, 0}, false);
  // The jump from one end of the workspace to the other is the same 4.32 billion pixels, so the
  // delta is capped as well.
  const TScrollDelta d = vm.GetScrollDelta();
  EXPECT_EQ(d.DX, INT32_MAX);
  EXPECT_EQ(d.DY, 0);
}

// The radius is held between 1 and 1,000,000 and each centre coordinate within 1,000,000 of the
// origin. A radius of 0 is raised to 1, so the zoom does not divide by zero.
TEST_F(ViewManager, RadiusAndCentreStayWithinTheirBounds) {
  const std::pair<float, float> radii[] = {{0.5f, 1.0f}, {2000000.0f, 1000000.0f}, {50.0f, 50.0f}};
  for (const auto& [asked, stored] : radii) {
    vm.SetRadius(asked);
    EXPECT_EQ(vm.Radius, stored) << asked;
  }
  vm.SetCenter({3000000, -5000000}, false);
  EXPECT_EQ(vm.Center, (TPoint2D{1000000, -1000000}));
  vm.SetCenterAndRadius({-2e6f, 2e6f}, 0);
  EXPECT_EQ(vm.Center, (TPoint2D{-1000000, 1000000}));
  EXPECT_EQ(vm.Radius, 1.0f);
}

TEST_F(ViewManager, ChangedBoundsApplyAtTheNextRadiusChange) {
  // A plain field: writing it recalculates nothing, and the stored radius may lie below the new
  // bound until the next SetRadius, which here turns 120 into 150.
  vm.MinRadius = 150;
  EXPECT_EQ(vm.Radius, 100.0f);
  vm.SetRadius(120);
  EXPECT_EQ(vm.Radius, 150.0f);
}

TEST_F(ViewManager, SetCenterWithWholePixelsShiftsByARoundedPixelOffset) {
  // 1.1 units are 3.3 pixels: the centre moves by 3 pixels, 1 unit.
  vm.SetCenter({1.1f, 0}, true);
  EXPECT_FLOAT_EQ(vm.Center.X, 1.0f);
  EXPECT_EQ(vm.Center.Y, 0.0f);
  // Without the whole pixel option the centre is stored exactly as given.
  vm.SetCenter({5.55f, 0}, false);
  EXPECT_EQ(vm.Center.X, 5.55f);
}

// 800 pixels for 400 units need zoom 2, which is radius 600 / (2 * 2) = 150. The visible height is
// then 300 units around 50, from -100 to 200.
TEST_F(ViewManager, ZoomToRectShowsTheWholeRectangleAroundItsCentre) {
  vm.ZoomToRect({0, 0, 400, 100});
  EXPECT_EQ(vm.Center, (TPoint2D{200, 50}));
  EXPECT_FLOAT_EQ(vm.Radius, 150.0f);
  // The width fits exactly; the height has room to spare.
  EXPECT_NEAR(vm.VisibleRect.Left, 0.0f, 1e-3f);
  EXPECT_NEAR(vm.VisibleRect.Right, 400.0f, 1e-3f);
  EXPECT_EQ(vm.VisibleRect.Top, -100.0f);
  EXPECT_EQ(vm.VisibleRect.Bottom, 200.0f);
}

TEST_F(ViewManager, ABracketAnnouncesItsChangesOnce) {
  vm.BeginUpdate();
  vm.SetRadius(50);
  vm.SetCenter({10, 0}, false);
  vm.SetExtentRect({0, 0, 500, 500});
  EXPECT_TRUE(announced.empty());
  vm.EndUpdate();
  ASSERT_EQ(announced.size(), 1u);
  // Three setters, one set of flags, including derived ones such as zoom and scroll range. The
  // centre kept its Y of 0, so that flag stays off.
  const uint16_t flags = announced[0];
  for (uint16_t bit : {kViewRadius, kViewCenterX, kViewExtent, kViewZoom, kViewScrollRange, kViewVisibleRect})
    EXPECT_TRUE(flags & bit) << std::hex << bit;
  EXPECT_FALSE(flags & kViewCenterY);
  EXPECT_FALSE(flags & kViewPixelSize);
  // The flags can still be read after the announcement.
  EXPECT_EQ(vm.Changes, flags);
}

// Setters compare with the stored value first. With whole pixels asked, an offset of zero also
// rounds to zero, so the centre counts as unmoved.
TEST_F(ViewManager, ChangesThatChangeNothingAreNotAnnounced) {
  vm.SetRadius(100);
  vm.SetPixelSize(800, 600);
  vm.SetExtentRect(vm.ExtentRect);
  vm.SetCenter(vm.Center, true);
  EXPECT_TRUE(announced.empty());
}

TEST_F(ViewManager, MovingTheCentreLeavesZoomAndScrollRangeSizeAlone) {
  // Outside a bracket a setter announces its own change before it returns.
  vm.SetCenter({10, 0}, false);
  ASSERT_EQ(announced.size(), 1u);
  const uint16_t flags = announced[0];
  EXPECT_TRUE(flags & kViewCenterX);
  EXPECT_TRUE(flags & kViewPositionX);
  EXPECT_FALSE(flags & (kViewZoom | kViewRadius | kViewPixelSize | kViewAspect | kViewPageWidth));
}

TEST_F(ViewManager, AddChangesReportsTheFlagsNotSetBefore) {
  vm.BeginUpdate();
  EXPECT_EQ(vm.AddChanges(kViewCenterX | kViewCenterY), kViewCenterX | kViewCenterY);
  // The X flag was set by the call before, so the new one alone comes back.
  EXPECT_EQ(vm.AddChanges(kViewCenterX | kViewRadius), kViewRadius);
  vm.EndUpdate();
  // Flags added by hand are announced like others, though no value has changed.
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ViewManager, ScrollBarValuesFollowTheRangeAroundTheExtent) {
  // Extent (0, 0, 1, 1) grown by a whole view on each side, united with the
  // visible rectangle; the view sits in its middle.
  const TRangeBarInfo info = vm.GetRangeBarInfo();
  EXPECT_EQ(info.PageWidth, 800);
  EXPECT_EQ(info.PageHeight, 600);
  EXPECT_EQ(info.LineStepX, 27);
  EXPECT_EQ(info.LineStepY, 27);
  // The range is about (1 + 2 * 266.67) * 3 = 1603 pixels, twice the page.
  EXPECT_GT(info.RangeWidth, info.PageWidth);
  EXPECT_GT(info.PositionX, 0.0f);
  // Moving the scroll position by 30 pixels moves the centre by 10 units.
  const TPoint2D c = vm.ScrollPosToCenter(vm.PositionX + 30, vm.PositionY - 3);
  EXPECT_FLOAT_EQ(c.X, 10.0f);
  // 3 pixels up at zoom 3 is one unit.
  EXPECT_FLOAT_EQ(c.Y, -1.0f);
}

// A view without pixels has no range to map a position into, so any position gives back the
// current centre.
TEST_F(ViewManager, ScrollPosToCenterOnAnEmptyRangeIsTheCentre) {
  vm.SetPixelSize(0, 0);
  EXPECT_EQ(vm.RangeWidth, 0);
  EXPECT_EQ(vm.ScrollPosToCenter(50, 70), vm.Center);
}

// With depth as the fraction of the 20 pixel margin entered, the speed is 0.25 + 0.8 * depth
// squared, in line steps. 10 pixels in is half the margin, 0.25 + 0.8 * 0.25 = 0.45; at the edge
// it is 1.05, and going further out adds no more.
TEST_F(ViewManager, AutoScrollVectorGrowsWithTheSquareOfTheDepthIntoTheBand) {
  const float unit = 27.0f / 3;  // one line step in document units
  const TRect2D v = vm.VisibleRect;
  const float px = vm.UnitsPerPixel;
  struct TCase {
    const char* Name;
    TPoint2D P;
    TPoint2D Expected;
  };
  const TCase cases[] = {
      {"inside the inner rectangle", {v.Right - 21 * px, 0}, {0, 0}},
      {"10 px into the right band", {v.Right - 10 * px, 0}, {0.45f * unit, 0}},
      {"10 px into the right band, off the middle", {v.Right - 10 * px, 40}, {0.45f * unit, 0}},
      {"at the right edge", {v.Right, 0}, {1.05f * unit, 0}},
      {"beyond the right edge", {v.Right + 30 * px, 0}, {1.05f * unit, 0}},
      {"10 px into the top band", {0, v.Top + 10 * px}, {0, -0.45f * unit}},
  };
  for (const TCase& c : cases) {
    const TPoint2D d = vm.GetAutoScrollVector(c.P);
    EXPECT_NEAR(d.X, c.Expected.X, 1e-3f) << c.Name;
    EXPECT_NEAR(d.Y, c.Expected.Y, 1e-3f) << c.Name;
  }
}

// The speed is that of the band case, 0.45 line steps of 9 units. It is no longer put on one axis
// but along the line from the centre to the pointer, here (130, 40).
TEST_F(ViewManager, FreeAutoScrollKeepsTheDirectionTowardsThePointer) {
  const TPoint2D p{vm.VisibleRect.Right - 10 * vm.UnitsPerPixel, 40};
  vm.FreeAutoScroll = true;
  const TPoint2D d = vm.GetAutoScrollVector(p);
  EXPECT_GT(d.Y, 0.0f);
  EXPECT_NEAR(VecLength(d), 0.45f * 9, 1e-3f);
  EXPECT_NEAR(d.Y / d.X, p.Y / p.X, 1e-4f);
}

// The outer edge belongs to the band, corners included. One pixel beyond it does not, although
// GetAutoScrollVector still gives a step for such a point.
TEST_F(ViewManager, TheAutoScrollBandIsTheMarginInsideTheVisibleRect) {
  const TRect2D v = vm.VisibleRect;
  const float px = vm.UnitsPerPixel;
  EXPECT_TRUE(vm.InAutoScrollBand({v.Right - 10 * px, 0}));
  EXPECT_TRUE(vm.InAutoScrollBand({v.Right, v.Bottom}));
  EXPECT_FALSE(vm.InAutoScrollBand({0, 0}));
  EXPECT_FALSE(vm.InAutoScrollBand({v.Right + px, 0}));
}

TEST_F(ViewManager, ScrollDeltaReportsAMoveAtTheSameZoomInPixels) {
  vm.SnapshotView();
  vm.SetCenter({10, 0}, true);  // 30 pixels
  TScrollDelta d = vm.GetScrollDelta();
  EXPECT_TRUE(d.ZoomUnchanged);
  EXPECT_TRUE(d.CenterMoved);
  EXPECT_TRUE(d.WholePixels);
  EXPECT_EQ(d.DX, 30);
  EXPECT_EQ(d.DY, 0);
  EXPECT_EQ(d.OldCenter, (TPoint2D{0, 0}));
  EXPECT_EQ(d.NewCenter, vm.Center);

  // The new snapshot makes the present view the one to compare with, so the move made above no
  // longer shows.
  vm.SnapshotView();
  EXPECT_FALSE(vm.GetScrollDelta().CenterMoved);
  vm.SetRadius(50);
  d = vm.GetScrollDelta();
  EXPECT_FALSE(d.ZoomUnchanged);
  // Across a change of zoom a shift in pixels has no meaning, so it is reported as 0.
  EXPECT_EQ(d.DX, 0);
}

}  // namespace
}  // namespace zn
