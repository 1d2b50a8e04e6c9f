/*
 * Checks the process-wide undo action hub as a small state machine. The fixture installs a new
 * hub, a listener writes the hub's notifications and the state it sees into the fixture's log, and
 * an optional debug log collects text entries. The longest test walks one undo event from opening
 * to closing, so its steps depend on their order. The rest cover idle values, actions refused
 * because no document or undo ID is set, and access while no hub is installed.
 */
#include "foundation/undo/undo_action_hub.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/assertion.h"
#include "undo_test_support.h"

namespace zn {
namespace {

using test::TEventLog;
using test::UndoHubFixture;

// A clock that stands still, so the debug log does not depend on real time. The frequency is
// nonzero, which keeps a division by it defined.
class TZeroCounter : public IPerfCounter {
 public:
  int64_t Frequency() const override { return 1000; }
  int64_t Counter() const override { return 0; }
};

// Listens to every hub event and supplies detail texts.
class TListener {
 public:
  explicit TListener(TEventLog* log) : log_(log) {}
  void BeginAction(TUndoActionHub* hub) { Note("OnBeginAction", hub); }
  void BeforeChanges(TUndoActionHub* hub) { Note("OnBeforeChanges", hub); }
  void AfterChanges(TUndoActionHub* hub) { Note("OnAfterChanges", hub); }
  void Reset(TUndoActionHub* hub) { Note("OnReset", hub); }
  void LogDetail(int32_t docID, std::string& text) { text = "detail of doc " + std::to_string(docID); }

  void Subscribe(TUndoActionHub& hub) {
    hub.OnBeginAction = THubEvent::Bind<&TListener::BeginAction>(this);
    hub.OnBeforeChanges = THubEvent::Bind<&TListener::BeforeChanges>(this);
    hub.OnAfterChanges = THubEvent::Bind<&TListener::AfterChanges>(this);
    hub.OnReset = THubEvent::Bind<&TListener::Reset>(this);
    hub.OnLogDetail = THubLogDetailEvent::Bind<&TListener::LogDetail>(this);
  }

 private:
  void Note(const char* event, TUndoActionHub* hub) {
    // The state is read while the event fires, so an entry such as "OnBeforeChanges state 2"
    // proves that the hub had stored the new state before it notified.
    log_->push_back(std::string(event) + " state " + std::to_string(hub->State()));
  }
  TEventLog* log_;
};

class UndoActionHubTest : public UndoHubFixture {
 protected:
  TListener listener_{&log_};
  TZeroCounter counter_;
};

TEST_F(UndoActionHubTest, StartsIdleOutsideAnyEvent) {
  EXPECT_EQ(Hub().DocID(), -1);
  EXPECT_EQ(Hub().UndoID(), 0);
  EXPECT_EQ(Hub().EditMode(), -1);
  EXPECT_EQ(Hub().State(), TUndoActionHub::kStateIdle);
}

TEST_F(UndoActionHubTest, FullSequenceSetsStatesFiresEventsAndLogsEachStep) {
  SetDebugger(std::make_unique<TDebugger>(counter_));
  listener_.Subscribe(Hub());
  struct Step {
    std::function<void(TUndoActionHub&)> run;
    uint8_t state;
    int32_t editMode;
    const char* event;  // null: no event
    const char* text;
    const char* detail;
  };
  // Rows run in order, since a step starts from the state the last one left. Edit mode 12 lasts
  // from BeginUndoAction until ResetState sets it back to -1, while IDs 7 and 42 survive
  // ResetState. EndUndoEvent still logs them, although they read -1 and 0 afterwards.
  const Step steps[] = {
      {[](TUndoActionHub& h) { h.BeginUndoEvent(7, 42); }, 0, -1, nullptr,
       "BeginUndoEvent : Doc: 7 Undo: 42 ", "detail of doc 7"},
      {[](TUndoActionHub& h) { h.BeginUndoAction(12); }, 1, 12, "OnBeginAction state 1",
       "BeginUndoAction : Doc: 7 Undo: 42  EM: 12", "detail of doc 7"},
      {[](TUndoActionHub& h) { h.SignalBeforeChanges(); }, 2, 12, "OnBeforeChanges state 2",
       "SignalBeforeChanges : Doc: 7 Undo: 42 ", "detail of doc 7"},
      {[](TUndoActionHub& h) { h.SignalDuringChanges(); }, 3, 12, nullptr,
       "SignalDuringChanges : Doc: 7 Undo: 42 ", ""},
      {[](TUndoActionHub& h) { h.SignalAfterChanges(); }, 4, 12, "OnAfterChanges state 4",
       "SignalAfterChanges : Doc: 7 Undo: 42 ", "detail of doc 7"},
      {[](TUndoActionHub& h) { h.ResetState(); }, 0, -1, "OnReset state 0",
       "ResetState : Doc: 7 Undo: 42 ", "detail of doc 7"},
      {[](TUndoActionHub& h) { h.EndUndoEvent(); }, 0, -1, nullptr,
       "EndUndoEvent : Doc: 7 Undo: 42 ", "detail of doc 7"},
  };
  for (const Step& s : steps) {
    log_.clear();
    s.run(Hub());
    SCOPED_TRACE(s.text);
    EXPECT_EQ(Hub().State(), s.state);
    EXPECT_EQ(Hub().EditMode(), s.editMode);
    // A null event stands for an empty log, so quiet steps are proved to notify nobody.
    EXPECT_EQ(log_, s.event ? TEventLog{s.event} : TEventLog{});
    const TLogEvent& entry = Debugger()->Entries().back();
    EXPECT_EQ(entry.Category, "UndoAction");
    EXPECT_EQ(entry.Text, s.text);
    EXPECT_EQ(entry.Detail, s.detail);
  }
  // Seven steps, seven entries: no step wrote a second one that the look at the last entry would
  // miss.
  EXPECT_EQ(Debugger()->Entries().size(), 7u);
  EXPECT_EQ(Hub().DocID(), -1);
  EXPECT_EQ(Hub().UndoID(), 0);
}

TEST_F(UndoActionHubTest, WithoutDebugLogNoDetailIsAskedFor) {
  int asked = 0;
  struct TCounter {
    int* asked;
    void Detail(int32_t, std::string&) { ++*asked; }
  } detail{&asked};
  Hub().OnLogDetail = THubLogDetailEvent::Bind<&TCounter::Detail>(&detail);
  Hub().BeginUndoEvent(1, 1);
  Hub().EndUndoEvent();
  EXPECT_EQ(asked, 0);
}

TEST_F(UndoActionHubTest, BeginUndoActionOutsideAnUndoEventFails) {
  listener_.Subscribe(Hub());
  struct Case {
    int32_t docID;
    int32_t undoID;
    const char* message;
  };
  // With both IDs unset the document is reported, so it is tested first. Calling BeginUndoEvent
  // again without closing the last event overwrites the IDs.
  for (const Case& c : {Case{-1, 5, "No DocID assigned"}, Case{3, 0, "No UndoID assigned"},
                        Case{-1, 0, "No DocID assigned"}}) {
    Hub().BeginUndoEvent(c.docID, c.undoID);
    try {
      Hub().BeginUndoAction(4);
      ADD_FAILURE() << "no failure for doc " << c.docID << " undo " << c.undoID;
    } catch (const EAssertionFailed& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // The refusal comes before anything is stored: edit mode 4 never reaches the hub.
    EXPECT_EQ(Hub().State(), TUndoActionHub::kStateIdle);
    EXPECT_EQ(Hub().EditMode(), -1);
  }
  EXPECT_TRUE(log_.empty());  // OnBeginAction never fired
}

TEST_F(UndoActionHubTest, AfterEndUndoEventBeginUndoActionFails) {
  Hub().BeginUndoEvent(2, -1);
  Hub().BeginUndoAction(1);  // an open event with undo ID -1 is valid
  Hub().ResetState();
  Hub().EndUndoEvent();
  try {
    Hub().BeginUndoAction(1);
    ADD_FAILURE() << "no failure";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "No DocID assigned");
  }
}

// Uses no fixture, because that would install a hub. SetUndoActionHub hands back the previous
// owner: null at first, then the hub just installed.
TEST(UndoActionHubAccess, AccessWithoutAHubIsAnAssertionFailure) {
  EXPECT_THROW(UndoActionHub(), EAssertionFailed);
  auto hub = std::make_unique<TUndoActionHub>();
  TUndoActionHub* raw = hub.get();
  EXPECT_EQ(SetUndoActionHub(std::move(hub)), nullptr);
  EXPECT_EQ(&UndoActionHub(), raw);
  EXPECT_EQ(SetUndoActionHub(nullptr).get(), raw);
}

}  // namespace
}  // namespace zn
