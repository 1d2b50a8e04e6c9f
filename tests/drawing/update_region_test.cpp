// Update regions as job sources: area bookkeeping towards the painter,
// qualities, enabling, and the jobs they give.
#include "drawing/update_region.h"

#include <gtest/gtest.h>

#include "paint_test_support.h"
#include "print_records.h"

namespace zn {
namespace {

using paint_test::TFakePainter;
using paint_test::TFakeView;
using paint_test::TPaintingTest;

const TDrawQualitys kDraftAndNormal{dqDraft, dqNormal};

using UpdateRegion = TPaintingTest;

// Each rectangle goes into the draft and the normal list, so two calls make 2 * 2 = 4 areas, which
// the painter hears of when the bracket closes.
TEST_F(UpdateRegion, ThePainterLearnsTheAreaCountAtTheOutermostEndUpdate) {
  TFakeView view(&Painter(), 100, 50, kDraftAndNormal, MakeRef<TFakePainter>());
  view.Region.BeginUpdate();
  view.Region.Invalidate({0, 0, 10, 10});
  view.Region.Invalidate({50, 0, 60, 10});
  EXPECT_EQ(Painter().PendingAreas(), 0);
  view.Region.EndUpdate();
  EXPECT_EQ(Painter().PendingAreas(), 4);
  EXPECT_EQ(view.Region.NonEmptyQualities(), kDraftAndNormal);

  // One new area, not two: the quality without a list is passed over, so the total goes from 4 to
  // 5 (2 draft, 3 normal).
  view.Region.InvalidateQualities({0, 20, 10, 30}, {dqNormal, dqHighQuality});  // no list for dqHighQuality
  EXPECT_EQ(view.Region.List(dqNormal)->Count(), 3);
  EXPECT_EQ(Painter().PendingAreas(), 5);
  // Dropping a quality drops its list and takes the list's areas off the painter's total: 5 - 2 =
  // 3.
  view.Region.SetQualities({dqNormal});
  EXPECT_EQ(view.Region.List(dqDraft), nullptr);
  EXPECT_EQ(Painter().PendingAreas(), 3);
  view.Region.SetEnabled(false);
  EXPECT_EQ(Painter().PendingAreas(), 0);
  // The bracket above is already closed, so a further EndUpdate has no BeginUpdate to match and
  // asserts.
  EXPECT_THROW(view.Region.EndUpdate(), EAssertionFailed);
}

TEST_F(UpdateRegion, NewListsTakeTheRegionSizeAndTilingOnlyTheMaskedQualities) {
  TFakeView view(&Painter(), 600, 300, {dqDraft}, MakeRef<TFakePainter>());
  view.Region.SetQualities(kDraftAndNormal);
  EXPECT_EQ(view.Region.List(dqNormal)->Width, 600);
  // Tiles span the full width: 300 pixels of height at 256 per tile give the rows 0..256 and
  // 256..300.
  view.Region.InvalidateTiled(256, {dqNormal});
  EXPECT_EQ(view.Region.List(dqNormal)->Count(), 2);
  EXPECT_EQ(view.Region.List(dqDraft)->Count(), 0);
  // Moving the content up by 44 pixels exposes the rows from 300 - 44 = 256 down. The draft list
  // was empty, so that band is all it holds.
  view.Region.Scroll(0, -44);
  EXPECT_EQ(view.Region.List(dqDraft)->Areas, (std::vector<TUpdateArea>{{{0, 256, 600, 300}, 1}}));
  EXPECT_EQ(Painter().PendingAreas(), view.Region.AreaCount());
}

// The area added last is the one on top. Shrinking the view to 80 clips its right edge from 90 to
// 80 in the job, while the list keeps the full area.
TEST_F(UpdateRegion, GivesAJobForTheTopAreaClippedToTheView) {
  TFakeView view(&Painter(), 100, 50, kDraftAndNormal, MakeRef<TFakePainter>());
  view.Region.Invalidate({0, 0, 30, 20});
  view.Region.Invalidate({60, 10, 90, 40});
  view.Region.SetSize(80, 50);  // the lists keep their areas
  std::unique_ptr<TPaintJob> job = view.Region.GetJob(dqNormal, &Painter());
  ASSERT_TRUE(job);
  EXPECT_EQ(job->JobInfo->Rect, (TRect{60, 10, 80, 40}));
  EXPECT_EQ(job->JobInfo->Quality, dqNormal);
  EXPECT_EQ(job->Surface->Quality, dqNormal);
  EXPECT_EQ(job->Surface->DeviceRect, (TRect{60, 10, 80, 40}));
  EXPECT_EQ(job->Notify, view.Region.Notify);
  EXPECT_EQ(job->Stages, (TPaintStageArray{psBackground, psCurrentPage}));
  EXPECT_EQ(view.Region.List(dqNormal)->Count(), 2);  // the area stays until the result is back

  EXPECT_FALSE(view.Region.GetJob(dqHighQuality, &Painter()));
  view.Region.SetSize(0, 0);
  EXPECT_FALSE(view.Region.GetJob(dqNormal, &Painter()));
  view.Region.SetSize(80, 50);
  // Disabling empties the lists, and enabling again does not bring the areas back, so there is no
  // job to give.
  view.Region.SetEnabled(false);
  view.Region.SetEnabled(true);
  EXPECT_FALSE(view.Region.GetJob(dqNormal, &Painter()));
}

TEST_F(UpdateRegion, AJobLackingSurfacePaintersOrStagesIsNotMadeAndItsSurfaceFreed) {
  struct TCase {
    bool surface, painters, stages;
  };
  // Each row withholds one of the three things a job needs and grants the other two.
  const TCase cases[] = {{true, false, true}, {true, true, false}, {false, true, true}};
  for (const TCase& c : cases) {
    TFakeView view(&Painter(), 100, 50, {dqNormal}, MakeRef<TFakePainter>());
    view.GiveSurface = c.surface;
    view.GivePainters = c.painters;
    view.GiveStages = c.stages;
    view.Region.InvalidateAll();
    EXPECT_FALSE(view.Region.GetJob(dqNormal, &Painter()));
    Painter().Poll();
    EXPECT_EQ(QueuedPaintJobs(), 0);
    // In the first two rows the view did hand out a surface before the job was given up, so this
    // count proves that it was freed.
    EXPECT_EQ(*view.SurfacesAlive, 0);
  }
}

TEST_F(UpdateRegion, ARegionLeavesThePainterWhenDestroyed) {
  auto view = std::make_unique<TFakeView>(&Painter(), 100, 50, kDraftAndNormal, MakeRef<TFakePainter>());
  auto other = std::make_unique<TFakeView>(&Painter(), 100, 50, kDraftAndNormal, MakeRef<TFakePainter>());
  EXPECT_EQ(Painter().Sources().GetCount(), 2);
  view->Region.InvalidateAll();
  view->Region.SetPriority(true);
  EXPECT_EQ(Painter().PriorityRegion(), &view->Region);
  other->Region.SetPriority(true);
  EXPECT_EQ(Painter().PriorityRegion(), &other->Region);
  view->Region.SetPriority(false);  // stepping back does not take the other's priority
  EXPECT_EQ(Painter().PriorityRegion(), &other->Region);
  // Destroying the region that holds the priority must also clear the painter's pointer to it, or
  // it would dangle.
  other.reset();
  EXPECT_EQ(Painter().PriorityRegion(), nullptr);
  view.reset();
  EXPECT_EQ(Painter().Sources().GetCount(), 0);
  EXPECT_EQ(Painter().PendingAreas(), 0);
}

}  // namespace
}  // namespace zn
