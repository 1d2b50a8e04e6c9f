/*
 * Runs one idle pass in a fixed order: form name, document changes, painter count, next painter
 * job, then the finishing step. After a job was started, the typed delay decides whether that step
 * is dropped, deferred or run at once; finishPending_ keeps deferred finishes from piling up.
 */
#include "shell/idle_loop.h"

#include <charconv>
#include <exception>

#include "foundation/undo/debug_log.h"
#include "shell/painter_control.h"
#include "shell/shell_gui.h"
#include "shell/status_router.h"

namespace zn {

int32_t ParseIdleDelay(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12" gives 12, but "12ms" stops early and an empty text fails,
  // so both give -2.
  return error == std::errc() && last == end && !text.empty() ? value : kEndPassDelay;
}

std::string PainterJobsText(int32_t jobCount, bool busy) {
  return (busy ? "*" : "") + std::to_string(jobCount);
}

void TIdleLoop::RunPass() {
  if (!window_.StartupDone()) return;
  if (const std::string name = window_.ActiveFormName(); !name.empty()) window_.ShowActiveFormName(name);
  if (window_.Destroying()) switches_.ClearIdleSwitches();
  if (switches_.DocumentChanges()) {
    if (gui_) gui_->ProcessIdle();
    try {
      window_.SyncViewModeButtons();
    } catch (const std::exception& e) {
      DebugLog("Idle", "View mode buttons", e.what());
    }
  }
  const int32_t jobs = painter_.JobCount();
  window_.ShowPainterJobs(PainterJobsText(jobs, painter_.IsBusy()));
  if (switches_.BackgroundDrawing() && jobs > 0) {
    painter_.StartNextJob();
    const int32_t delay = ParseIdleDelay(switches_.DelayText());
    if (delay == kEndPassDelay) return;
    if (delay >= 0) {
      // One deferred finish at a time; passes meanwhile only paint.
      if (finishPending_) return;
      finishPending_ = true;
      window_.RunLater(delay, [this] {
        // Cleared before FinishPass, so a later pass can schedule again even when the finish
        // returns early.
        finishPending_ = false;
        FinishPass();
      });
      return;
    }
  }
  FinishPass();
}

void TIdleLoop::FinishPass() {
  if (window_.LeftButtonDown()) return;
  if (switches_.AppValidation() && gui_) gui_->RebuildGui();
  status_.ShowText(window_.ActiveChildCaption(), kStatusDocument);
}

}  // namespace zn
