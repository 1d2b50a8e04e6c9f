// The live preview's state machine on a hand-driven clock: the choice
// between normal and fast mode, when renders are shown, the idle direct
// paint and its abort, the view area, and the end of an edit.
#include "drawing/preview/preview_obj.h"

#include <gtest/gtest.h>

#include "drawing/overlay/canvas_ex.h"
#include "foundation/assertion.h"
#include "preview_test_support.h"

namespace zn {
namespace {

using preview_test::TPreviewRig;

// RenderInTime runs the job from the clock's OnSleep hook, that is, while PreviewChanged is still
// waiting. The preview therefore finds the render done before it would fall back to the outline.
TEST(PreviewRender, ARenderWithinTheWaitIsShownWithoutTheOutline) {
  TPreviewRig rig;
  rig.RenderInTime();
  EXPECT_FALSE(rig.preview.FastMode);
  EXPECT_EQ(rig.worker.Priorities.front(), tpNormal);
  EXPECT_EQ(rig.JobLevels, (std::vector<int32_t>{dqHighQuality}));
  // Asks the layer log, not the current layers, so an outline shown briefly and then removed would
  // also fail.
  EXPECT_FALSE(rig.view->EverShown(kPreviewOutlineLayerID));
  EXPECT_EQ(rig.preview.State, dqHighQuality);

  auto* layer = dynamic_cast<TAlphaLayer*>(rig.view->Layer(kPreviewBitmapLayerID));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Level, kLayerComposed);
  EXPECT_TRUE(layer->Backdrop);
  EXPECT_EQ(layer->Bounds, (TRect{20, 20, 120, 70}));
  TBitmap32* bitmap = rig.preview.PreviewBitmap->GetBitmap();
  EXPECT_EQ(bitmap->DrawMode(), dmBlend);
  EXPECT_EQ(bitmap->MasterAlpha(), PreviewAlpha);
  EXPECT_EQ(bitmap->Pixel(0, 0), rig.painter->Color);
  EXPECT_EQ(rig.view->UpdateDepth, 0);
  // A high-quality result asks for nothing better.
  ASSERT_NE(rig.preview.DelayTimer, nullptr);
  // The delay timer is running and comes due here, yet the count of added jobs stays at one.
  rig.clock.Advance(PreviewDelay);
  EXPECT_EQ(rig.worker.Added, 1);
}

// ResultQuality makes the rig's factory mark the surface dqNormal whatever level was asked for, so
// the first result leaves room for a better one.
TEST(PreviewRender, ANormalQualityResultIsFollowedByAHighQualityRenderAtLowerPriority) {
  TPreviewRig rig;
  rig.ResultQuality = dqNormal;
  rig.RenderInTime();
  EXPECT_EQ(rig.preview.State, dqNormal);
  // Forgets the priorities set for the first render, so that the later check sees only the one set
  // when the delay timer fires.
  rig.worker.Priorities.clear();
  // The fake clock fires a timer once its due time is reached: nothing happens one millisecond
  // early, and the next millisecond adds the job.
  rig.clock.Advance(PreviewDelay - 1);
  EXPECT_EQ(rig.worker.Added, 1);
  rig.clock.Advance(1);
  EXPECT_EQ(rig.worker.Added, 2);
  EXPECT_EQ(rig.worker.Priorities, (std::vector<TThreadPriority>{tpLower}));
  EXPECT_TRUE(rig.preview.JobPending);
}

// Covers a job the worker hasn't begun and one caught in the middle of painting. Both must end the
// same way, with the outline shown and the job dropped.
TEST(PreviewRender, ASlowRenderSwitchesToFastMode) {
  for (const bool started : {false, true}) {
    SCOPED_TRACE(started ? "still painting" : "not started");
    TPreviewRig rig;
    // The hook runs during the wait in PreviewChanged, when the worker already holds the job.
    // Writing the status there imitates a worker thread that has begun but not finished.
    if (started) rig.clock.OnSleep = [&] { *rig.worker.Job->Surface->StatusPtr = kSurfacePainting; };
    rig.RenderTooSlow();
    EXPECT_TRUE(rig.preview.FastMode);
    EXPECT_NE(rig.view->Layer(kPreviewOutlineLayerID), nullptr);
    EXPECT_EQ(rig.view->Layer(kPreviewBitmapLayerID), nullptr);
    EXPECT_TRUE(rig.view->EverRemoved(kPreviewBitmapLayerID));
    // The render is given up and the worker steps back.
    EXPECT_EQ(rig.worker.Job, nullptr);
    EXPECT_FALSE(rig.preview.JobPending);
    // Normal priority is for the render being waited for, lower for the time after the wait has
    // failed.
    EXPECT_EQ(rig.worker.Priorities, (std::vector<TThreadPriority>{tpNormal, tpLower}));
  }
}

// A factory that returns null and an empty factory event must behave alike: no job reaches the
// worker, and the direct paint at rest is the only rendering.
TEST(PreviewRender, WithoutJobsOnlyTheOutlineAndTheIdlePaintRemain) {
  struct TCase {
    const char* name;
    bool factory;
  } cases[] = {{"factory gives none", true}, {"no factory", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPreviewRig rig;
    rig.GiveJobs = false;
    if (!c.factory) rig.preview.JobFactory = {};
    rig.RenderTooSlow();
    EXPECT_NE(rig.view->Layer(kPreviewOutlineLayerID), nullptr);
    EXPECT_EQ(rig.worker.Added, 0);
    rig.clock.Advance(PreviewIdle);
    EXPECT_EQ(rig.DirectLevels, (std::vector<int32_t>{dqNormal}));
    // The rig's direct painter returns true when the test supplies none, which counts as a paint
    // that ran to its end.
    EXPECT_FALSE(rig.preview.Interrupted);
  }
}

// A result that arrives early is held back until PreviewSwap after the change. One that arrives
// later still goes through the timer, but with the shortest wait: arriving at 900 ms, it is shown
// at 901.
TEST(PreviewFastMode, AHighQualityResultReplacesTheOutlineNoEarlierThanTheSwapTime) {
  struct TCase {
    int32_t arrival;  // ms after the change
    int32_t shownAt;
  } cases[] = {{300, PreviewSwap}, {900, 901}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.arrival);
    TPreviewRig rig;
    rig.RenderTooSlow();
    // The slow render before this put the preview into fast mode. This second change leaves its
    // job with the worker, so the test can choose when it finishes.
    rig.preview.PreviewChanged(TPreviewRig::NewOutline(), 0);
    ASSERT_NE(rig.worker.Job, nullptr);
    EXPECT_NE(rig.view->Layer(kPreviewOutlineLayerID), nullptr);
    rig.clock.Advance(c.arrival);
    rig.worker.Finish();
    EXPECT_EQ(rig.preview.DelayTag, kDelayLeaveFastMode);
    // Stops one millisecond before the swap. For the late result this is 901 - 900 - 1 = 0, so no
    // time passes and the old state is checked right after delivery.
    rig.clock.Advance(c.shownAt - c.arrival - 1);
    EXPECT_EQ(rig.view->Layer(kPreviewBitmapLayerID), nullptr);
    EXPECT_TRUE(rig.preview.FastMode);
    rig.clock.Advance(1);
    EXPECT_NE(rig.view->Layer(kPreviewBitmapLayerID), nullptr);
    EXPECT_EQ(rig.view->Layer(kPreviewOutlineLayerID), nullptr);
    EXPECT_FALSE(rig.preview.FastMode);
    // The pointer rested at 400 ms: a direct paint ran unless the result was
    // already there.
    EXPECT_EQ(rig.DirectLevels.size(), c.arrival > PreviewIdle ? 1u : 0u);
  }
}

// What counts is the visible part's size and its offset within the object. Moving from (20, 20) to
// (60, 25) keeps offset 0 and size 100 x 50, so the bitmap is kept. With the view at x = -30 and
// the visible part from 0, the offset is 30 and the width 70, so it is dropped, as it is when the
// size doubles.
TEST(PreviewViewArea, TheBitmapStaysWhileTheAreaRelativeToTheObjectStays) {
  struct TCase {
    const char* name;
    TRect2D viewRect;
    TRect2D previewRect;
    bool kept;
  } cases[] = {
      {"moved", {60, 25, 160, 75}, {60, 25, 160, 75}, true},
      {"moved by a fraction", {20.3f, 20, 120.3f, 70}, {20.3f, 20, 120.3f, 70}, true},
      {"moved partly out of view", {-30, 20, 70, 70}, {0, 20, 70, 70}, false},
      {"scaled", {20, 20, 220, 120}, {20, 20, 220, 120}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPreviewRig rig;
    rig.RenderInTime();
    rig.preview.SetViewArea(c.viewRect, c.previewRect);
    // A new area stops both timers, even when the bitmap is kept.
    EXPECT_EQ(rig.preview.DelayTimer, nullptr);
    EXPECT_EQ(rig.preview.IdleTimer, nullptr);
    EXPECT_EQ(rig.preview.PreviewBitmap != nullptr, c.kept);
    EXPECT_EQ(rig.preview.State, c.kept ? dqHighQuality : dqNone);
    // The next change shows the kept bitmap at the new place without
    // rendering again.
    rig.preview.PreviewChanged(TPreviewRig::NewOutline(), 0);
    // The job of RenderInTime is the first one; a dropped bitmap costs a second.
    EXPECT_EQ(rig.worker.Added, c.kept ? 1 : 2);
    if (c.kept) {
      EXPECT_EQ(rig.view->Layer(kPreviewBitmapLayerID)->Bounds, Rect2DToRect(c.previewRect));
    }
  }
}

// A delay of 0 never aborts. With -1 the pointer decides: any move, or a change of the buttons,
// aborts however long the paint has run. With a positive delay only time counts, and it must be
// exceeded: at 50 ms a delay of 50 doesn't abort, although the pointer moved and the button went
// up, while at 51 ms it does with the pointer at rest.
TEST(PreviewIdle, TheAbortCheckFollowsTheAbortDelay) {
  struct TCase {
    const char* name;
    int32_t abortDelay;
    int32_t wait;
    TPoint move;
    uint8_t buttons;
    bool aborts;
  } cases[] = {
      {"never", 0, 5000, {5, 0}, 0, false},
      {"pointer at rest", -1, 5000, {}, kPointerLeft, false},
      {"pointer moved", -1, 0, {0, 1}, kPointerLeft, true},
      {"button released", -1, 0, {}, 0, true},
      {"within the delay", 50, 50, {5, 5}, 0, false},
      {"after the delay", 50, 51, {}, kPointerLeft, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPreviewRig rig;
    rig.preview.JobFactory = {};
    rig.preview.PreviewChanged(TPreviewRig::NewOutline(), c.abortDelay);
    // Without this the 5000 ms cases would fire the idle timer and start a direct paint in the
    // middle of the check.
    rig.preview.IdleTimer.reset();
    rig.clock.Advance(c.wait);
    rig.pointer.Pos.X += c.move.X;
    rig.pointer.Pos.Y += c.move.Y;
    rig.pointer.Buttons = c.buttons;
    EXPECT_EQ(rig.preview.PreviewAbortCheck(&rig.preview), c.aborts);
  }
}

// The painter notes the state it finds while painting, since the priority is put back once it
// returns.
TEST(PreviewIdle, MovingThePointerAbortsTheDirectPaint) {
  TPreviewRig rig;
  TThreadPriority priorityWhilePainting = tpNormal;
  TRect clip;
  TCanvasPen pen;
  rig.OnPaintDirect = [&](TCanvasEx& canvas, const TPreviewObj::TAbortCheck& abortCheck, TPreviewObj* sender) {
    priorityWhilePainting = rig.worker.Priority();
    clip = canvas.ClipRect();
    pen = canvas.Canvas().Pen;
    canvas.IncludeRect({30, 30, 40, 40});
    // The first check passes because the pointer hasn't moved. The step then shifts it by one
    // pixel, so the second check aborts and the painter returns false.
    for (int step = 0; step < 10; ++step) {
      if (abortCheck(sender)) return false;
      rig.pointer.Pos.X += 1;
    }
    return true;
  };
  rig.RenderTooSlow();
  // RenderTooSlow uses an abort delay of 0, which would never abort. This change asks for the
  // pointer check instead.
  rig.preview.PreviewChanged(TPreviewRig::NewOutline(), -1);
  rig.clock.Advance(PreviewIdle);
  EXPECT_TRUE(rig.preview.Interrupted);
  EXPECT_EQ(rig.preview.IdlePaintTime, rig.clock.Now());
  EXPECT_EQ(priorityWhilePainting, tpIdle);
  EXPECT_EQ(rig.worker.Priority(), tpLower);
  EXPECT_EQ(clip, (TRect{20, 20, 120, 70}));
  EXPECT_EQ(pen, (TCanvasPen{clBlue, pmNotXor, psDot}));
  // The rectangle the painter included on the canvas is passed on to the view.
  EXPECT_EQ(rig.view->DirectRects, (std::vector<TRect>{{30, 30, 40, 40}}));
  // The next change repaints what the direct paint drew.
  rig.preview.PreviewChanged(TPreviewRig::NewOutline(), -1);
  // True asks the view to repaint when direct painting ends.
  EXPECT_EQ(rig.view->EndDirectCalls.back(), true);
  EXPECT_FALSE(rig.preview.Interrupted);
}

// A finished edit needs only one of the two: merging the held bitmap saves the repaint, and
// without a bitmap the area must be painted anew. When the result isn't to be shown, neither
// happens.
TEST(PreviewEnd, EndingMergesTheHeldBitmapOrRepaintsThePreviewArea) {
  struct TCase {
    const char* name;
    bool render;
    bool showFinal;
    size_t merges;
    size_t invalidations;
  } cases[] = {
      {"bitmap, shown", true, true, 1, 0},
      {"no bitmap, shown", false, true, 0, 1},
      {"not shown", true, false, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPreviewRig rig;
    if (c.render)
      rig.RenderInTime();
    else
      rig.RenderTooSlow();
    rig.preview.EndPreview(c.showFinal);
    // Asserted, not merely expected, because the entry is indexed below.
    ASSERT_EQ(rig.view->Merged.size(), c.merges);
    if (c.merges) {
      EXPECT_EQ(rig.view->Merged[0].ID, kPreviewBitmapLayerID);
      EXPECT_FALSE(rig.view->Merged[0].Remove);
      EXPECT_FALSE(rig.view->Merged[0].Repaint);
    }
    ASSERT_EQ(rig.view->Invalidated.size(), c.invalidations);
    if (c.invalidations) {
      // The preview area in document units (the view's scale is 2), at the
      // realtime and normal levels.
      EXPECT_EQ(rig.view->Invalidated[0].first, (TRect2D{10, 10, 60, 35}));
      // 10 is 8 + 2, two bits set, one for each of the two levels.
      EXPECT_EQ(rig.view->Invalidated[0].second.Bits(), 10);
    }
    // The fake view's MergeLayer only records the call, so the layers are gone because the preview
    // removed them itself.
    EXPECT_TRUE(rig.view->Layers.empty());
    EXPECT_EQ(rig.view->UpdateDepth, 0);
    EXPECT_EQ(rig.preview.IdleTimer, nullptr);
    EXPECT_EQ(rig.preview.DelayTimer, nullptr);
  }
}

// The check for a view comes before any other effect: no timer is started, no outline stored and
// no job queued.
TEST(PreviewChanges, AChangeWithoutAViewFailsAndChangesNothing) {
  TPreviewRig rig;
  rig.preview.Detach();
  try {
    rig.preview.PreviewChanged(TPreviewRig::NewOutline(), 0);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "No EditWindow in PreviewObj");
  }
  EXPECT_EQ(rig.preview.IdleTimer, nullptr);
  EXPECT_EQ(rig.preview.PendingOutline, nullptr);
  EXPECT_EQ(rig.worker.Added, 0);
}

// Covers a result already made when the preview stops, which can still be delivered afterwards.
TEST(PreviewChanges, ResultsOfCancelledJobsReachNobody) {
  TPreviewRig rig;
  rig.RenderTooSlow();
  rig.preview.PreviewChanged(TPreviewRig::NewOutline(), 0);
  rig.worker.RunJob();
  std::vector<std::unique_ptr<TDrawResult>> late;
  // Moves the results out of the worker, whose CancelAll would otherwise clear them, so that they
  // can be delivered after Stop.
  late.swap(rig.worker.Results);
  rig.preview.Stop();
  for (auto& result : late) result->Deliver();
  EXPECT_EQ(rig.preview.PreviewBitmap, nullptr);
  EXPECT_EQ(rig.preview.State, dqNone);
}

// The outer worker is declared before the rig and takes over its job, so the job is still there
// when the block ends and the preview is destroyed. Finish then runs it and delivers any result
// with no preview left.
TEST(PreviewChanges, AJobOutlivingItsPreviewWritesAndDeliversSafely) {
  preview_test::TFakeWorker worker;
  {
    TPreviewRig rig;
    rig.RenderTooSlow();
    rig.preview.PreviewChanged(TPreviewRig::NewOutline(), 0);
    worker.Job = std::move(rig.worker.Job);
  }
  worker.Finish();
  EXPECT_TRUE(worker.Results.empty());
}

}  // namespace
}  // namespace zn
