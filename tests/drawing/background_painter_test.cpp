// The background painter with real worker threads and the GUI thread's event
// loop: quality passes, cancelling, closing views, synchronous painting,
// stopping, and painters that fail.
#include "drawing/background_painter.h"

#include <QTimer>
#include <gtest/gtest.h>

#include "paint_test_support.h"
#include "print_records.h"

namespace zn {
namespace {

using paint_test::IdleUntil;
using paint_test::TFakePainter;
using paint_test::TFakeView;
using paint_test::TPaintingTest;
using paint_test::WaitFor;

const TDrawQualitys kAll = TDrawQualitys::Range(dqNone, dqHighQuality);

using BackgroundPainter = TPaintingTest;

// A job outside any region, for filling the worker's queue by hand.
std::unique_ptr<TPaintJob> LooseJob(TDrawQuality quality, const TRef<TFakePainter>& painter) {
  // The last argument of the job, its region, is null, so no region gets the result; with a single
  // stage, one recorded call means the job ran once.
  TRef<IMatrix> m(TMatrixObj::Create());
  auto surface = std::make_unique<TDrawSurface32>(TRect{0, 0, 8, 8}, nullptr, nullptr, m.get());
  surface->Quality = quality;
  return std::make_unique<TPaintJob>(std::move(surface), TStagePainterList{painter}, TPaintStageArray{psNow},
                                     nullptr);
}

TEST_F(BackgroundPainter, WithoutSourcesPollAndPaintNowDoNothing) {
  Painter().Poll();
  EXPECT_FALSE(Painter().PaintNow(kAll));
  Painter().AreasChanged(2, {});  // pending areas that no source answers for
  Painter().Poll();
  EXPECT_FALSE(Painter().PaintNow(kAll));
  EXPECT_FALSE(Painter().IsBusy());
  EXPECT_EQ(QueuedPaintJobs(), 0);
}

TEST_F(BackgroundPainter, PendingAreasNeverGoBelowZero) {
  // The third step shows that the excess is forgotten: 3 - 5 stops at 0, and adding 2 then gives 2
  // and not 0.
  const std::pair<int32_t, int32_t> steps[] = {{3, 3}, {-5, 0}, {2, 2}, {-2, 0}, {-1, 0}};
  for (const auto& [delta, pending] : steps) {
    Painter().AreasChanged(delta, {});
    EXPECT_EQ(Painter().PendingAreas(), pending) << delta;
  }
}

TEST_F(BackgroundPainter, PassesRunLowestQualityFirstAndThePriorityRegionFirstWithinAPass) {
  auto painter = MakeRef<TFakePainter>(0xFF102030);
  TFakeView a(&Painter(), 100, 60, {dqDraft, dqNormal}, painter);
  TFakeView b(&Painter(), 40, 30, {dqNormal}, painter);
  b.Region.SetPriority(true);
  a.Region.InvalidateAll();
  b.Region.InvalidateAll();
  EXPECT_EQ(Painter().PendingAreas(), 3);
  std::vector<const TFakeView*> order;
  a.Order = b.Order = &order;
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return Painter().PendingAreas() == 0; }));
  // The draft pass has only a; in the normal pass b goes first by its priority although a was
  // invalidated before it.
  EXPECT_EQ(order, (std::vector<const TFakeView*>{&a, &b, &a}));
  ASSERT_EQ(a.Results->size(), 2u);
  EXPECT_EQ((*a.Results)[0].Quality, dqDraft);
  EXPECT_EQ((*a.Results)[1].Quality, dqNormal);
  EXPECT_EQ((*a.Results)[1].Rect, (TRect{0, 0, 100, 60}));
  EXPECT_EQ((*a.Results)[1].FirstPixel, 0xFF102030u);
  // Every stage of every job, in order, on the worker thread.
  const std::vector<paint_test::TPaintCall> calls = painter->Calls();
  // Three jobs with two stages each, so even entries are the background and odd ones the current
  // page.
  ASSERT_EQ(calls.size(), 6u);
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].Stage, i % 2 == 0 ? psBackground : psCurrentPage);
    EXPECT_FALSE(calls[i].OnGuiThread);
  }
}

TEST_F(BackgroundPainter, InvalidatingALowerQualityCancelsHigherQualityWork) {
  auto painter = MakeRef<TFakePainter>();
  // The painter stops inside the normal pass, which gives the test a job that is surely running
  // while it fills the queue.
  painter->BlockAt = dqNormal;
  TFakeView view(&Painter(), 100, 60, {dqDraft, dqNormal}, painter);
  view.Region.InvalidateAll();
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return painter->Blocked == 1; }));  // the draft pass is done
  auto queuedHigh = MakeRef<TFakePainter>();
  auto queuedDraft = MakeRef<TFakePainter>();
  // Put into the queue by hand, one above and one at the draft quality invalidated below, to show
  // which queued work is dropped.
  Painter().Worker().AddJob(LooseJob(dqHighQuality, queuedHigh), false);
  Painter().Worker().AddJob(LooseJob(dqDraft, queuedDraft), false);

  view.Region.InvalidateQualities({0, 0, 10, 10}, {dqDraft});
  ASSERT_TRUE(WaitFor([&] { return painter->SawAbort == 1; }));
  // The worker goes on with the queued draft job (before anything is polled,
  // which would replace it).
  ASSERT_TRUE(WaitFor([&] { return queuedDraft->CallCount() == 1; }));
  // From here the painter no longer blocks, so the cancelled normal pass can run to its end when
  // it is tried again.
  painter->BlockAt = -1;
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return Painter().PendingAreas() == 0 && !Painter().IsBusy(); }));
  EXPECT_EQ(queuedHigh->CallCount(), 0);  // dropped
  EXPECT_EQ(queuedDraft->CallCount(), 1);  // kept
  // The new draft area was painted before the normal pass was tried again.
  ASSERT_EQ(view.Results->size(), 3u);
  EXPECT_EQ((*view.Results)[1].Quality, dqDraft);
  EXPECT_EQ((*view.Results)[1].Rect, (TRect{0, 0, 10, 10}));
  EXPECT_EQ((*view.Results)[2].Quality, dqNormal);
}

TEST_F(BackgroundPainter, ClosingAViewAbortsItsRunningJobAndDropsItsQueuedJobs) {
  auto painter = MakeRef<TFakePainter>();
  painter->BlockAt = dqNormal;
  auto view = std::make_unique<TFakeView>(&Painter(), 100, 60, TDrawQualitys{dqNormal}, painter);
  // Results and the surface count are held apart from the view, because both are read after it is
  // gone.
  auto results = view->Results;
  auto surfaces = view->SurfacesAlive;
  view->Region.InvalidateAll();
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return painter->Blocked == 1; }));
  // The running job has one surface; this adds a queued job with a second, so closing the view
  // meets both kinds at once.
  Painter().Worker().AddJob(view->Region.GetJob(dqNormal, &Painter()), false);
  EXPECT_EQ(*surfaces, 2);

  view.reset();
  EXPECT_EQ(Painter().Worker().PendingCount(), 0);
  // The aborted job is freed on the GUI thread once the worker is done.
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return !Painter().IsBusy() && *surfaces == 0; }));
  EXPECT_EQ(painter->SawAbort, 1);
  EXPECT_TRUE(results->empty());
}

TEST_F(BackgroundPainter, ClosingAViewDropsItsUndeliveredResults) {
  auto view = std::make_unique<TFakeView>(&Painter(), 100, 60, TDrawQualitys{dqNormal}, MakeRef<TFakePainter>());
  auto results = view->Results;
  view->Region.InvalidateAll();
  // Without events pumped the finished result waits for the GUI thread. Polled
  // until then: a worker that has just started is busy for a moment.
  ASSERT_TRUE(WaitFor([&] {
    if (Painter().Worker().DoneCount() == 1) return true;
    Painter().Poll();
    return false;
  }));
  // The result is finished but undelivered here; handing it over later would reach a view that no
  // longer exists.
  view.reset();
  EXPECT_EQ(Painter().Worker().DoneCount(), 0);
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return !Painter().IsBusy(); }));
  EXPECT_TRUE(results->empty());
}

TEST_F(BackgroundPainter, PaintNowPaintsOneJobOfTheAskedQualitiesOnTheCallingThread) {
  auto painter = MakeRef<TFakePainter>();
  TFakeView view(&Painter(), 50, 40, {dqDraft, dqNormal}, painter);
  view.Region.InvalidateAll();
  EXPECT_TRUE(Painter().PaintNow({dqNormal}));
  ASSERT_EQ(view.Results->size(), 1u);
  EXPECT_EQ((*view.Results)[0].Quality, dqNormal);
  EXPECT_TRUE(painter->Calls()[0].OnGuiThread);
  EXPECT_EQ(Painter().PendingAreas(), 1);
  // Only the draft area is left, and it was not asked for, so nothing is painted.
  EXPECT_FALSE(Painter().PaintNow({dqNormal}));
  EXPECT_TRUE(Painter().PaintNow(kAll));
  EXPECT_EQ(Painter().PendingAreas(), 0);
  EXPECT_EQ(QueuedPaintJobs(), 0);  // synchronous jobs are never counted
}

TEST_F(BackgroundPainter, AnAlwaysFailingPainterGetsAFewTriesThenAPlaceholder) {
  for (const bool synchronous : {false, true}) {
    auto painter = MakeRef<TFakePainter>();
    painter->ThrowAlways = true;
    TFakeView view(&Painter(), 50, 40, {dqNormal}, painter);
    view.Region.InvalidateAll();
    if (synchronous) {
      // The limit of 100 ends the loop even if the area never stops asking for work.
      int32_t rounds = 0;
      while (Painter().PaintNow(kAll) && rounds < 100) ++rounds;
      // The try that reaches the limit also delivers the placeholder, so no extra round is
      // counted.
      EXPECT_EQ(rounds, kMaxPaintFailures);
    } else {
      ASSERT_TRUE(IdleUntil(Painter(), [&] { return Painter().PendingAreas() == 0; }));
      // Further polling after the placeholder shows that no more tries are made; the call count is
      // checked below.
      for (int i = 0; i < 20; ++i) paint_test::IdleUntil(Painter(), [] { return true; });
    }
    // One try per job: the failure aborts the job before its second stage.
    EXPECT_EQ(painter->CallCount(), kMaxPaintFailures) << synchronous;
    ASSERT_EQ(view.Results->size(), 1u);
    EXPECT_EQ((*view.Results)[0].Rect, (TRect{0, 0, 50, 40}));
    EXPECT_EQ((*view.Results)[0].FirstPixel, kFailedAreaColor);
    // A change there gives the area fresh tries.
    view.Region.Invalidate({0, 0, 10, 10});
    // The painter still throws, but this is the first failure of a new count, so the area stays
    // pending instead of getting the placeholder.
    EXPECT_TRUE(Painter().PaintNow(kAll));
    EXPECT_EQ(view.Region.AreaCount(), 1);
  }
}

TEST_F(BackgroundPainter, AReceiverThatThrowsDoesNotStopTheWorker) {
  TFakeView view(&Painter(), 50, 40, {dqNormal}, MakeRef<TFakePainter>());
  view.ThrowOnResult = true;
  view.Region.Invalidate({0, 0, 10, 10});
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return view.Results->size() == 1 && !Painter().IsBusy(); }));
  // This second area shows that the worker went on; ThrowOnResult is still set, so its delivery
  // throws as well.
  view.Region.Invalidate({20, 0, 30, 10});
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return view.Results->size() == 2; }));
}

TEST_F(BackgroundPainter, AWriterCancelsPaintingThatHoldsTheDocumentLock) {
  CreateDocumentLock();
  // A writer that has to wait calls CancelAll through this handler. The painter holds the read
  // lock and blocks until it is aborted, so without the handler neither would get on.
  DocumentLock().SetCancelHandler(TDocumentLock::TCancelHandler::Bind<&TBackgroundPainter::CancelAll>(&Painter()));
  auto painter = MakeRef<TFakePainter>();
  painter->BlockAt = dqNormal;
  painter->HoldReadLock = true;
  TFakeView view(&Painter(), 50, 40, {dqNormal}, painter);
  view.Region.InvalidateAll();
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return painter->Blocked == 1; }));
  {
    TDocumentWriteGuard write(DocumentLock());  // returns once the painter has left its read section
    EXPECT_EQ(painter->SawAbort, 1);
  }
  painter->BlockAt = -1;
  // The aborted area stayed pending, so it is painted again once the write lock is released.
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return Painter().PendingAreas() == 0; }));
  FreeDocumentLock();
}

TEST_F(BackgroundPainter, StopAndWaitReturnsWhenTheJobsAreGoneAndKeepsAQuitRequest) {
  auto painter = MakeRef<TFakePainter>();
  painter->BlockAt = dqNormal;
  // Aborting alone doesn't end this job, so StopAndWait really has to wait until Released is set.
  painter->IgnoreAbort = true;
  TFakeView view(&Painter(), 50, 40, {dqNormal}, painter);
  view.Region.InvalidateAll();
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return painter->Blocked == 1; }));

  // These three start with values that fail the checks if the timer callback never runs.
  bool stopped = false;
  int32_t jobsLeft = -1;
  bool busy = true;
  QTimer guard;
  // Ends the event loop with 1, so a hang becomes a failed check on the result of exec.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(std::chrono::milliseconds(paint_test::kGuardTime));
  // Runs inside exec, because the quit request must arrive during the wait and still end the outer
  // loop afterwards with 0.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });  // arrives while StopAndWait waits
    QTimer::singleShot(30, [&] { painter->Released = true; });
    stopped = Painter().StopAndWait();
    jobsLeft = QueuedPaintJobs();
    busy = Painter().IsBusy();
  });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(jobsLeft, 0);
  EXPECT_FALSE(busy);
}

TEST_F(BackgroundPainter, ShutdownGivesUpOnAPainterThatNeverEndsAndTheWorkerFreesItselfLater) {
  auto painter = MakeRef<TFakePainter>();
  painter->BlockAt = dqNormal;
  painter->IgnoreAbort = true;
  auto view = std::make_unique<TFakeView>(&Painter(), 50, 40, TDrawQualitys{dqNormal}, painter);
  auto surfaces = view->SurfacesAlive;
  view->Region.InvalidateAll();
  ASSERT_TRUE(IdleUntil(Painter(), [&] { return painter->Blocked == 1; }));
  // The painter ignores the abort, so the 20 milliseconds run out and the job is still there.
  EXPECT_FALSE(Painter().StopAndWait(std::chrono::milliseconds(20)));
  EXPECT_TRUE(Painter().IsBusy());
  view.reset();
  FreeBackgroundPainting();  // does not wait for the worker
  // The last surface belongs to the running job, which has not let go of it yet.
  EXPECT_EQ(*surfaces, 1);
  painter->Released = true;
  // The worker hands its finished job to the GUI thread to free.
  EXPECT_TRUE(WaitFor([&] {
    QCoreApplication::processEvents();
    return *surfaces == 0 && QueuedPaintJobs() == 0;
  }));
  // The test took painting down itself, so it sets it up again before it ends.
  CreateBackgroundPainting();
}

}  // namespace
}  // namespace zn
