/*
 * Routes a plain record's Redo and Undo into Execute, so a subclass can override that alone, while
 * a batch forwards each call to its own records. Undo runs backwards because a later step may
 * build on an earlier one.
 */
#include "foundation/undo/undo_record.h"

#include <utility>

namespace zn {

TZnUndo::TZnUndo(std::string caption, int32_t undoID) : UndoID(undoID), Caption(std::move(caption)) {}

std::string TZnUndo::GetCaption() const { return Caption; }
void TZnUndo::Execute(bool) {}
void TZnUndo::Redo() { Execute(false); }
void TZnUndo::Undo() { Execute(true); }
void TZnUndo::Discard(bool) {}

TznBatchUndo::TznBatchUndo(std::string caption, int32_t undoID) : TZnUndo(std::move(caption), undoID) {}

void TznBatchUndo::Add(TZnUndo* undo) {
  if (undo) records_.Add(undo);
}

void TznBatchUndo::Redo() {
  // The call is virtual, so a nested batch runs its own records in place.
  for (TZnUndo* record : records_) record->Redo();
}

void TznBatchUndo::Undo() {
  for (auto it = records_.Items().rbegin(); it != records_.Items().rend(); ++it) (*it)->Undo();
}

void TznBatchUndo::Discard(bool fromRedoList) {
  if (fromRedoList) {
    for (TZnUndo* record : records_) record->Discard(true);
  } else {
    for (auto it = records_.Items().rbegin(); it != records_.Items().rend(); ++it) (*it)->Discard(false);
  }
}

}  // namespace zn
