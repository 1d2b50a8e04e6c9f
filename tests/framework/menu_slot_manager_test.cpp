// The main menu built from tools: order, separators, derived enabled
// states, removal of sub-trees, clicks and the playback rectangle; and the
// owner-drawn menu theme.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "controls/core/menus/xp_menu_theme.h"
#include "framework/slots/menu_item_factory.h"
#include "framework/slots/menu_slot_manager.h"
#include "tool_fakes.h"

namespace zn::test {
namespace {

class MenuSlotTest : public ::testing::Test {
 protected:
  // Needs an open BeginUpdate bracket, since InsertTool asserts outside one. The factory and the
  // state are set before the insertion, so the menu finds them when it builds the entry.
  TRef<ITool> Add(int32_t id, int32_t parentID, int32_t posNo, int32_t groupNo = 0, TToolState state = 3) {
    TToolInit init;
    init.ToolID = id;
    init.ParentID = parentID;
    init.PosNo = posNo;
    init.GroupNo = groupNo;
    init.Caption = "Tool " + std::to_string(id);
    auto tool = MakeRef<TGenericTool>(init);
    tool->ControlFactory = factory;
    tool->State = state;
    tools.push_back(tool);
    EXPECT_TRUE(menu->InsertTool(tool.get()));
    return tool;
  }
  // The captions below a tool's entry ("-" for separators), visible only.
  std::vector<std::string> Captions(QWidget* container) const {
    std::vector<std::string> captions;
    for (QAction* action : container->actions())
      if (action->isVisible()) captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return captions;
  }
  // Works only for a tool whose control exists and is an action with a submenu, so call it after
  // the bracket that added its children is closed.
  QMenu* SubMenuOf(const TRef<ITool>& tool) { return dynamic_cast<QAction*>(tool->GetControl())->menu(); }
  // Empties the menu while the bar, the factory and the tools still exist.
  void TearDown() override { menu->Clear(); }

  QMenuBar bar;
  std::vector<int32_t> executed;
  // A click on an entry ends up in this callback, which notes the tool's number instead of running
  // anything.
  TRef<TMenuItem_Factory> factory =
      MakeRef<TMenuItem_Factory>([this](int32_t toolID) { executed.push_back(toolID); });
  TRef<TMenuSlotManager> menu = MakeRef<TMenuSlotManager>(&bar, nullptr);
  std::vector<TRef<ITool>> tools;
};

// Positions 30, 10, 20, 20 for tools 11 to 14 give the order 12, 13, 14, 11. The two at 20 keep
// the order in which they were added.
TEST_F(MenuSlotTest, EntriesFollowPositionNumbersEqualOnesAfterEarlierOnes) {
  menu->BeginUpdate();
  auto file = Add(1, kMainMenuToolID, 0);
  Add(11, 1, 30);
  Add(12, 1, 10);
  Add(13, 1, 20);
  Add(14, 1, 20);
  menu->EndUpdate();
  EXPECT_EQ(Captions(&bar), std::vector<std::string>({"Tool 1"}));
  EXPECT_EQ(Captions(SubMenuOf(file)), std::vector<std::string>({"Tool 12", "Tool 13", "Tool 14", "Tool 11"}));
}

// Tools 11 and 12 share group 1 and tool 13 has group 2, so one separator stands before 13. Once
// 13 is hidden the separator would end the menu, so it has to disappear as well.
TEST_F(MenuSlotTest, SeparatorsStandBetweenGroupsAndGoWithHiddenNeighbours) {
  menu->BeginUpdate();
  auto file = Add(1, kMainMenuToolID, 0);
  Add(11, 1, 1, 1);
  Add(12, 1, 2, 1);
  auto third = Add(13, 1, 3, 2);
  menu->EndUpdate();
  EXPECT_EQ(Captions(SubMenuOf(file)), std::vector<std::string>({"Tool 11", "Tool 12", "-", "Tool 13"}));
  menu->BeginUpdate();
  // The state is written directly, which tells nobody. The next two calls therefore refresh the
  // entry and report the changed bit to the menu by hand.
  dynamic_cast<TGenericTool*>(third.get())->State = 0;
  factory->UpdateControl(third.get());
  menu->ToolStateChanged(third.get(), kToolAvailable, 0);
  menu->EndUpdate();
  EXPECT_EQ(Captions(SubMenuOf(file)), std::vector<std::string>({"Tool 11", "Tool 12"}));
}

// Tool 11 has an enabled state of its own, but its two entries are only available, so it is shown
// disabled. Tool 1 has no enabled entry below it either and stays enabled because it is at the top
// level.
TEST_F(MenuSlotTest, SubMenusAreEnabledByTheirEntriesTopLevelAlways) {
  menu->BeginUpdate();
  auto file = Add(1, kMainMenuToolID, 0);
  auto recent = Add(11, 1, 1);
  Add(111, 11, 1, 0, kToolAvailable);
  Add(112, 11, 2, 0, kToolAvailable);
  Add(12, 1, 2, 0, kToolAvailable);
  menu->EndUpdate();
  EXPECT_FALSE(dynamic_cast<QAction*>(recent->GetControl())->isEnabled());
  EXPECT_TRUE(dynamic_cast<QAction*>(file->GetControl())->isEnabled());
}

TEST_F(MenuSlotTest, RemovingASubMenuRemovesTheListedToolsBelowIt) {
  menu->BeginUpdate();
  Add(1, kMainMenuToolID, 0);
  auto recent = Add(11, 1, 1);
  Add(111, 11, 1);
  Add(112, 11, 2);
  Add(12, 1, 2);
  EXPECT_TRUE(menu->RemoveTool(recent.get()));
  menu->EndUpdate();
  // Five tools were added; removing 11 takes 111 and 112 with it and leaves 1 and 12.
  EXPECT_EQ(menu->Tools().GetCount(), 2);
  EXPECT_FALSE(menu->Tools().Find(111));
  EXPECT_EQ(recent->GetControl(), nullptr);
}

// A missing bracket is a caller's error and throws. Inside a bracket, the root's own number and a
// null tool are refused with false instead.
TEST_F(MenuSlotTest, ChangesOutsideABracketAreAssertionFailures) {
  TToolInit init;
  init.ToolID = 5;
  init.ParentID = kMainMenuToolID;
  auto tool = MakeRef<TGenericTool>(init);
  EXPECT_THROW(menu->InsertTool(tool.get()), EAssertionFailed);
  EXPECT_THROW(menu->RemoveTool(tool.get()), EAssertionFailed);
  menu->BeginUpdate();
  TToolInit rootInit;
  rootInit.ToolID = kMainMenuToolID;
  auto root = MakeRef<TGenericTool>(rootInit);
  EXPECT_FALSE(menu->InsertTool(root.get()));
  EXPECT_FALSE(menu->InsertTool(nullptr));
  menu->EndUpdate();
}

TEST_F(MenuSlotTest, ClickingAnEntryRunsItsTool) {
  menu->BeginUpdate();
  Add(1, kMainMenuToolID, 0);
  auto open = Add(11, 1, 1);
  menu->EndUpdate();
  dynamic_cast<QAction*>(open->GetControl())->trigger();
  EXPECT_EQ(executed, std::vector<int32_t>({11}));
}

// The rectangle starts with other values, so the test sees that the root's answer really clears
// it. An unknown number such as 77 gives false.
TEST_F(MenuSlotTest, RootToolRectIsEmptyAndTrue) {
  TRect rect{1, 2, 3, 4};
  EXPECT_TRUE(menu->GetToolRect(kMainMenuToolID, rect));
  EXPECT_EQ(rect, TRect{});
  EXPECT_FALSE(menu->GetToolRect(77, rect));
}

TEST_F(MenuSlotTest, TheMenuBarStaysFrozenWhileItsOwnEntriesChange) {
  menu->BeginUpdate();
  Add(1, kMainMenuToolID, 0);
  menu->EndUpdate();
  EXPECT_FALSE(menu->IsFrozen());
  EXPECT_TRUE(bar.updatesEnabled());
  // Entries below the top level leave the bar alone.
  menu->BeginUpdate();
  Add(11, 1, 1);
  EXPECT_FALSE(menu->IsFrozen());
  menu->EndUpdate();
  // A new top-level entry stops the bar from repainting until EndUpdate, and the removal further
  // down does the same. Each bracket must therefore be closed, or the bar stays frozen.
  menu->BeginUpdate();
  auto edit = Add(2, kMainMenuToolID, 1);
  EXPECT_TRUE(menu->IsFrozen());
  EXPECT_FALSE(bar.updatesEnabled()) << "the bar shows the old menu meanwhile";
  menu->EndUpdate();
  EXPECT_FALSE(menu->IsFrozen());
  EXPECT_TRUE(bar.updatesEnabled());
  EXPECT_EQ(Captions(&bar), std::vector<std::string>({"Tool 1", "Tool 2"}));
  menu->BeginUpdate();
  EXPECT_TRUE(menu->RemoveTool(edit.get()));
  EXPECT_TRUE(menu->IsFrozen());
  menu->EndUpdate();
  EXPECT_TRUE(bar.updatesEnabled());

  // Forced updates: the bar shows a new top-level entry at once.
  menu->ForceUpdate = true;
  menu->BeginUpdate();
  Add(3, kMainMenuToolID, 2);
  EXPECT_FALSE(menu->IsFrozen());
  EXPECT_TRUE(bar.updatesEnabled());
  menu->EndUpdate();
}

// The stray action belongs to no tool and nothing is inserted, yet the first closed bracket must
// clear it from the bar.
TEST_F(MenuSlotTest, FirstEndUpdateRebuildsEvenWhenEmpty) {
  auto* stray = new TMenuItemEx;
  stray->setParent(&bar);
  stray->Tag = -3;
  bar.addAction(stray);
  menu->BeginUpdate();
  menu->EndUpdate();
  EXPECT_TRUE(bar.actions().isEmpty());
}

TEST(XPMenuThemeTest, TagZeroIsNeverTrackedAndHighlightWithoutWindowOnlyStores) {
  TXPMenuTheme theme;
  theme.TrackItem(0);
  // Tag 0 is tracked and then drawn, but the theme remembers no window for it.
  QImage image(100, 24, QImage::Format_RGB32);
  QPainter painter(&image);
  QWidget window;
  theme.DrawMenuItem(painter, &window, QRect(0, 0, 100, 24), 0, -1, {});
  EXPECT_EQ(theme.TrackedWindow(), nullptr);
  theme.SetTrackHighlight(true);
  EXPECT_TRUE(theme.TrackHighlight());
  // Tracking alone does not give the theme a window; it learns the window when the item with the
  // tracked tag 7 is drawn.
  theme.TrackItem(7);
  theme.DrawMenuItem(painter, &window, QRect(0, 0, 100, 24), 7, -1, {});
  EXPECT_EQ(theme.TrackedWindow(), &window);
}

TEST(XPMenuThemeTest, CheckedItemWithoutIconSetShowsTheCheckMark) {
  struct TCase {
    int32_t IconHandle;
    bool Checked;
    bool MarkDrawn;
  };
  // The theme never gets an icon set, so handle 5 has no picture to show and a checked item gets
  // its mark just as with handle -1. The unchecked case guards against taking other dark pixels
  // for the mark.
  for (const TCase& c : {TCase{-1, true, true}, TCase{5, true, true}, TCase{5, false, false}}) {
    TXPMenuTheme theme;
    QImage image(100, 24, QImage::Format_RGB32);
    QPainter painter(&image);
    theme.DrawMenuItem(painter, nullptr, QRect(0, 0, 100, 24), 1, c.IconHandle, {false, false, c.Checked});
    // Painting must be finished before the image is read.
    painter.end();
    bool dark = false;
    for (int y = 2; y < 20; ++y)
      for (int x = 2; x < 20; ++x) dark = dark || qGray(image.pixel(x, y)) < 80;
    EXPECT_EQ(dark, c.MarkDrawn) << c.IconHandle;
  }
}

TEST(XPMenuThemeTest, BandHasItsTwoLinesAndFollowsTheMenuColour) {
  TXPMenuTheme theme;
  // Set before the bitmap is fetched, with a colour unlike the other two expected, so column 0
  // shows that the band follows it. Columns 22 and 23 hold the line and the white beside it.
  theme.SetMenuColor(QColor(10, 20, 30));
  const QImage& band = theme.BandBitmap();
  EXPECT_EQ(band.pixel(0, 5), qRgb(10, 20, 30));
  EXPECT_EQ(band.pixel(22, 5), TXPMenuTheme::kBandLine);
  EXPECT_EQ(band.pixel(23, 5), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace zn::test
