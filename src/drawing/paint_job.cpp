/*
 * Runs the painters over a job's surface and packs the outcome into a result. An error in Run ends
 * up in RecordFailure, which raises the surface's abort flag; that same flag stops the stage loop
 * and decides the final State. MakeResult copies what Run left behind, so it belongs after Run.
 */
#include "drawing/paint_job.h"

#include <atomic>
#include <exception>
#include <string>

#include "drawing/draw_surface32.h"

namespace zn {

namespace {

std::atomic<int32_t> queuedPaintJobs{0};

// The message of the exception being handled.
std::string CurrentExceptionText() {
  // Rethrows the active exception to learn its type, so call it only inside a catch block; with
  // none active, the throw ends the program.
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

int32_t QueuedPaintJobs() { return queuedPaintJobs.load(); }

TPaintJob::TPaintJob(std::unique_ptr<TDrawSurface32> surface, TStagePainterList painters, TPaintStageArray stages,
                     TRef<IDrawResultNotify> notify)
    : Surface(std::move(surface)), Painters(std::move(painters)), Stages(std::move(stages)),
      Notify(std::move(notify)) {}

TPaintJob::~TPaintJob() {
  if (Counted) --queuedPaintJobs;
}

void TPaintJob::MarkCounted() {
  Counted = true;
  ++queuedPaintJobs;
}

void TPaintJob::RecordFailure(const std::string& what) {
  // Keeps the first message: if two painters fail in one stage, the second leaves the text alone.
  if (!PaintFailed) FailureText = what;
  PaintFailed = true;
  Surface->SetAborted(true);
}

void TPaintJob::Run() {
  if (Painters.empty() || !Surface) return;
  TDrawSurface32& surface = *Surface;
  surface.AbortFlag->Running = 1;
  State = kJobPainting;
  *surface.StatusPtr = kSurfacePainting;
  // Unlock must match a Lock that succeeded, while FreeGraphics runs even when InitGraphics threw.
  bool locked = false;
  try {
    surface.InitGraphics();
    surface.Lock();
    locked = true;
    for (TPaintStage stage : Stages) {
      if (surface.IsAborted()) break;
      for (const TRef<IStagePainter>& painter : Painters) {
        try {
          painter->PaintStage(surface, stage);
        } catch (...) {
          RecordFailure(CurrentExceptionText());
        }
      }
    }
  } catch (...) {
    RecordFailure(CurrentExceptionText());
  }
  if (locked) surface.Unlock();
  surface.FreeGraphics();
  surface.AbortFlag->Running = 0;
  // Read from the flag, so an abort requested during the last stage still counts.
  State = surface.IsAborted() ? kJobAborted : kJobCompleted;
  *surface.StatusPtr = State == kJobCompleted ? kSurfaceCompleted : kSurfaceAborted;
}

std::unique_ptr<TDrawResult> TPaintJob::MakeResult() {
  // Moves JobInfo and Notify out of the job, so call this once.
  auto result = std::make_unique<TDrawResult>(Tag, Surface.get(), std::move(JobInfo));
  result->Notify = std::move(Notify);
  result->PaintFailed = PaintFailed;
  result->FailureText = FailureText;
  return result;
}

}  // namespace zn
