/*
 * Tests two kinds of undo record. A plain record sends Redo and Undo through one virtual Execute
 * with a direction flag; a batch passes both on to its children, forward to redo and backward to
 * undo, so that later changes are taken back first.
 */
#include "foundation/undo/undo_record.h"

#include <gtest/gtest.h>

#include "undo_test_support.h"

namespace zn {
namespace {

using test::TEventLog;
using test::TProbeUndo;

// Records Execute calls of the base protocol.
class TExecuteUndo : public TZnUndo {
 public:
  explicit TExecuteUndo(TEventLog* log) : TZnUndo("Ungroup", 5), log_(log) {}
  void Execute(bool isUndo) override { log_->push_back(isUndo ? "Execute undo" : "Execute redo"); }

 private:
  TEventLog* log_;
};

TEST(UndoRecord, RedoAndUndoRunExecuteInTheirDirection) {
  TEventLog log;
  const TRef<TZnUndo> undo = MakeRef<TExecuteUndo>(&log);
  undo->Redo();
  undo->Undo();
  undo->Discard(true);  // nothing in the base
  EXPECT_EQ(log, (TEventLog{"Execute redo", "Execute undo"}));
  EXPECT_EQ(undo->GetCaption(), "Ungroup");
  EXPECT_EQ(undo->UndoID, 5);
  EXPECT_EQ(MakeRef<TZnUndo>()->UndoID, -1);
}

TEST(BatchUndo, RunsRecordsForwardToRedoAndBackwardToUndo) {
  TEventLog log;
  {
    const TRef<TznBatchUndo> batch = MakeRef<TznBatchUndo>("Apply Effect+Fill", 3);
    for (const char* name : {"A", "B", "C"}) batch->Add(new TProbeUndo(name, &log));
    // A null record is skipped, so the count stays at 3.
    batch->Add(nullptr);
    EXPECT_EQ(batch->Records().Count(), 3);
    EXPECT_EQ(batch->GetCaption(), "Apply Effect+Fill");
    EXPECT_EQ(batch->UndoID, 3);

    batch->Undo();
    batch->Redo();
    batch->Discard(true);
    batch->Discard(false);
  }
  // Discard keeps the order of the matching run, and the children are freed from last to first.
  // The inner block ends before this check so that those frees are in the log.
  EXPECT_EQ(log, (TEventLog{"Undo C", "Undo B", "Undo A", "Redo A", "Redo B", "Redo C", "Discard A redo",
                            "Discard B redo", "Discard C redo", "Discard C undo", "Discard B undo",
                            "Discard A undo", "Free C", "Free B", "Free A"}));
}

}  // namespace
}  // namespace zn
