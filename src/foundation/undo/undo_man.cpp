#include "foundation/undo/undo_man.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "foundation/undo/undo_action_hub.h"

namespace zn {
namespace {

// Removes the item at Index and lets it go: Discard, then its reference is
// released even when Discard raises.
void DiscardAt(TReleaseList<TZnUndo>& list, int32_t index, bool fromRedoList) {
  const TRef<TZnUndo> record = TRef<TZnUndo>::Adopt(list.Extract(index));
  record->Discard(fromRedoList);
}

}  // namespace

TznUndoMan::~TznUndoMan() {
  ClearRedo();
  ClearUndo();
}

void TznUndoMan::FireBeforeChange() {
  if (OnBeforeChange) OnBeforeChange(this);
}

void TznUndoMan::DoChange() {
  if (OnChange) OnChange(this);
}

void TznUndoMan::RunInUndoEvent(TZnUndo& record, TStep step) {
  // Records run by the manager carry no undo ID of their own.
  TUndoActionHub& hub = UndoActionHub();
  hub.BeginUndoEvent(DocID, -1);
  try {
    (record.*step)();
  } catch (...) {
    hub.EndUndoEvent();
    throw;
  }
  hub.EndUndoEvent();
}

void TznUndoMan::MoveAndRun(TReleaseList<TZnUndo>& from, int32_t fromIndex, TReleaseList<TZnUndo>& to,
                            int32_t toIndex, TStep step) {
  TZnUndo* record = from.Extract(fromIndex);
  to.Insert(toIndex, record);
  try {
    RunInUndoEvent(*record, step);
  } catch (...) {
    if (const int32_t at = to.IndexOf(record); at >= 0)
      from.Insert(std::min(fromIndex, from.Count()), to.Extract(at));
    throw;
  }
}

void TznUndoMan::AddUndo(TZnUndo* undo, bool execute) {
  ZN_ASSERT_MSG(undo != nullptr, "No undo record");
  FireBeforeChange();
  undoList_.Add(undo);
  try {
    ClearRedo();
    if (execute) RunInUndoEvent(*undo, &TZnUndo::Redo);
  } catch (...) {
    // The step did not happen (or not whole): it must not stay undoable.
    if (const int32_t at = undoList_.IndexOf(undo); at >= 0) DiscardAt(undoList_, at, false);
    throw;
  }
  DoChange();
}

void TznUndoMan::Undo() {
  FireBeforeChange();
  if (undoList_.Empty()) return;
  MoveAndRun(undoList_, undoList_.Count() - 1, redoList_, 0, &TZnUndo::Undo);
  DoChange();
}

void TznUndoMan::Redo() {
  FireBeforeChange();
  if (redoList_.Empty()) return;
  MoveAndRun(redoList_, 0, undoList_, undoList_.Count(), &TZnUndo::Redo);
  DoChange();
}

void TznUndoMan::ClearRedo() {
  while (!redoList_.Empty()) DiscardAt(redoList_, 0, true);
  DoChange();
}

void TznUndoMan::ClearUndo() {
  while (!undoList_.Empty()) DiscardAt(undoList_, undoList_.Count() - 1, false);
  DoChange();
}

}  // namespace zn
