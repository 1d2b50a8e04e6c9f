// The live preview's services on the host: Qt timers from the event loop and
// the process-wide preview worker.
#include "drawing/preview/preview_services.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "drawing/draw_surface32.h"
#include "paint_test_support.h"

namespace zn {
namespace {

using paint_test::TPaintingTest;
using paint_test::WaitFor;

// Counts its timer's firings and, when asked, frees the timer from inside
// its own handler.
struct TTimerProbe {
  // Counts first, then frees the timer while its handler is still running. The probe itself lives
  // on, so Firings can be read afterwards.
  void Fired() {
    ++Firings;
    if (FreeWhenFired) Timer.reset();
  }
  std::unique_ptr<IPreviewTimer> Timer;
  bool FreeWhenFired = false;
  int Firings = 0;
};

// Qt timers and queued calls need a running event loop, which WaitFor alone doesn't provide.
// Returns false when the guard time runs out.
bool PumpUntil(const std::function<bool()>& cond) {
  return WaitFor([&] {
    QCoreApplication::processEvents();
    return cond();
  });
}

TEST(PreviewServices, HostTimersFireOnceUnlessFreedFirst) {
  IPreviewClock& clock = *DefaultPreviewServices().Clock;
  TTimerProbe fires, freesItself, freed;
  freesItself.FreeWhenFired = true;
  fires.Timer = clock.StartTimer(1, TTimerHandler::Bind<&TTimerProbe::Fired>(&fires));
  freesItself.Timer = clock.StartTimer(1, TTimerHandler::Bind<&TTimerProbe::Fired>(&freesItself));
  freed.Timer = clock.StartTimer(1, TTimerHandler::Bind<&TTimerProbe::Fired>(&freed));
  // Freed before the event loop has run, so the timer had no chance to fire yet and must not fire
  // later.
  freed.Timer.reset();
  const int32_t start = clock.Now();
  clock.Sleep(5);
  EXPECT_GE(clock.Now() - start, 5);
  // Waits only for the two timers that should fire; the freed one is checked at the end, when its
  // time has long passed.
  ASSERT_TRUE(PumpUntil([&] { return fires.Firings > 0 && freesItself.Firings > 0; }));
  // Once more round the event loop: nothing fires again.
  clock.Sleep(5);
  QCoreApplication::processEvents();
  EXPECT_EQ(fires.Firings, 1);
  EXPECT_EQ(freesItself.Firings, 1);
  EXPECT_EQ(freesItself.Timer, nullptr);
  EXPECT_EQ(freed.Firings, 0);
}

// The base fixture starts the painting threads for each test, and after it stops them and expects
// no job left in the queue.
class PreviewWorkerService : public TPaintingTest {};

// Receives the result of one job.
struct TResultProbe {
  // Zero means that no result has come yet. An aborted job gives -1, which ends the wait at once
  // and then fails the quality check, instead of running into the guard time.
  void Done(TDrawResult* result) { Quality = result->Aborted ? -1 : result->Quality; }
  int32_t Quality = 0;
};

TEST_F(PreviewWorkerService, JobsGoToThePreviewWorkerAndResultsComeBack) {
  IPreviewWorker& worker = *DefaultPreviewServices().Worker;
  worker.SetPriority(tpLowest);
  EXPECT_EQ(worker.Priority(), tpLowest);
  // Set through the service and read from the process-wide worker, which shows that both are the
  // same worker.
  EXPECT_EQ(PreviewWorker().Priority(), tpLowest);

  TResultProbe probe;
  auto notify = MakeRef<TDrawResultNotify>(TDrawResultNotify::THandler::Bind<&TResultProbe::Done>(&probe));
  TRef<IMatrix> matrix = TMatrixObj::Create();
  auto surface = std::make_unique<TznDrawSurface32>(TRect{0, 0, 8, 8}, nullptr, nullptr, matrix.get());
  surface->Quality = dqHighQuality;
  worker.AddJob(std::make_unique<TPaintJob>(std::move(surface),
                                            TStagePainterList{MakeRef<paint_test::TFakePainter>()},
                                            TPaintStageArray{psCurrentPage}, notify));
  // Pumps events while waiting, so that the result can be delivered on this thread.
  ASSERT_TRUE(PumpUntil([&] { return probe.Quality != 0; }));
  EXPECT_EQ(probe.Quality, dqHighQuality);
  worker.CancelAll();
  EXPECT_EQ(PreviewWorker().PendingCount(), 0);
}

}  // namespace
}  // namespace zn
