#pragma once
// The undo manager of one document: its undo list and redo list of records,
// each record run inside an undo event of the undo hub.
#include <cstdint>

#include "foundation/delegate.h"
#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TznUndoMan;

// Manager events carry the manager as sender.
using TUndoManEvent = TDelegate<void(TznUndoMan* sender)>;

// What edit modes and action engines hand their new records to.
class IznUndoMan : public virtual IInterface {
 public:
  // Takes over the caller's reference to Undo, empties the redo list and,
  // with Execute, redoes Undo at once.
  virtual void AddUndo(TZnUndo* undo, bool execute) = 0;
};

// Records move between the lists only through Undo and Redo; a new record
// always empties the redo list first. A record that raises while it runs is
// put back where it was (a new one is discarded), so the lists never claim a
// step that did not happen; the undo event is closed and the error passes on.
class TznUndoMan : public TRefObj, public virtual IznUndoMan {
 public:
  // The document's ID, set by the document; the undo events opened for its
  // records carry it.
  int32_t DocID = 0;
  // After every change of the lists.
  TUndoManEvent OnChange;
  // Before an add, undo or redo.
  TUndoManEvent OnBeforeChange;

  // Oldest first.
  const TReleaseList<TZnUndo>& UndoList() const { return undoList_; }
  // Next to redo first.
  const TReleaseList<TZnUndo>& RedoList() const { return redoList_; }
  int32_t GetUndoCount() const { return undoList_.Count(); }
  int32_t GetRedoCount() const { return redoList_.Count(); }

  void AddUndo(TZnUndo* undo, bool execute) override;
  // Takes back the newest step; nothing but OnBeforeChange when there is none.
  void Undo();
  // Applies the next undone step again; nothing but OnBeforeChange when there
  // is none.
  void Redo();
  // Discards the redo list's records first to last.
  void ClearRedo();
  // Discards the undo list's records last to first.
  void ClearUndo();
  // Fires OnChange.
  void DoChange();

 protected:
  ~TznUndoMan() override;

 private:
  using TStep = void (TZnUndo::*)();

  void RunInUndoEvent(TZnUndo& record, TStep step);
  // Moves the record at FromIndex of From to ToIndex of To and runs Step on
  // it; when Step raises, the record goes back to FromIndex.
  void MoveAndRun(TReleaseList<TZnUndo>& from, int32_t fromIndex, TReleaseList<TZnUndo>& to,
                  int32_t toIndex, TStep step);
  void FireBeforeChange();

  TReleaseList<TZnUndo> undoList_;
  TReleaseList<TZnUndo> redoList_;
};

}  // namespace zn
