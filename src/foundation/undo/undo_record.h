#pragma once
// Undo records: one undoable step of a document each, and batches of steps
// that undo and redo as one.
#include <cstdint>
#include <string>

#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"

namespace zn {

// Base of every undo record. Concrete records override Execute, or Redo and
// Undo, and Discard when they hold resources. Records are counted objects:
// whoever hands one on passes its reference with it.
class TZnUndo : public TRefObj {
 public:
  explicit TZnUndo(std::string caption = {}, int32_t undoID = -1);

  // An integer the creator chooses; -1 when unused.
  int32_t UndoID;
  // The step's name shown to the user ("Ungroup", "Apply Effect+Fill", ...).
  std::string Caption;

  virtual std::string GetCaption() const;
  // Applies the step (IsUndo false) or takes it back (IsUndo true). Empty here.
  virtual void Execute(bool isUndo);
  virtual void Redo();
  virtual void Undo();
  // Called when the record is dropped from the redo list (FromRedoList) or
  // from the undo list. Empty here.
  virtual void Discard(bool fromRedoList);

 protected:
  ~TZnUndo() override = default;
};

// A step made of other steps: redone first to last, undone last to first.
class TznBatchUndo : public TZnUndo {
 public:
  explicit TznBatchUndo(std::string caption = {}, int32_t undoID = -1);

  // Appends Undo and takes over the caller's reference; null is ignored.
  void Add(TZnUndo* undo);
  const TReleaseList<TZnUndo>& Records() const { return records_; }

  void Redo() override;
  void Undo() override;
  // Passes Discard on: first to last when dropped from the redo list, last
  // to first when dropped from the undo list.
  void Discard(bool fromRedoList) override;

 protected:
  ~TznBatchUndo() override = default;

 private:
  TReleaseList<TZnUndo> records_;
};

}  // namespace zn
