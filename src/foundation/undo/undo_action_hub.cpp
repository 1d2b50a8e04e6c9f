/*
 * Tracks which document and undo ID the open event covers and how far its action has got. From
 * BeginUndoAction to ResetState, each step logs first, then stores its state, then calls its
 * subscriber if it has one, so a handler reading the hub sees the new state. The order of the
 * steps is left to the callers.
 */
#include "foundation/undo/undo_action_hub.h"

#include <utility>

#include "foundation/assertion.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

std::unique_ptr<TUndoActionHub> gHub;

void Fire(const THubEvent& event, TUndoActionHub* hub) {
  if (event) event(hub);
}

}  // namespace

void TUndoActionHub::LogStep(std::string_view step, std::string_view tail, bool withDetail) {
  // Without a log, neither the text is built nor OnLogDetail called.
  if (!Debugger()) return;
  std::string text(step);
  text.append(" : Doc: ")
      .append(std::to_string(docID_))
      .append(" Undo: ")
      .append(std::to_string(undoID_))
      .append(" ")
      .append(tail);
  DebugLog(kLogCategory, text);
  if (withDetail && OnLogDetail) {
    std::string detail;
    OnLogDetail(docID_, detail);
    DebugAddDetail(detail);
  }
}

void TUndoActionHub::BeginUndoEvent(int32_t docID, int32_t undoID) {
  docID_ = docID;
  undoID_ = undoID;
  // Logged after the IDs are set so that the entry names the new event; EndUndoEvent logs before
  // clearing them for the same reason.
  LogStep("BeginUndoEvent", "", true);
}

void TUndoActionHub::BeginUndoAction(int32_t editMode) {
  LogStep("BeginUndoAction", " EM: " + std::to_string(editMode), true);
  ZN_ASSERT_MSG(docID_ >= 0, "No DocID assigned");
  // Only 0 counts as unassigned; the -1 that the undo manager passes for its records is accepted.
  ZN_ASSERT_MSG(undoID_ != 0, "No UndoID assigned");
  editMode_ = editMode;
  state_ = kStateActionBegun;
  Fire(OnBeginAction, this);
}

void TUndoActionHub::SignalBeforeChanges() {
  LogStep("SignalBeforeChanges", "", true);
  state_ = kStateBeforeChanges;
  Fire(OnBeforeChanges, this);
}

void TUndoActionHub::SignalDuringChanges() {
  LogStep("SignalDuringChanges", "", false);
  state_ = kStateDuringChanges;
}

void TUndoActionHub::SignalAfterChanges() {
  LogStep("SignalAfterChanges", "", true);
  state_ = kStateAfterChanges;
  Fire(OnAfterChanges, this);
}

void TUndoActionHub::ResetState() {
  LogStep("ResetState", "", true);
  editMode_ = -1;
  state_ = kStateIdle;
  Fire(OnReset, this);
}

void TUndoActionHub::EndUndoEvent() {
  LogStep("EndUndoEvent", "", true);
  docID_ = -1;
  undoID_ = 0;
}

TUndoActionHub& UndoActionHub() {
  ZN_ASSERT_MSG(gHub != nullptr, "No undo hub");
  return *gHub;
}

std::unique_ptr<TUndoActionHub> SetUndoActionHub(std::unique_ptr<TUndoActionHub> hub) {
  return std::exchange(gHub, std::move(hub));
}

}  // namespace zn
