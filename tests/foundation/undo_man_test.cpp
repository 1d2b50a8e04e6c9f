/*
 * Tests the undo manager through probe records that log their redo, undo, discard and destruction
 * into the same log as the manager's two change events, so the exact interleaving is compared.
 * Captions of the undo and redo lists show where a record ended up. Records run inside an undo
 * event that the manager opens on the hub for its document and closes again, even when the record
 * raises.
 */
#include "foundation/undo/undo_man.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "undo_test_support.h"

namespace zn {
namespace {

using test::TEventLog;
using test::TProbeUndo;
using test::UndoHubFixture;

class UndoManTest : public UndoHubFixture {
 protected:
  UndoManTest() {
    man_ = MakeRef<TznUndoMan>();
    man_->DocID = 7;
    Listen();
  }
  // man_ is released after this body, so its events are unbound first and cannot call into a
  // fixture that is half torn down. It is null where a test has already released it.
  ~UndoManTest() override {
    if (man_) {
      man_->OnBeforeChange = {};
      man_->OnChange = {};
    }
  }

  void Listen() {
    man_->OnBeforeChange = TUndoManEvent::Bind<&UndoManTest::BeforeChange>(this);
    man_->OnChange = TUndoManEvent::Bind<&UndoManTest::Change>(this);
  }
  void BeforeChange(TznUndoMan*) { log_.push_back("OnBeforeChange"); }
  void Change(TznUndoMan*) { log_.push_back("OnChange"); }

  // Returns a bare pointer that AddUndo takes over: the lists free the record, and the tests do
  // not delete it.
  TProbeUndo* Probe(const std::string& name) { return new TProbeUndo(name, &log_); }

  // Adds records without running them.
  void AddAll(std::initializer_list<const char*> names) {
    for (const char* name : names) man_->AddUndo(Probe(name), false);
    log_.clear();
  }

  std::vector<std::string> Captions(const TReleaseList<TZnUndo>& list) {
    std::vector<std::string> out;
    for (TZnUndo* u : list) out.push_back(u->GetCaption());
    return out;
  }

  TRef<TznUndoMan> man_;
};

TEST_F(UndoManTest, AddUndoRunsTheRecordInAnUndoEventOfTheDocument) {
  TProbeUndo* a = Probe("A");
  a->NoteHub = true;
  man_->AddUndo(a, true);
  // The first OnChange follows the clearing of the redo list, the second the run of the record.
  EXPECT_EQ(log_, (TEventLog{"OnBeforeChange", "OnChange", "A sees doc 7 undo -1", "Redo A", "OnChange"}));
  EXPECT_EQ(Captions(man_->UndoList()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Hub().DocID(), -1);
  EXPECT_EQ(Hub().UndoID(), 0);

  log_.clear();
  man_->AddUndo(Probe("B"), false);
  EXPECT_EQ(log_, (TEventLog{"OnBeforeChange", "OnChange", "OnChange"}));
  EXPECT_EQ(man_->GetUndoCount(), 2);
}

TEST_F(UndoManTest, UndoAndRedoMoveRecordsBetweenTheLists) {
  AddAll({"A", "B", "C"});
  man_->Undo();
  man_->Undo();
  EXPECT_EQ(Captions(man_->UndoList()), (std::vector<std::string>{"A"}));
  // C is undone first, then B, and each goes to the front of the redo list, so Redo takes B, the
  // last one undone.
  EXPECT_EQ(Captions(man_->RedoList()), (std::vector<std::string>{"B", "C"}));
  man_->Redo();
  EXPECT_EQ(Captions(man_->UndoList()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Captions(man_->RedoList()), (std::vector<std::string>{"C"}));
  EXPECT_EQ(log_, (TEventLog{"OnBeforeChange", "Undo C", "OnChange", "OnBeforeChange", "Undo B", "OnChange",
                             "OnBeforeChange", "Redo B", "OnChange"}));
  EXPECT_EQ(man_->GetUndoCount(), 2);
  EXPECT_EQ(man_->GetRedoCount(), 1);
}

TEST_F(UndoManTest, UndoOrRedoWithNothingToDoFiresOnlyBeforeChange) {
  man_->Undo();
  man_->Redo();
  // OnBeforeChange fires even for an empty list, so a listener cannot count on an OnChange after
  // it.
  EXPECT_EQ(log_, (TEventLog{"OnBeforeChange", "OnBeforeChange"}));
}

TEST_F(UndoManTest, AddUndoDiscardsAndFreesTheRedoListBeforeTheNewRecordRuns) {
  AddAll({"A", "B", "C"});
  man_->Undo();
  man_->Undo();
  log_.clear();
  man_->AddUndo(Probe("N"), true);
  EXPECT_EQ(log_, (TEventLog{"OnBeforeChange", "Discard B redo", "Free B", "Discard C redo", "Free C", "OnChange",
                             "Redo N", "OnChange"}));
  EXPECT_EQ(Captions(man_->UndoList()), (std::vector<std::string>{"A", "N"}));
  EXPECT_EQ(man_->GetRedoCount(), 0);
}

TEST_F(UndoManTest, ClearingAndDestroyingDiscardInListOrder) {
  AddAll({"A", "B", "C", "D"});
  man_->Undo();
  man_->Undo();
  log_.clear();
  man_->ClearUndo();
  // The undo list is cleared from newest to oldest, unlike the redo list, which goes front to
  // back. C and D stay redoable.
  EXPECT_EQ(log_, (TEventLog{"Discard B undo", "Free B", "Discard A undo", "Free A", "OnChange"}));

  log_.clear();
  man_->OnChange = {};
  man_->OnBeforeChange = {};
  man_.Reset();  // destruction clears the redo list, then the undo list
  EXPECT_EQ(log_, (TEventLog{"Discard C redo", "Free C", "Discard D redo", "Free D"}));
}

TEST_F(UndoManTest, DoChangeFiresOnChange) {
  man_->DoChange();
  EXPECT_EQ(log_, (TEventLog{"OnChange"}));
}

TEST_F(UndoManTest, ServesAsTheUndoManInterface) {
  TRef<IznUndoMan> intf = Supports<IznUndoMan>(man_);
  ASSERT_TRUE(intf);
  intf->AddUndo(Probe("A"), true);
  EXPECT_EQ(man_->GetUndoCount(), 1);
  EXPECT_THROW(intf->AddUndo(nullptr, true), EAssertionFailed);
}

// A record that raises while it runs must leave the lists as they were: a
// later undo or redo would otherwise apply it to the wrong state.
TEST_F(UndoManTest, RecordThatRaisesInAddUndoIsDiscardedAndTheEventClosed) {
  AddAll({"A", "B"});
  man_->Undo();
  log_.clear();
  TProbeUndo* bad = Probe("X");
  bad->ThrowOnRedo = true;
  EXPECT_THROW(man_->AddUndo(bad, true), std::runtime_error);
  // X fails after the redo list is gone, so B is not restored. X itself is discarded as an undo
  // record and freed, and the second OnChange does not come.
  EXPECT_EQ(log_, (TEventLog{"OnBeforeChange", "Discard B redo", "Free B", "OnChange", "Redo X", "Discard X undo",
                             "Free X"}));
  EXPECT_EQ(Captions(man_->UndoList()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(man_->GetRedoCount(), 0);
  EXPECT_EQ(Hub().DocID(), -1);
  EXPECT_EQ(Hub().UndoID(), 0);
}

TEST_F(UndoManTest, RecordThatRaisesInUndoOrRedoStaysWhereItWas) {
  struct Case {
    const char* name;
    bool failUndo;
    std::vector<std::string> undoBefore, redoBefore;
  };
  for (const Case& c : {Case{"undo", true, {"A", "B", "C"}, {}}, Case{"redo", false, {"A"}, {"B", "C"}}}) {
    SCOPED_TRACE(c.name);
    // Replacing the manager frees the old one's records into the shared log, which is why the log
    // is cleared before the call under test.
    man_ = MakeRef<TznUndoMan>();
    Listen();
    std::vector<TProbeUndo*> probes;
    for (const char* name : {"A", "B", "C"}) {
      probes.push_back(Probe(name));
      man_->AddUndo(probes.back(), false);
    }
    // No undo for the first case, two for the second, which leaves A to undo and B, then C, to
    // redo. The next record is thus C or B.
    for (size_t i = 0; i < c.redoBefore.size(); ++i) man_->Undo();
    // The record next in line raises.
    TProbeUndo* next = c.failUndo ? probes[2] : probes[1];
    (c.failUndo ? next->ThrowOnUndo : next->ThrowOnRedo) = true;
    log_.clear();

    EXPECT_THROW(c.failUndo ? man_->Undo() : man_->Redo(), std::runtime_error);
    EXPECT_EQ(Captions(man_->UndoList()), c.undoBefore);
    EXPECT_EQ(Captions(man_->RedoList()), c.redoBefore);
    // No OnChange follows a failure, as the lists did not move.
    EXPECT_EQ(log_, (TEventLog{"OnBeforeChange", c.failUndo ? "Undo C" : "Redo B"}));
    EXPECT_EQ(Hub().DocID(), -1);
  }
}

}  // namespace
}  // namespace zn
