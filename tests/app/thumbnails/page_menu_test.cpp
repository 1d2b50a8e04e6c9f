/*
 * Checks the page list's context menu, the frost setting and the drop decision without opening a
 * window. BuildPageMenu turns the pointed and the shown page into entries, and RunPageMenuItem
 * turns a chosen entry into a call on the page commands, which a recorder keeps as text. Page
 * indexes count from 0 while captions count from 1, and -1 stands for no page. The frost level is
 * global state, so its test sets a level before relying on it.
 */
#include "app/thumbnails/page_menu.h"

#include <gtest/gtest.h>

#include "app/thumbnails/frost_level.h"
#include "app/thumbnails/page_drop.h"
#include "drawing/generic_painters.h"
#include "page_tree_fakes.h"

namespace zn::test {
namespace {

using enum TPageMenuItem;

TEST(PageMenu, CaptionsAndVisibilityFollowThePointedPage) {
  // Pointing at the shown page gives the same menu as pointing at no page. Another page, here
  // index 2, is named in the captions as page 3.
  struct Case {
    const char* what;
    int32_t pointed, shown;
    const char* background;
    const char* clone;
    bool othersShown;
  } cases[] = {
      {"no page", -1, 0, "Clear Background Page", "Insert Page as Clone", false},
      {"the shown page", 1, 1, "Clear Background Page", "Insert Page as Clone", false},
      {"another page", 2, 0, "Set Page 3 as Background", "Insert Page 3 as Page Clone", true},
  };
  for (const Case& c : cases) {
    const TPageMenu menu = BuildPageMenu(c.pointed, c.shown, true);
    EXPECT_EQ(menu.Entry(Background).Caption, c.background) << c.what;
    EXPECT_EQ(menu.Entry(Clone).Caption, c.clone) << c.what;
    // These three need a page other than the shown one. The Clone caption is checked above even
    // where the entry is hidden.
    for (TPageMenuItem item : {Clone, CopySelected, MoveSelected})
      EXPECT_EQ(menu.Entry(item).Visible, c.othersShown) << c.what;
    EXPECT_TRUE(menu.Entry(DeletePage).Visible) << c.what;
    EXPECT_TRUE(menu.Entry(FrostBackground).Checked) << c.what;
  }
  const TPageMenu menu = BuildPageMenu(-1, 0, false);
  std::vector<std::string> captions;
  for (const TPageMenuEntry& e : menu.Entries) captions.push_back(e.Caption + (e.SeparatorAfter ? " -" : ""));
  // A trailing " -" marks a separator after the entry. The list holds all entries in menu order,
  // the hidden ones too, so hiding an entry does not shift the others.
  EXPECT_EQ(captions, (std::vector<std::string>{"Frost Background -", "Current Page Size", "Clear Background Page",
                                                "Insert Page as Clone -", "Create New Page", "Delete Page -",
                                                "Copy Selected to", "Move Selected to -", "Cancel Menu"}));
}

TEST(PageMenu, ItemsCallThePageCommandsWithTheClickedAndShownPages) {
  // Background passes the shown page first and the pointed page as its master, or -1 to clear it
  // when both are the same page. Copying and moving the selection share one command and differ in
  // its last number, 3 or 2.
  struct Case {
    int32_t pointed, shown;
    TPageMenuItem item;
    const char* call;
  } cases[] = {
      {2, 0, Background, "SetPageBackground 0 2"},
      {1, 1, Background, "SetPageBackground 1 -1"},
      {2, 0, Clone, "ClonePageOnto 2 0"},
      {2, 0, CopySelected, "MoveSelectionToPage 2 3"},
      {2, 0, MoveSelected, "MoveSelectionToPage 2 2"},
      {1, 1, DeletePage, "DeletePage 1"},  // the shown page itself
      {-1, 0, DeletePage, "DeletePage -1"},
      {2, 0, CurrentPageSize, "EditPageSetup 0"},
      {2, 0, NewPage, "NewPage"},
  };
  for (const Case& c : cases) {
    TRecordedPageCommands commands;
    // The result is false for the page commands and true for the frost toggle in the next test.
    EXPECT_FALSE(RunPageMenuItem(BuildPageMenu(c.pointed, c.shown, true), c.item, commands));
    EXPECT_EQ(commands.Calls, std::vector<std::string>{c.call}) << c.call;
  }
  TRecordedPageCommands commands;
  RunPageMenuItem(BuildPageMenu(2, 0, true), Cancel, commands);
  EXPECT_TRUE(commands.Calls.empty());
}

TEST(FrostLevel, TheFirstToggleSwitchesFrostingOffAndTheSecondBackOn) {
  SetFrostLevel(1);
  TRecordedPageCommands commands;
  EXPECT_TRUE(RunPageMenuItem(BuildPageMenu(-1, 0, FrostShown()), FrostBackground, commands));
  EXPECT_EQ(FrostLevel(), 0);
  EXPECT_FALSE(FrostShown());
  EXPECT_EQ(ToggleFrostLevel(), 1);
  EXPECT_TRUE(FrostShown());
  // The toggle is not a plain flip between on and off: from 1 it goes to 0, but from 2 it goes to
  // 1.
  SetFrostLevel(2);
  EXPECT_EQ(ToggleFrostLevel(), 1);
  SetFrostShown(false);
  EXPECT_EQ(FrostLevel(), 0);
  SetFrostShown(true);
  // Switching on gives level 1, which also leaves the global level where this test began.
  EXPECT_EQ(FrostLevel(), 1);
  EXPECT_TRUE(commands.Calls.empty());
}

TEST(PageDrop, OnlyDropsFromTheListAboveOrBelowAPageMoveIt) {
  // Accepted and moves are separate answers: a drop over no page is accepted and yet moves
  // nothing, while one onto the middle of a page is refused.
  struct Case {
    const char* what;
    bool fromList;
    TPageDropMode mode;
    int32_t target;
    bool accepted, moves, after;
  } cases[] = {
      {"page 3 above page 1", true, TPageDropMode::Above, 0, true, true, false},
      {"page 3 below page 1", true, TPageDropMode::Below, 0, true, true, true},
      {"onto the middle of page 1", true, TPageDropMode::OnPage, 0, false, false, false},
      {"over no page", true, TPageDropMode::Nowhere, -1, true, false, false},
      {"from elsewhere", false, TPageDropMode::Above, 0, false, false, false},
  };
  for (const Case& c : cases) {
    // The dragged page is index 2, the "page 3" of the case names.
    const TPageDrop drop = DecidePageDrop(c.fromList, c.mode, 2, c.target);
    EXPECT_EQ(drop.Accepted, c.accepted) << c.what;
    EXPECT_EQ(drop.Moves, c.moves) << c.what;
    // The page numbers are compared only for a drop that moves, as they matter to nobody
    // otherwise.
    if (c.moves) {
      EXPECT_EQ(drop.From, 2) << c.what;
      EXPECT_EQ(drop.To, c.target) << c.what;
      EXPECT_EQ(drop.After, c.after) << c.what;
    }
  }
}

}  // namespace
}  // namespace zn::test
