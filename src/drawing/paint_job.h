#pragma once
// A paint job: one rectangle of a view, painted into a 32-bit surface of its
// own by a list of stage painters, stage by stage, on a worker thread (or on
// the GUI thread for a synchronous paint). Its result goes back through the
// job's notify proxy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/draw_result.h"
#include "drawing/draw_types.h"
#include "foundation/release_obj.h"

namespace zn {

class TDrawSurface;
class TDrawSurface32;

// How views and objects paint the layers of a view: a painter acts on the
// stages it knows and ignores the others. Painters run on worker threads;
// they check Surface.IsAborted between steps and return early once it is set.
class IStagePainter : public virtual IInterface {
 public:
  virtual void PaintStage(TDrawSurface& surface, TPaintStage stage) = 0;
};

using TStagePainterList = std::vector<TRef<IStagePainter>>;

// TPaintJob.State.
inline constexpr uint8_t kJobNew = 0;
inline constexpr uint8_t kJobPainting = 1;
inline constexpr uint8_t kJobCompleted = 2;
inline constexpr uint8_t kJobAborted = 3;

class TPaintJob {
 public:
  TPaintJob(std::unique_ptr<TDrawSurface32> surface, TStagePainterList painters, TPaintStageArray stages,
            TRef<IDrawResultNotify> notify);
  // Leaves the count of queued jobs when counted.
  ~TPaintJob();
  TPaintJob(const TPaintJob&) = delete;
  TPaintJob& operator=(const TPaintJob&) = delete;

  // The job was queued to a worker: it counts in QueuedPaintJobs until freed.
  void MarkCounted();
  // Runs every stage on every painter, stopping at the first stage after an
  // abort request. Nothing happens without painters or surface. A painter
  // that raises aborts the job (the painters after it in that stage still
  // run); so does an error while preparing the surface. Never throws.
  void Run();
  // A result of the tag, the surface and the info (which passes to it), with
  // the notify proxy taken over.
  std::unique_ptr<TDrawResult> MakeResult();

  std::unique_ptr<TDrawSurface32> Surface;
  TStagePainterList Painters;
  TPaintStageArray Stages;
  uint8_t State = kJobNew;
  TRef<IDrawResultNotify> Notify;
  int32_t Tag = 0;
  std::unique_ptr<TPaintJobInfo> JobInfo;
  bool Counted = false;
  // Painting raised an error; FailureText holds the first one's message.
  bool PaintFailed = false;
  std::string FailureText;

 private:
  void RecordFailure(const std::string& what);
};

// Paint jobs queued to any worker and not yet freed (the background painter's
// and the live preview's).
int32_t QueuedPaintJobs();

}  // namespace zn
