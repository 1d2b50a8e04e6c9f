// The application manager: creation, the undo hub's wiring with the write
// lock, task dispatch, publication, data execution and shutting down.
#include "app/app_man.h"

#include <gtest/gtest.h>

#include "app/api/edit_ids.h"
#include "app/app_fakes.h"
#include "app/document_services.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/view/view_window_manager.h"
#include "document/undo/hub_action_scope.h"
#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "foundation/document_lock.h"
#include "foundation/undo/debug_log.h"
#include "foundation/undo/undo_action_hub.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/text/work_space.h"
#include "framework/engines/action_engine.h"
#include "resources/paper_size_server.h"

namespace zn::test {
namespace {

// Publishes one action (500900) and one setting (300900) and takes changes to that setting only.
// Asked counts refused values too, so a test can tell whether a value was offered at all.
class TFakeEngine : public TActionEngine {
 public:
  void PublishActions(TDataList& list, int32_t) override { list.SetInt(500900, 0, false); }
  std::vector<int32_t> ActionIDs() const override { return {500900}; }
  void PublishSettings(TDataList& list, int32_t) override { list.SetInt(300900, 7, false); }
  bool HandleChange(const TData& value) override {
    ++Asked;
    return value.ID == 300900;
  }
  int Asked = 0;
};

// A document editor that runs the effect and clip-art library command
// properties and records every value it is offered.
class TFakeDocEditor : public TRefObj, public IDocEditor {
 public:
  void PublishProps(TDataList&) override {}
  void PublishActions(TDataList&) override {}
  bool ExecuteData(const TData& data) override {
    Offered.push_back(data.ID);
    return RunsCommandProp(data.ID);
  }
  bool RunsCommandProp(int32_t id) const override { return id == 100134 || id == 100131; }
  bool CloseEditWindow(int32_t) override { return true; }
  std::vector<int32_t> Offered;
};

// Documents on a millimetre workspace with the paper sizes.
class AppManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services and the global hub come first, because Services() takes the hub's address when
    // a test creates the manager. The raw engine pointer is kept only to read Asked.
    InstallDocumentServices();
    SetUndoActionHub(std::make_unique<TUndoActionHub>());
    engine = new TFakeEngine;
    engines.RegisterActionEngine(engine);
  }
  void TearDown() override {
    if (man) {
      // The loop walks a copy of the window list, since Close unregisters each window and would
      // change the list being iterated.
      for (const auto& w : std::vector(man->State().EditWindows())) w->Close(false);
      man.reset();
    }
    // The hub goes only after the manager, which was given a pointer to it and takes its handlers
    // off it when destroyed. The documents are shut down later still, once no state refers to
    // them.
    SetUndoActionHub(nullptr);
    SetDebugger(nullptr);
    GlobalServerRegistry()->SetDocServer(nullptr);
    for (const TRef<TZnDocument>& doc : documents) doc->Shutdown();
    documents.clear();
    RemoveDocumentServices();
  }

  TZnDocument* NewDocument() {
    documents.push_back(MakeRef<TZnDocument>());
    return documents.back().get();
  }

  // Builds a complete set of services around the fixture's members; a test changes single entries
  // before constructing the manager, as the ones for the missing hub and the document editor do.
  TAppManServices Services() {
    TAppManServices s;
    s.Hub = &UndoActionHub();
    s.Status = &status;
    s.Oracle = &oracle;
    s.Lock = &lock;
    s.Engines = &engines;
    s.CancelPainting = [this] { ++cancels; };
    // The factory logs each requested id in made, which shows the creation order, and keeps the
    // mode in modes so that Mode() can reach it later.
    s.ModeFactory = [this](int32_t id) -> TRef<IAppEditMode> {
      made.push_back(id);
      auto mode = MakeRef<TFakeMode>(id);
      modes.push_back(mode);
      return mode;
    };
    return s;
  }
  void Create() {
    man = std::make_unique<TAppMan>(Services());
    // The window factory is set before any test opens a window, because CreateDocWindow gets its
    // windows from there.
    man->State().SetWindowFactory(&factory);
  }
  // Gives null when the manager never asked the factory for this id.
  TFakeMode* Mode(int32_t id) {
    for (auto& m : modes)
      if (m->GetModeID() == id) return m.get();
    return nullptr;
  }
  // An open document shown in a current window.
  TZnDocument* OpenShownDocument() {
    TZnDocument* doc = NewDocument();
    // The page is added before the window is opened, so the window has a page to show and a mode
    // can become current.
    doc->AddPage({210, 297});
    man->State().AddDocument(doc);
    man->State().CreateDocWindow(doc->GetID(), 0);
    return doc;
  }

  TAppStatus status;
  TPropertyOrical oracle;
  TDocumentLock lock;
  TActionEngineList engines;
  TFakeEngine* engine = nullptr;
  TFakeWindowFactory factory;
  std::vector<int32_t> made;
  std::vector<TRef<TFakeMode>> modes;
  int cancels = 0;
  std::vector<TRef<TZnDocument>> documents;
  std::unique_ptr<TAppMan> man;
};

TEST_F(AppManTest, CreationMakesTheModesInOrderAndInstallsTheState) {
  // The view manager must exist before Create, as the constructor hooks OnPrimaryChanged on it. It
  // is a global, so the test removes it again at the end.
  SetViewWindowManager(std::make_unique<TViewWindowManager>());
  Create();
  EXPECT_TRUE(ViewWindowManager()->OnPrimaryChanged) << "view changes are followed";
  EXPECT_EQ(made, std::vector<int32_t>(std::begin(kCreatedEditModes), std::end(kCreatedEditModes)));
  ASSERT_EQ(man->State().EditModes().size(), 14u);
  EXPECT_EQ(man->State().EditModes().front()->GetModeID(), kModeObject);
  EXPECT_EQ(AppState(), static_cast<IAppState*>(&man->State()));
  EXPECT_NE(oracle.GetProvider(kAppManProviderID), nullptr);
  EXPECT_TRUE(UndoActionHub().OnBeginAction);
  EXPECT_EQ(status.GetFlags(), 0u) << "the handlers' attach tasks were worked through";

  // Destroying the manager has to undo each hook checked above; a handler left on the view manager
  // or the hub would call into a freed object.
  man.reset();
  EXPECT_FALSE(ViewWindowManager()->OnPrimaryChanged);
  SetViewWindowManager(nullptr);
  EXPECT_EQ(AppState(), nullptr);
  EXPECT_EQ(oracle.GetProvider(kAppManProviderID), nullptr);
  EXPECT_FALSE(UndoActionHub().OnBeginAction);
}

// The constructor itself must refuse a null hub. FAIL() catches the case where it returns
// normally, and the text search makes sure that this assertion fired and not another one.
TEST_F(AppManTest, CreationWithoutTheUndoHubFails) {
  TAppManServices s = Services();
  s.Hub = nullptr;
  try {
    TAppMan broken(s);
    FAIL() << "created without a hub";
  } catch (const EAssertionFailed& e) {
    EXPECT_NE(std::string(e.what()).find("GlobalUndoAction not assigned"), std::string::npos);
  }
}

TEST_F(AppManTest, RebuildTasksInvalidateTheOracleAndLeaveNothingPending) {
  Create();
  // Invalid is reset because creation may already have set it. SetFlags works the tasks through
  // before it returns, so both effects can be read on the next lines.
  oracle.Invalid = false;
  status.SetFlags(AppFlagBit(afRebuildProps) | AppFlagBit(afRebuildActions));
  EXPECT_TRUE(oracle.Invalid);
  EXPECT_EQ(status.GetFlags(), 0u);
}

TEST_F(AppManTest, TasksBecomeApplicationFlags) {
  Create();
  struct Case {
    TznAppFlag task;
    uint16_t flag;
  };
  for (const Case& c : {Case{afBeforeLinkRemoved, kAcLinkRemoved}, Case{afHandleReLink, kAcReLink}}) {
    // The flags are cleared for each case because the comparison is for equality: a flag left by
    // the previous case would make it fail.
    man->ClearChangeFlags();
    status.SetFlags(AppFlagBit(c.task));
    EXPECT_EQ(man->ChangeFlags(), c.flag) << AppFlagName(c.task);
  }
  // A task without a branch raises an assertion instead of being dropped silently.
  EXPECT_THROW(man->DispatchAppTask(afTree_Refresh, status), EAssertionFailed) << "no branch for it";
  TAppStatus other;
  // The dispatcher is handed its status as an argument, so it must also work with one that is not
  // the manager's own.
  man->DispatchAppTask(afHandleReLink, other);
  EXPECT_EQ(AppFlagName(afTree_Refresh), "afTree_Refresh");
  EXPECT_EQ(AppFlagName(25), "");
}

TEST_F(AppManTest, UndoableActionHoldsTheWriteLockAndSwitchesToItsMode) {
  Create();
  TZnDocument* doc = OpenShownDocument();
  TUndoActionHub& hub = UndoActionHub();
  // The first pass uses -1, which keeps whatever mode is current; the second names a mode and must
  // switch to it.
  for (int32_t modeID : {int32_t{-1}, int32_t{kModeNodeEdit}}) {
    const int32_t before = man->State().GetActiveEditModeID();
    hub.BeginUndoEvent(doc->GetID(), 1);
    {
      // The write lock is held for exactly the lifetime of this scope: depth 1 inside, and 0 again
      // once the scope and the undo event have ended.
      THubActionScope action(modeID);
      EXPECT_EQ(lock.ThreadWriteDepth(), 1);
      EXPECT_EQ(man->State().GetActiveEditModeID(), modeID < 0 ? before : modeID);
    }
    hub.EndUndoEvent();
    EXPECT_EQ(lock.ThreadWriteDepth(), 0);
    EXPECT_TRUE(man->ChangeFlags() & kAcUndoEnded);
  }
  // Two passes with one action each, so painting was cancelled once per action.
  EXPECT_EQ(cancels, 2);
}

TEST_F(AppManTest, DeletingActionRaisesTheRemovalTasks) {
  Create();
  TZnDocument* doc = OpenShownDocument();
  TRef<IznLinkObj> page;
  doc->PageList->GetChild(0, page);
  // Opening the document has raised flags of its own; they are cleared so that the checks below
  // see only what the action raises.
  man->ClearChangeFlags();
  UndoActionHub().BeginUndoEvent(doc->GetID(), 1);
  {
    THubActionScope action(-1);
    // The marks decide what the signals raise. A link marked lsDeleting when SignalBeforeChanges
    // runs gives kAcLinkRemoved, and one marked lsAdded when SignalAfterChanges runs gives
    // kAcReLink, so each mark has to be set before its signal.
    page->ChangeStatus({lsDeleting}, true, true);
    action.Hub().SignalBeforeChanges();
    EXPECT_TRUE(man->ChangeFlags() & kAcLinkRemoved);
    page->ChangeStatus({lsDeleting}, false, true);
    page->ChangeStatus({lsAdded}, true, true);
    action.Hub().SignalAfterChanges();
    EXPECT_TRUE(man->ChangeFlags() & kAcReLink);
  }
  UndoActionHub().EndUndoEvent();
  EXPECT_FALSE(page->HasStatus(lsAdded, true)) << "the rebuild clears the step's marks";
  EXPECT_EQ(status.GetFlags(), 0u);
}

TEST_F(AppManTest, FailureInsideAnActionStillReleasesTheLock) {
  Create();
  TZnDocument* doc = OpenShownDocument();
  TUndoActionHub& hub = UndoActionHub();
  hub.BeginUndoEvent(doc->GetID(), 1);
  // Here the scope is fully built when the exception passes through, so its destructor is what
  // ends the action and gives the lock back.
  EXPECT_THROW(
      {
        THubActionScope action(-1);
        AssertionFailure("change failed", __FILE__, __LINE__);
      },
      EAssertionFailed);
  EXPECT_EQ(lock.ThreadWriteDepth(), 0);

  // Now the mode switch fails while the scope is still being constructed. C++ runs no destructor
  // for an object whose constructor threw, so the lock and the hub's state must be restored on the
  // way out of the construction itself.
  Mode(kModeZoom)->FailInitialize = true;
  EXPECT_THROW({ THubActionScope action(kModeZoom); }, EAssertionFailed) << "the mode switch fails";
  EXPECT_EQ(lock.ThreadWriteDepth(), 0);
  EXPECT_EQ(hub.State(), TUndoActionHub::kStateIdle);
  hub.EndUndoEvent();
}

TEST_F(AppManTest, PublicationJoinsEnginesAndTheState) {
  Create();
  // A shown document is needed to make a mode current, as the last check looks for that mode's own
  // action.
  OpenShownDocument();
  man->PublishProps();
  man->PublishActions();
  // Both sources must end up in one list: 300900 and 500900 come from the fake engine, 139 from
  // the application state, and 500000 + kModeObject from the current mode.
  ASSERT_NE(oracle.PropDispatcher.Current(), nullptr);
  EXPECT_NE(oracle.PropDispatcher.Current()->Find(300900), nullptr);
  EXPECT_NE(oracle.PropDispatcher.Current()->Find(139), nullptr);
  EXPECT_NE(oracle.ActionDispatcher.Current()->Find(500900), nullptr);
  EXPECT_NE(oracle.ActionDispatcher.Current()->Find(500000 + kModeObject), nullptr);
}

TEST_F(AppManTest, CommandPropertiesReachTheDocumentEditorPastTheShownWindow) {
  // Create() is not used because the editor hook has to be in the services before the manager is
  // constructed.
  TAppManServices services = Services();
  TRef<TFakeDocEditor> editor = MakeRef<TFakeDocEditor>();
  services.DocEditor = [editor](TAppState&) -> TRef<IDocEditor> { return editor; };
  man = std::make_unique<TAppMan>(services);
  man->State().SetWindowFactory(&factory);
  OpenShownDocument();
  // The value lives until the end of the full expression, so the raw pointer stays valid for the
  // whole call.
  EXPECT_TRUE(man->ExecuteData(std::make_unique<TDataInt>(100134, 1).get()));
  EXPECT_TRUE(man->ExecuteData(std::make_unique<TDataInt>(100131, 1).get()));
  // 131 selects the edit mode and is taken by the state, so it must not show up in Offered.
  EXPECT_TRUE(man->ExecuteData(std::make_unique<TDataInt>(131, kModeZoom).get()));
  EXPECT_EQ(editor->Offered, (std::vector<int32_t>{100134, 100131})) << "state values stay with the state";
}

TEST_F(AppManTest, DataGoesToTheStateThenTheEnginesAndNothingAfterShutDown) {
  Create();
  SetDebugger(std::make_unique<TDebugger>());
  EXPECT_TRUE(man->ExecuteData(std::make_unique<TDataInt>(131, kModeZoom).get()));
  EXPECT_EQ(man->State().GetActiveEditModeID(), kModeZoom);
  // The state does not take 300900, so it reaches the engine. 300901 is refused by both, and the
  // call reports false.
  EXPECT_TRUE(man->ExecuteData(std::make_unique<TDataInt>(300900, 1).get()));
  EXPECT_FALSE(man->ExecuteData(std::make_unique<TDataInt>(300901, 1).get()));
  // Read after the refused value, which the engine counted as well, so any later growth would mean
  // that an engine was asked after the shut down.
  const int asked = engine->Asked;

  auto shutDownEntries = [] {
    int n = 0;
    // The comparison adds 1 for each matching entry and 0 for the rest. Two ShutDown calls must
    // leave a single entry, since the second one finds the work already done.
    for (const TLogEvent& e : Debugger()->Entries()) n += e.Category == "AppMan" && e.Text == "ShutDown";
    return n;
  };
  man->ShutDown();
  man->ShutDown();
  EXPECT_EQ(shutDownEntries(), 1);
  EXPECT_FALSE(man->ExecuteData(std::make_unique<TDataInt>(300900, 1).get()));
  EXPECT_EQ(engine->Asked, asked);
  EXPECT_EQ(oracle.GetProvider(kAppManProviderID), nullptr);
  man->PublishProps();
  EXPECT_EQ(oracle.PropDispatcher.Current(), nullptr);
}

TEST_F(AppManTest, IdlePassSeesTheActiveDocumentsRedrawAreas) {
  Create();
  // With no window open there is no active document, and the idle pass gets null.
  EXPECT_EQ(man->ActiveDocument(), nullptr);
  TZnDocument* doc = OpenShownDocument();
  IIdleDocument* idle = man->ActiveDocument();
  ASSERT_NE(idle, nullptr);
  // Refreshing marks areas that the idle document reports. Clearing them through that interface
  // must reach the pages as well, which the last check reads from the page directly.
  man->State().RefreshAllDocuments();
  EXPECT_TRUE(idle->NeedsAreaUpdate());
  idle->ClearRedrawAreas();
  EXPECT_FALSE(idle->NeedsAreaUpdate());
  TRef<IznLinkObj> page;
  doc->PageList->GetChild(0, page);
  EXPECT_TRUE(page->GetRedrawAreas().empty());
}

}  // namespace
}  // namespace zn::test
