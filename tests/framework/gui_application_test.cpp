/*
 * Tests the life cycle of TGuiApplication: loading, starting, rebuilding, idle work, closing and
 * finishing. Fakes replace its surroundings, and many of them append a short text to one shared
 * log, so a test can compare the exact order of calls across several objects. Other fakes just
 * count calls or hold flags that the test sets beforehand and reads afterwards. The application
 * owns the host and the manager, and the fixture keeps plain pointers to both for inspection.
 */
#include "framework/app/gui_application.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/text/work_space.h"

namespace zn {
namespace {

using TCallLog = std::vector<std::string>;

class TFakeDocument : public IIdleDocument {
 public:
  explicit TFakeDocument(TCallLog& log) : log_(log) {}
  bool NeedsChildStatus() const override { return needsChildStatus; }
  // Leaves needsChildStatus set, unlike a document that has finished its work, so each check the
  // application makes during one idle pass leaves an entry in the log.
  void RebuildChildStatus() override { log_.push_back("child status"); }
  bool NeedsAreaUpdate() const override { return needsAreaUpdate; }
  void ClearRedrawAreas() override { log_.push_back("clear areas"); }
  void ClearInvalidSourceLinks() override { log_.push_back("clear links"); }
  bool needsChildStatus = false;
  bool needsAreaUpdate = false;

 private:
  TCallLog& log_;
};

class TFakeAppManager : public IAppManager {
 public:
  // The document member is public and comes last, so it is built from the log parameter after log_
  // is bound.
  explicit TFakeAppManager(TCallLog& log) : log_(log), document(log) {}
  void PublishProps() override { log_.push_back("publish props"); }
  void PublishActions() override { log_.push_back("publish actions"); }
  uint16_t ChangeFlags() const override { return changes; }
  void ClearChangeFlags() override { changes = 0; }
  void LoadUserSettings() override {
    log_.push_back("load settings");
    // Logged first and thrown afterwards, so the attempt is recorded even when it fails.
    if (failSettings) throw std::runtime_error("settings");
  }
  // Window 5 is the one that can be closed; any other id stands for a refusal.
  bool CloseEditWindow(int32_t id) override { return id == 5; }
  IIdleDocument* ActiveDocument() override { return hasDocument ? &document : nullptr; }
  void ShutDown() override { log_.push_back("shut down"); }
  uint16_t changes = 0;
  bool hasDocument = true;
  bool failSettings = false;

 private:
  TCallLog& log_;

 public:
  TFakeDocument document;
};

class TFakeProcessor : public TInterfacedObj, public ICmdProcessor {
 public:
  uint8_t GetMode() override { return 0; }
  // Stores the value as given and ignores the second argument, so flags shows the last value
  // passed in.
  void SetFlags(uint8_t value, int32_t) override { flags = value; }
  uint8_t GetFlags() override { return flags; }
  void ProcessCmd(IUserCmd*, uint8_t) override {}
  void SetHandler(uint8_t, const TCmdStageHandler&) override {}
  void RemoveHandler(uint8_t, const TCmdStageHandler&) override {}
  uint8_t flags = 0;
};

class TFakeBuilder : public IToolBuilder {
 public:
  explicit TFakeBuilder(TCallLog& log) : log_(log) {}
  ICmdProcessor* Processor() override { return &processor; }
  void RebuildTools() override { log_.push_back("rebuild tools"); }
  void ClearTools() override { log_.push_back("clear tools"); }
  ITool* GetTool(int32_t) override { return nullptr; }
  TFakeProcessor processor;

 private:
  TCallLog& log_;
};

class TFakeHost : public IGuiHost {
 public:
  explicit TFakeHost(TCallLog& log) : log_(log) {}
  // There is no builder until a gui is loaded, and loading again replaces it. Tests that look at
  // host->builder must therefore call LoadGui first.
  void LoadGui(const std::string& fileName) override {
    log_.push_back("load gui " + fileName);
    builder = std::make_unique<TFakeBuilder>(log_);
  }
  void FreeGui() override {
    log_.push_back("free gui");
    builder.reset();
  }
  IToolBuilder* Builder() override { return builder.get(); }
  std::unique_ptr<TFakeBuilder> builder;

 private:
  TCallLog& log_;
};

class TFakeOracle : public IPropOracle {
 public:
  bool Invalid() const override { return invalid; }
  void SetInvalid(bool value) override { invalid = value; }
  void PublishEmptyProps() override {}
  bool invalid = false;
};

class TFakeInspector : public IObjectInspector {
 public:
  explicit TFakeInspector(TCallLog& log) : log_(log) {}
  void ShowDocumentTree(bool active) override { log_.push_back(active ? "inspector tree" : "inspector empty"); }
  void ReselectDocument() override { log_.push_back("inspector reselect"); }
  void Refresh() override { log_.push_back("inspector refresh"); }

 private:
  TCallLog& log_;
};

class TFakeHooks : public IMessageHooks {
 public:
  int32_t AddHook(int32_t message, TMessageHook hook) override {
    // Handles start at 1 and are not reused after removal, so a stale handle cannot remove a later
    // hook.
    hooks[++lastHandle] = {message, std::move(hook)};
    return lastHandle;
  }
  void RemoveHook(int32_t handle) override { hooks.erase(handle); }
  std::map<int32_t, std::pair<int32_t, TMessageHook>> hooks;
  int32_t lastHandle = 0;
};

class TFakeExecutor : public IExecuteStage {
 public:
  void Install(ICmdProcessor&) override { ++installs; }
  void RemoveFrom(ICmdProcessor&) override { ++removals; }
  int installs = 0;
  int removals = 0;
};

class TFakeDialog : public IToolDialog {
 public:
  TFakeDialog(TCallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  // Writes to the log while being destroyed, which makes the order of deletion visible and
  // requires the log to outlive every dialog.
  ~TFakeDialog() override { log_.push_back(name_ + " freed"); }
  void RefreshIfShowing() override { log_.push_back(name_ + " refresh"); }

 private:
  TCallLog& log_;
  std::string name_;
};

class GuiApplicationTest : public ::testing::Test {
 protected:
  GuiApplicationTest() {
    // Inches and a scale of 3 are set before the application is made, so that the change to
    // millimetres can be told from a value that was there already.
    workSpace.SetUnitType(kUnitInches);
    workSpace.SetScaleNumerator(3);
    TGuiAppServices services;
    services.WorkSpace = &workSpace;
    services.Oracle = &oracle;
    services.Status = &status;
    services.Hooks = &hooks;
    services.Executor = &executor;
    services.Inspector = &inspector;
    services.EvaluateContexts = [this] { log.push_back("evaluate"); };
    services.UpdateAllTools = [this] { log.push_back("update tools"); };
    services.Log = [this](const std::string& category, const std::string& text) {
      log.push_back(category + ": " + text);
    };
    auto hostObject = std::make_unique<TFakeHost>(log);
    // Taken before the host is moved into the application; afterwards this pointer is the
    // fixture's only way to reach it.
    host = hostObject.get();
    app = std::make_unique<TGuiApplication>(
        services,
        [this] {
          auto manager = std::make_unique<TFakeAppManager>(log);
          // The manager is made while the application is constructed, so tests may use appMan
          // right away. It stays valid only as long as the application keeps the manager.
          appMan = manager.get();
          return manager;
        },
        std::move(hostObject));
  }

  // Declared first and therefore destroyed last, because the fakes hold references to it. The
  // application is declared last and goes first, while the services it was given still exist.
  TCallLog log;
  TWorkSpace workSpace;
  TFakeOracle oracle;
  TAppStatus status;
  TFakeHooks hooks;
  TFakeExecutor executor;
  TFakeInspector inspector{log};
  TFakeHost* host = nullptr;
  TFakeAppManager* appMan = nullptr;
  std::unique_ptr<TGuiApplication> app;
};

TEST_F(GuiApplicationTest, StartInstallsOnceAndAnswersTheCloseMessage) {
  app->LoadGui("");
  app->StartGui();
  EXPECT_EQ(log, (TCallLog{"load gui ", "load settings"}));
  EXPECT_EQ(host->builder->processor.flags, 0x12);
  EXPECT_EQ(executor.installs, 1);
  ASSERT_EQ(hooks.hooks.size(), 1u);
  auto& [message, hook] = hooks.hooks.begin()->second;
  EXPECT_EQ(message, kCloseEditWindowMessage);
  intptr_t result = 0;
  // The hook returns true for both windows, which says the message was handled; whether the window
  // was closed is told by the result value alone.
  EXPECT_TRUE(hook(5, result));
  EXPECT_EQ(result, kEditWindowClosed);
  EXPECT_TRUE(hook(6, result));
  EXPECT_EQ(result, kEditWindowNotClosed);

  // The bindings above refer into the hook map, which Finish empties, so message and hook must not
  // be used from here on.
  app->Finish();
  EXPECT_FALSE(app->Started());
  EXPECT_TRUE(hooks.hooks.empty());
  EXPECT_EQ(executor.removals, 1);
  EXPECT_EQ(host->Builder(), nullptr);
}

TEST_F(GuiApplicationTest, MakingTheApplicationSetsTheWorkSpaceToMillimetres) {
  EXPECT_EQ(workSpace.UnitType(), kUnitMillimeters);
  EXPECT_EQ(workSpace.ScaleNumerator(), kGuiWorkSpaceScale);
  EXPECT_EQ(workSpace.ScaleDenominator(), kGuiWorkSpaceScale);
}

TEST_F(GuiApplicationTest, SettingsFailureAtStartPropagates) {
  // Just the flag is needed here: the exception from the manager has to leave StartGui instead of
  // being swallowed there.
  appMan->failSettings = true;
  EXPECT_THROW(app->StartGui(), std::runtime_error);
}

TEST_F(GuiApplicationTest, RebuildDoesNothingWithoutChangesOrWhenStopped) {
  app->RebuildGui();  // not started
  app->LoadGui("gui.txt");
  log.clear();
  // A gui is loaded now, but there are no change flags and the oracle is valid, so nothing is due.
  app->RebuildGui();
  app->SetDestroying(true);
  // An invalid oracle would be enough to cause a rebuild, so the empty log shows that the
  // destroying flag stops it.
  oracle.invalid = true;
  app->RebuildGui();
  EXPECT_TRUE(log.empty());
}

TEST_F(GuiApplicationTest, RebuildStepsFollowTheChangeFlags) {
  // Pairs a set of change flags with the inspector steps it adds; the steps before those are the
  // same for each case.
  struct TCase {
    uint16_t changes;
    TCallLog inspectorSteps;
  };
  // Flag 0x0008 rebuilds the inspector tree, 0x0002 reselects the document, and 0x0020 reselects
  // and then refreshes. Flag 0x0400 adds no inspector step, the same as no flags.
  const TCase cases[] = {
      {0x0000, {}},
      {0x0008, {"Val: Rebuild Obj Inspector", "inspector tree"}},
      {0x0002, {"Val: Resel Obj Inspector", "inspector reselect"}},
      {0x0020,
       {"Val: Resel Obj Inspector", "inspector reselect", "Val: Refresh ObjInspector", "inspector refresh"}},
      {0x0400, {}},
  };
  app->LoadGui("");
  // The application takes over the dialog and frees it. It is registered once and refreshed in
  // each case of the loop.
  app->RegisterToolDialog(new TFakeDialog(log, "dialog"));
  for (const TCase& test : cases) {
    log.clear();
    appMan->changes = test.changes;
    oracle.invalid = true;  // a stale oracle revalidates even without changes
    app->RebuildGui();
    // The order matters: properties are published before contexts are evaluated, and actions after
    // that. Tools are rebuilt next, and dialogs are refreshed before the inspector is touched.
    TCallLog expected = {"Val: Validate State", "Val: Publish Props / Actions", "publish props", "evaluate",
                         "publish actions", "Val: Rebuild Tools", "rebuild tools", "Val: After Rebuild",
                         "dialog refresh"};
    expected.insert(expected.end(), test.inspectorSteps.begin(), test.inspectorSteps.end());
    EXPECT_EQ(log, expected) << test.changes;
    // Both triggers must be reset, or the next idle pass would rebuild again.
    EXPECT_FALSE(oracle.invalid);
    EXPECT_EQ(appMan->changes, 0);
  }
}

TEST_F(GuiApplicationTest, IdleProcessingOfTheActiveDocument) {
  app->LoadGui("");
  log.clear();
  appMan->document.needsChildStatus = true;
  appMan->document.needsAreaUpdate = true;
  app->ProcessIdle();
  // The child status is checked before and after the area update. It appears twice because the
  // fake keeps its flag set.
  EXPECT_EQ(log, (TCallLog{"child status", "clear areas", "clear links", "child status"}));
  EXPECT_EQ(status.GetFlags(), AppFlagBit(afUpdateRegions));

  log.clear();
  appMan->hasDocument = false;
  app->ProcessIdle();
  EXPECT_TRUE(log.empty());
}

TEST_F(GuiApplicationTest, ToolDialogsRegisterOnceAndFreeLastFirst) {
  auto* first = new TFakeDialog(log, "first");
  app->RegisterToolDialog(first);
  app->RegisterToolDialog(first);
  app->RegisterToolDialog(new TFakeDialog(log, "second"));
  app->RegisterToolDialog(new TFakeDialog(log, "third"));
  // Unregistering also deletes the dialog, so the pointer is dead after this line. The second
  // registration was ignored; otherwise the dialog would still be listed and be refreshed and
  // freed again.
  app->UnregisterToolDialog(first);
  app->RefreshToolDialogs();
  app->FreeToolDialogs();
  // Refreshing goes in the order of registration, freeing in the reverse order.
  EXPECT_EQ(log, (TCallLog{"first freed", "second refresh", "third refresh", "third freed", "second freed"}));
}

TEST_F(GuiApplicationTest, CloseEmptiesThePanelsAndClearsTheTools) {
  app->LoadGui("");
  log.clear();
  app->CloseGui();
  // The inspector and the tools are updated while the tools still exist; then the tools are
  // cleared, and the manager is shut down last.
  EXPECT_EQ(log, (TCallLog{"inspector empty", "update tools", "clear tools", "shut down"}));
}

}  // namespace
}  // namespace zn
