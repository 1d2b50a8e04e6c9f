#pragma once
// The undo hub: sequences the one undoable action that runs at a time.
//
// The undo manager opens an undo event around every record it runs
// (BeginUndoEvent ... EndUndoEvent); inside it, the code that changes the
// document reports its progress in a fixed order: BeginUndoAction,
// SignalBeforeChanges, SignalDuringChanges, SignalAfterChanges, ResetState.
// The application manager listens to the hub to suspend and resume its views,
// tools and background painting around the change. Every step is written to
// the debug log under "UndoAction" while a debug log exists.
//
// One hub per process, created by start-up (tests create their own) and
// reached through UndoActionHub(). GUI thread only; no lock.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/delegate.h"

namespace zn {

class TUndoActionHub;

// Hub events carry the hub as sender.
using THubEvent = TDelegate<void(TUndoActionHub* hub)>;
// Supplies a detail text (which objects, which state) for a log entry of the
// given document.
using THubLogDetailEvent = TDelegate<void(int32_t docID, std::string& text)>;

class TUndoActionHub {
 public:
  // Values of State.
  static constexpr uint8_t kStateIdle = 0;
  static constexpr uint8_t kStateActionBegun = 1;
  static constexpr uint8_t kStateBeforeChanges = 2;
  static constexpr uint8_t kStateDuringChanges = 3;
  static constexpr uint8_t kStateAfterChanges = 4;
  // Category of the hub's log entries.
  static constexpr std::string_view kLogCategory = "UndoAction";

  // Document whose undo event is open; -1 when none.
  int32_t DocID() const { return docID_; }
  // Undo ID of the open event; 0 when none.
  int32_t UndoID() const { return undoID_; }
  // Edit-mode number of the running action; -1 when none.
  int32_t EditMode() const { return editMode_; }
  uint8_t State() const { return state_; }

  // One subscriber each; the application manager sets them when it starts
  // and clears them when it stops.
  THubEvent OnBeginAction;
  THubEvent OnBeforeChanges;
  THubEvent OnAfterChanges;
  THubEvent OnReset;
  THubLogDetailEvent OnLogDetail;

  void BeginUndoEvent(int32_t docID, int32_t undoID);
  // Fails with "No DocID assigned" or "No UndoID assigned" outside an undo
  // event.
  void BeginUndoAction(int32_t editMode);
  void SignalBeforeChanges();
  void SignalDuringChanges();
  void SignalAfterChanges();
  void ResetState();
  void EndUndoEvent();

 private:
  // Logs "<step> : Doc: <doc> Undo: <undo> <tail>" and, when asked, the
  // detail text of OnLogDetail.
  void LogStep(std::string_view step, std::string_view tail, bool withDetail);

  int32_t docID_ = -1;
  int32_t undoID_ = 0;
  int32_t editMode_ = -1;
  uint8_t state_ = kStateIdle;
};

// The process-wide hub; an assertion failure when none is set.
TUndoActionHub& UndoActionHub();
// Makes Hub the process-wide one (null removes it) and returns the one it
// replaces.
std::unique_ptr<TUndoActionHub> SetUndoActionHub(std::unique_ptr<TUndoActionHub> hub);

}  // namespace zn
