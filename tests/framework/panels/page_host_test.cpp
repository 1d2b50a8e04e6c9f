// The page host: pages from any factory, the menu in position order, the
// current page after pages come and go, the page chosen as a user command,
// and the bar's menu that does not reopen on the click that closed it.
#include <gtest/gtest.h>

#include <QMenu>
#include <memory>
#include <optional>

#include "controls/core/demo_ctrl.h"
#include "controls/core/tool_host_fakes.h"
#include "foundation/data/data_values.h"
#include "framework/builder/hidden_tool_orical.h"
#include "framework/host/page_host.h"
#include "framework/host/page_sel_bar.h"
#include "framework/tools/generic_tool.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

// Both a widget and a tool control. The host needs the widget side in order to show a page.
class TPage final : public QWidget, public TToolControl {};

class TPageFactory final : public TInterfacedObj, public IControlFactory {
 public:
  TToolControl* CreateControl(ITool*) override { return new TPage; }
  // Deletes through the tool control base, and a tool without a control is harmless because
  // deleting null does nothing.
  void FreeControl(ITool* tool) override { delete tool->GetControl(); }
  void UpdateControl(ITool*) override {}
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }
};

// A control that is no widget: a page host cannot show it.
class TNoWidgetFactory final : public TInterfacedObj, public IControlFactory {
 public:
  TToolControl* CreateControl(ITool*) override { return new TToolControl; }
  void FreeControl(ITool* tool) override { delete tool->GetControl(); }
  void UpdateControl(ITool*) override {}
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }
};

// Fixture with a host whose clock and menu are under the test's control, so neither real time nor
// a real popup is involved.
class PageHostTest : public ::testing::Test {
 protected:
  PageHostTest() {
    TPageHostServices services;
    // Reads the field at every call, so a test moves time forward by changing now.
    services.Now = [this] { return now; };
    services.Host.GuiFlags = [] { return kGuiFlagShowValues; };
    host = TEditCtrlFrame::Create<TPageHost>(services, kPageHostOwnerID, TRef<ITool>());
    host->resize(280, 400);
    host->show();
    // Stands in for running the popup. It counts the call and triggers the item whose data equals
    // chosen; with chosen at 0 the menu closes with nothing picked.
    host->ExecMenu = [this](QMenu& menu, const QPoint&) {
      ++menusRun;
      if (chosen) {
        for (QAction* item : menu.actions())
          if (item->data().toInt() == chosen) item->trigger();
      }
    };
  }
  ~PageHostTest() override {
    // The host is held by a plain pointer and must be destroyed explicitly. This happens while the
    // pages and their factory are still alive, since members go after this body.
    host->Destroy();
    SetGlobalLiveCmdSubmitter(previous);
  }
  TGenericTool* AddPage(int32_t toolID, int32_t posNo, const char* caption, TToolState state = 0x03,
                        int32_t parentID = 0) {
    auto tool = MakeRef<TGenericTool>(TToolInit{toolID, parentID, 0, posNo, 0, -1, caption});
    tool->ControlFactory = factory;
    tool->State = state;
    pages.push_back(tool);
    EXPECT_TRUE(host->InsertTool(tool.get()));
    return tool.get();
  }
  std::vector<std::string> MenuCaptions() const {
    std::vector<std::string> captions;
    for (QAction* item : host->Menu()->actions()) captions.push_back(item->text().toStdString());
    return captions;
  }

  test::TOracleScope oracle;
  TPageHost* host = nullptr;
  TRef<TPageFactory> factory = MakeRef<TPageFactory>();
  // Kept in the order of the AddPage calls, not in menu order, so pages[0] is the page added first
  // whatever its position.
  std::vector<TRef<TGenericTool>> pages;
  int64_t now = 1000;
  int menusRun = 0;
  int32_t chosen = 0;
  // Runs before the constructor body, so the host starts out with no global submitter; the old one
  // is put back at the end.
  TRef<ILiveCmdSubmitter> previous = SetGlobalLiveCmdSubmitter(nullptr);
};

TEST_F(PageHostTest, EmptyHostShowsNoToolsAndRefusesWhatItCannotShow) {
  host->Update();
  EXPECT_EQ(host->Caption(), kNoToolsCaption);
  EXPECT_FALSE(host->SelBar()->isEnabled());
  EXPECT_TRUE(host->Menu()->actions().isEmpty());
  // Its control is no widget, so the host has nothing to show and refuses the tool.
  auto tool = MakeRef<TGenericTool>(TToolInit{7, 0, 0, 1, 0, -1, "x"});
  tool->ControlFactory = MakeRef<TNoWidgetFactory>();
  EXPECT_FALSE(host->InsertTool(tool.get()));
  EXPECT_FALSE(host->InsertTool(nullptr));
  // The refused tool did not join the host, so the test itself frees any control the attempt left
  // on it.
  tool->FreeControl();
}

TEST_F(PageHostTest, MenuFollowsPositionsAndCurrentPageSurvivesUpdates) {
  // Added in reverse of their positions, so the menu order below can only come from sorting.
  AddPage(30, 2, "Objects");
  AddPage(20, 1, "Help");
  EXPECT_FALSE(host->InsertTool(pages[0].get())) << "already here";
  host->Update();
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"Help", "Objects"}));
  EXPECT_EQ(host->CurrentPageID(), 20) << "the first page by position";
  EXPECT_TRUE(host->SelBar()->isEnabled());

  ASSERT_TRUE(host->SetData(std::make_unique<TDataInt>(kPageHostPageProp, 30).get()));
  EXPECT_EQ(host->Caption(), "Objects");
  int32_t shown = 0;
  host->GetData(kPageHostPageProp)->GetInt(shown);
  EXPECT_EQ(shown, 30);
  // The hidden page still gets a menu action, which is merely invisible. It has the highest
  // position and is therefore the last action.
  AddPage(10, 3, "Sizes", 0x81);  // available but hidden: not in the menu
  host->Update();
  EXPECT_EQ(host->CurrentPageID(), 30) << "kept across a rebuild";
  EXPECT_FALSE(host->Menu()->actions().back()->isVisible());

  // pages[0] is tool 30, the current page, so the host has to pick another one: the first by
  // position, 20.
  host->RemoveTool(pages[0].get());
  host->Update();
  EXPECT_EQ(host->CurrentPageID(), 20) << "the current page went: the first remaining";
  host->Clear();
  host->Update();
  EXPECT_EQ(host->Caption(), kNoToolsCaption);
}

TEST_F(PageHostTest, HiddenToolsProviderShowsTheHiddenHostWithTheAskedPage) {
  constexpr int32_t kHostTool = 90, kObjects = 91, kHelp = 507, kLoose = 92;
  auto hostTool = MakeRef<THiddenTool>(TToolInit{kHostTool, 0, 0, 1, 0, -1, "Pages"}, nullptr);
  // Makes the fixture's host the control of a hidden tool, which gives the provider a host to show
  // and hide. The two pages name this tool as their parent.
  hostTool->Control = host;
  hostTool->State = kToolAvailable | kToolHidden;
  AddPage(kObjects, 1, "Objects", 0x03, kHostTool);
  AddPage(kHelp, 2, "Fast Hints", 0x03, kHostTool);
  // Its parent is a page and not a page host, so the provider has nothing to show or hide for it.
  auto loose = MakeRef<TGenericTool>(TToolInit{kLoose, kObjects, 0, 1, 0, -1, "Pane"});
  host->Update();
  ASSERT_EQ(host->CurrentPageID(), kObjects);
  THiddenToolOrical provider([&](int32_t id) -> TRef<ITool> {
    if (id == kHostTool) return TRef<ITool>(hostTool.get());
    if (id == kLoose) return TRef<ITool>(loose.get());
    for (const TRef<TGenericTool>& page : pages)
      if (page->ToolID == id) return TRef<ITool>(page.get());
    return nullptr;
  });
  // Folds the answers into three: true, false, or no value when the provider returns no data or
  // data that is not a bool.
  const auto hidden = [&](int32_t id) -> std::optional<bool> {
    bool value = false;
    const std::unique_ptr<TData> data = provider.GetData(id);
    return data && data->GetBool(value) ? std::optional(value) : std::nullopt;
  };
  EXPECT_EQ(hidden(kHelp), true) << "a page of a hidden host is hidden";
  EXPECT_EQ(hidden(kLoose), std::nullopt) << "a tool under a plain parent has no value";
  EXPECT_EQ(hidden(12345), std::nullopt);

  // Sending false means show. It unhides the host and also makes the asked page current, replacing
  // Objects.
  ASSERT_TRUE(provider.SetData(std::make_unique<TDataBool>(kHelp, false).get()));
  EXPECT_FALSE(hostTool->IsHidden());
  EXPECT_EQ(host->CurrentPageID(), kHelp);
  EXPECT_EQ(hidden(kHelp), false);
  EXPECT_EQ(hidden(kObjects), true) << "shown host, but another page is current";
  EXPECT_EQ(hidden(kHostTool), false);

  ASSERT_TRUE(provider.SetData(std::make_unique<TDataBool>(kObjects, false).get()));
  EXPECT_EQ(host->CurrentPageID(), kObjects);
  ASSERT_TRUE(provider.SetData(std::make_unique<TDataBool>(kObjects, true).get()));
  EXPECT_TRUE(hostTool->IsHidden()) << "hiding a page hides its host";
  EXPECT_FALSE(provider.SetData(std::make_unique<TDataBool>(kLoose, false).get()));
  // Unhooks the host before hostTool goes out of scope, because the fixture's destructor destroys
  // the host.
  hostTool->Control = nullptr;
}

TEST_F(PageHostTest, ChoosingAPageIsAUserCommand) {
  AddPage(20, 1, "Help");
  AddPage(30, 2, "Objects");
  host->Update();
  chosen = 30;
  host->OpenMenu();
  EXPECT_EQ(host->CurrentPageID(), 30) << "without a submitter the page is selected at once";

  auto submitter = MakeRef<test::TRecordingSubmitter>();
  SetGlobalLiveCmdSubmitter(submitter);
  host->ChoosePage(20);
  // No page has this ID, yet the command is still submitted. With no caption to use, the
  // description falls back to the number.
  host->ChoosePage(99);
  ASSERT_EQ(submitter->Submitted.size(), 2u);
  const IUserCmd& cmd = *submitter->Submitted[0];
  EXPECT_EQ(cmd.GetOwnerID(), kPageHostOwnerID);
  EXPECT_EQ(cmd.GetCtrlID(), kPageHostDemoCtrlID);
  EXPECT_EQ(cmd.GetCmdType(), ctChildSelect);
  EXPECT_EQ(cmd.GetCmdID(), kControlCmdID);
  int32_t page = 0;
  ASSERT_TRUE(cmd.GetPayload()->GetInt(page));
  EXPECT_EQ(page, 20);
  EXPECT_EQ(cmd.GetPayload()->Desc, u"Help");
  EXPECT_EQ(submitter->Submitted[1]->GetPayload()->Desc, u"Client: 99") << "a page that went away";
  // The recording submitter stores commands without running them, so the page chosen earlier is
  // still current.
  EXPECT_EQ(host->CurrentPageID(), 30) << "selected only when the command runs";

  // Playback: the command runs on the host and is marked as played.
  host->DemoCtrl()->SimulateCmd(submitter->Submitted[0].get());
  EXPECT_EQ(host->CurrentPageID(), 20);
  EXPECT_NE(submitter->Submitted[0]->GetCmdID() & 0x1000, 0);
}

TEST_F(PageHostTest, MenuDoesNotReopenRightAfterClosing) {
  AddPage(20, 1, "Help");
  host->Update();
  host->OpenMenu();
  // The menu opened and closed at 1000 on the fake clock. One millisecond short of the delay the
  // click is ignored; at exactly the delay the menu opens. The ignored click does not restart the
  // wait, or the last call would fail too.
  now += kMenuReopenDelayMs - 1;
  host->OpenMenu();
  EXPECT_EQ(menusRun, 1);
  now += 1;
  host->OpenMenu();
  EXPECT_EQ(menusRun, 2);
}

}  // namespace
}  // namespace zn
