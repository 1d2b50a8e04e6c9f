/*
 * Runs a GUI host through loading, freeing and loading again against a fake builder and fake
 * factories. Loading finds the holder panels by name, creates the message hooks and the builder,
 * registers the control factories and, if the file exists, passes the definition on. The fakes
 * write into one shared log, so the tests can compare the order of steps across the different
 * parts. A loaded host must be freed before the next load.
 */
#include "framework/host/gui_host.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <filesystem>
#include <fstream>

#include "foundation/assertion.h"
#include "framework/tools/tool_man.h"
#include "tool_fakes.h"

namespace zn {
namespace {

using test::TCallLog;

class TFakeHostedBuilder : public IHostedToolBuilder {
 public:
  // Keeps the widgets the host looked up, so that a test can compare them with the fixture's own.
  TFakeHostedBuilder(TCallLog& log, QWidget* flyoutHolder, QWidget* toolBarHolder, QMenuBar* menu)
      : FlyoutHolder(flyoutHolder), ToolBarHolder(toolBarHolder), Menu(menu), log_(log) {}
  // Logged to show where the builder's end falls among the other teardown steps.
  ~TFakeHostedBuilder() override { log_.push_back("builder freed"); }
  ICmdProcessor* Processor() override { return nullptr; }
  void RebuildTools() override {}
  void ClearTools() override {}
  ITool* GetTool(int32_t) override { return nullptr; }
  TToolMan& ToolMan() override { return tools; }
  void LoadGuiDefinition(const std::string& fileName) override {
    // Only the bare file name is logged, which keeps the expectation independent of the temporary
    // folder's path.
    log_.push_back("definition " + std::filesystem::path(fileName).filename().string());
  }
  void SetOwnerCallback(std::function<void(int32_t)> callback) override { ownerCallback = std::move(callback); }

  QWidget* FlyoutHolder;
  QWidget* ToolBarHolder;
  QMenuBar* Menu;
  TToolMan tools;
  std::function<void(int32_t)> ownerCallback;

 private:
  TCallLog& log_;
};

class THostFakeHooks : public IMessageHooks {
 public:
  int32_t AddHook(int32_t, TMessageHook) override { return 1; }
  void RemoveHook(int32_t) override {}
};

QWidget* AddPanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  return panel;
}

class GuiHostTest : public ::testing::Test {
 protected:
  // The fly-out holder sits two panels deep, so finding it needs a nested search. No tool bar
  // holder is created, so the host has to cope with its absence.
  GuiHostTest() {
    AddPanel(&window, "Panel_Top");
    QWidget* outer = AddPanel(&window, "Panel_Outer");
    flyoutHolder = AddPanel(AddPanel(outer, "Panel_Inner"), kFlyoutHolderPanel);
    window.setCentralWidget(outer);
    TGuiHostParts parts;
    parts.CreateBuilder = [this](QWidget*, QWidget* flyouts, QWidget* toolBars, QMenuBar* menu) {
      auto made = std::make_unique<TFakeHostedBuilder>(log, flyouts, toolBars, menu);
      // The host owns the builder once it is returned; this plain pointer is valid only until
      // FreeGui.
      builder = made.get();
      // With two slot managers each teardown step appears twice in the log, which shows that a
      // step finishes for both before the next begins.
      made->tools.RegisterSlotManager(5, MakeRef<test::TFakeSlotManager>(log));
      made->tools.RegisterSlotManager(6, MakeRef<test::TFakeSlotManager>(log));
      return made;
    };
    parts.CreateMessageHooks = [](QWidget*) { return std::make_unique<THostFakeHooks>(); };
    // The host fills and empties the fixture's own pointer, so a null here tells that no GUI is
    // loaded.
    parts.MessageHooks = &hooks;
    parts.ShutdownFlyouts = [this] { log.push_back("fly-outs shut"); };
    // Kinds handed in out of order, one missing: they register in the fixed order.
    for (int32_t kind : {16, 158, 12, 15, 13, 155, 10})
      parts.PanelFactories.emplace_back(kind, [this, kind] {
        // Written when the factory is created, not when it is handed in, so the log shows the
        // host's order.
        log.push_back("factory " + std::to_string(kind));
        return TRef<IControlFactory>(MakeRef<test::TFakeFactory>(log));
      });
    parts.OwnerCallback = [this](int32_t value) { log.push_back("owner " + std::to_string(value)); };
    host = std::make_unique<TGUIHost>(&window, std::move(parts));
  }

  // Declared before the host and therefore destroyed after it: a builder freed with the host still
  // writes its last entry here.
  TCallLog log;
  QMainWindow window;
  QWidget* flyoutHolder = nullptr;
  std::unique_ptr<IMessageHooks> hooks;
  TFakeHostedBuilder* builder = nullptr;
  std::unique_ptr<TGUIHost> host;
};

TEST_F(GuiHostTest, FindPanelSearchesNestedPanelsByExactName) {
  EXPECT_EQ(host->FindPanel(kFlyoutHolderPanel), flyoutHolder);
  EXPECT_EQ(host->FindPanel("panel_flyoutholder"), nullptr);
  EXPECT_EQ(host->FindPanel(kToolBarHolderPanel), nullptr);
}

// An empty name and a name without a file are treated alike: everything is built and no
// "definition" entry appears.
TEST_F(GuiHostTest, LoadWithoutDefinitionBuildsToolsOnly) {
  for (const std::string fileName : {"", "/nonexistent/gui.txt"}) {
    log.clear();
    host->LoadGui(fileName);
    ASSERT_NE(host->Builder(), nullptr);
    EXPECT_NE(hooks, nullptr);
    EXPECT_EQ(builder->FlyoutHolder, flyoutHolder);
    EXPECT_EQ(builder->ToolBarHolder, nullptr);
    EXPECT_EQ(builder->Menu, window.menuBar());
    EXPECT_EQ(log, (TCallLog{"factory 12", "factory 10", "factory 13", "factory 15", "factory 155", "factory 158",
                             "factory 16"}));
    // The clip buffer frame is the one kind in the fixed order for which the fixture hands in no
    // factory, so its lookup must give null.
    for (int32_t kind : kPanelFactoryOrder)
      EXPECT_EQ(builder->tools.GetControlFactory(kind) != nullptr, kind != kClipBufferFrameControlKind) << kind;
    builder->ownerCallback(3);
    EXPECT_EQ(log.back(), "owner 3");
    // Without this the second round would fail, since a load over existing hooks is an assertion
    // failure.
    host->FreeGui();
  }
}

// The file only has to exist, because the fake builder never opens it. Its entry must be the last
// one, after the factories are registered.
TEST_F(GuiHostTest, LoadReadsAnExistingDefinition) {
  const auto fileName = std::filesystem::temp_directory_path() / "zn_gui_host_definition.txt";
  std::ofstream(fileName) << "object";
  host->LoadGui(fileName.string());
  std::filesystem::remove(fileName);
  EXPECT_EQ(log.back(), "definition zn_gui_host_definition.txt");
}

TEST_F(GuiHostTest, FreeGuiTakesEverythingApartAndAllowsALoadAgain) {
  host->LoadGui("");
  EXPECT_THROW(host->LoadGui(""), EAssertionFailed);  // the hook list still exists
  log.clear();
  host->FreeGui();
  // The fly-outs go first. Both slot managers then open and close their update brackets before
  // either is cleared, and the builder is freed last.
  EXPECT_EQ(log, (TCallLog{"fly-outs shut", "begin", "begin", "end", "end", "clear all", "clear all",
                           "builder freed"}));
  EXPECT_EQ(host->Builder(), nullptr);
  EXPECT_EQ(hooks, nullptr);
  host->LoadGui("");
  EXPECT_NE(host->Builder(), nullptr);
}

}  // namespace
}  // namespace zn
