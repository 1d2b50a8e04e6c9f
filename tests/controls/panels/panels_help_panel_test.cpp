// The docked help panel: which page it loads, when, and where it refuses.
#include "controls/panels/help_tool_frame.h"

#include <QCheckBox>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>

#include "panel_fixture.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// The timer runs on the fixture's clock, so a test fires the ticks itself and can count them
// without waiting. The topic and the host's answer are fields that the callbacks read on demand.
class HelpPanelTest : public test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories(folder / "HelpPages/Sub");
    for (const char* page : {"index", "Text", "Node", "Sub/Deep"})
      std::ofstream(Page(std::string(page) + ".html")) << "<h1>" << page << "</h1>";
    THelpPanelSource source;
    source.HelpName = [this] { return helpName; };
    source.ParentHidesHelp = [this](const QWidget*) { return parentHides; };
    source.Help.PagesFolder = folder / "HelpPages";
    factory_ = MakeRef<THelpPanel_ControlFactory>(Services(), std::move(source));
    frame = static_cast<THelpToolFrame*>(factory_->CreateFrame(nullptr));
    // The parent widget takes ownership, so the frame member is a plain pointer that must not be
    // deleted.
    frame->setParent(&parent_);
    parent_.show();
  }
  // Ticks of the 200 ms timer until none runs (at most Limit).
  int32_t TicksUntilLoaded(int32_t limit = 10) {
    int32_t ticks = 0;
    // The limit ends the loop if a timer is never stopped, so a fault shows up as a wrong count
    // and not as a hanging test.
    while (controls.Clock.RunningTimers() > 0 && ticks < limit) {
      controls.Clock.FireTimers();
      ++ticks;
    }
    return ticks;
  }
  std::string Page(const std::string& name) { return folder / ("HelpPages/" + name); }

  test::TOracleScope oracle_;
  test::TTempFolder folder;
  std::string helpName;
  bool parentHides = false;
  QWidget parent_;
  TRef<THelpPanel_ControlFactory> factory_;
  THelpToolFrame* frame = nullptr;
};

TEST_F(HelpPanelTest, ATopicLoadsItsPageFourTicksLater) {
  helpName = "Text";
  frame->UpdateControls();
  EXPECT_EQ(frame->CurrentTopic(), "Text");
  frame->UpdateControls();  // the same name again keeps the load coming
  EXPECT_EQ(controls.Clock.TimerIntervals.back(), kHelpTimerInterval);
  // The repeated update neither cancels the pending load nor adds to its ticks: the full count is
  // still needed.
  EXPECT_EQ(TicksUntilLoaded(), kHelpLoadTicks);
  EXPECT_EQ(frame->LoadedPage(), Page("Text.html"));

  // Repeated extensions shrink to a single one, and a topic may name a page in a subfolder.
  helpName = "Sub/Deep.html.html";
  frame->UpdateControls();
  TicksUntilLoaded();
  EXPECT_EQ(frame->LoadedPage(), Page("Sub/Deep.html"));
}

TEST_F(HelpPanelTest, OnlyTheLastOfQuickChangesLoads) {
  helpName = "Text";
  frame->UpdateControls();
  // One tick of the first topic is used up here. The new name starts the count again, so the full
  // number of ticks follows and Text is not loaded at all.
  controls.Clock.FireTimers();
  helpName = "Node";
  frame->UpdateControls();
  EXPECT_EQ(TicksUntilLoaded(), kHelpLoadTicks);
  EXPECT_EQ(frame->LoadedPage(), Page("Node.html"));
}

TEST_F(HelpPanelTest, AMissingPageOrAHostShowingAnotherPageLeavesThePageShown) {
  helpName = "Text";
  frame->UpdateControls();
  TicksUntilLoaded();
  helpName = "NoSuchTopic";
  frame->UpdateControls();
  TicksUntilLoaded();
  EXPECT_EQ(frame->LoadedPage(), Page("Text.html"));
  // Node does exist, unlike the topic before, so here it is the host's answer alone that keeps the
  // old page.
  parentHides = true;
  helpName = "Node";
  frame->UpdateControls();
  TicksUntilLoaded();
  EXPECT_EQ(frame->LoadedPage(), Page("Text.html"));
}

TEST_F(HelpPanelTest, ForceNowLoadsAtOnceAndTheButtonsStayEnabled) {
  frame->ForceNowBox()->setChecked(true);
  helpName = "Node";
  frame->UpdateControls();
  EXPECT_EQ(frame->LoadedPage(), Page("Node.html"));
  // With the box checked, UpdateControls itself loads the page and leaves no timer behind.
  EXPECT_FALSE(frame->TimerRunning());
  for (int32_t id : {kHelpViewerProp, kHelpBackProp, kHelpForwardProp}) {
    const std::unique_ptr<TData> value = frame->GetData(id);
    int32_t shown = 0;
    ASSERT_TRUE(value && value->GetInt(shown));
    // The three button properties report -1 even though nothing has been browsed yet.
    EXPECT_EQ(shown, -1);
  }
  // An ID the frame does not know yields no data object at all.
  EXPECT_EQ(frame->GetData(13), nullptr);
}

TEST_F(HelpPanelTest, TheFirstPaintStartsOnTheIndexPage) {
  // Grabbing the widget makes it paint. No update was called and helpName is empty, so the paint
  // itself has to set the start topic; the load still waits for its ticks.
  frame->grab();
  EXPECT_EQ(frame->CurrentTopic(), kHelpStartPage);
  TicksUntilLoaded();
  EXPECT_EQ(frame->LoadedPage(), Page("index.html"));
}

}  // namespace
}  // namespace zn
