// Adding, inserting, cloning, deleting and moving pages: the page order each
// leaves, the master-page references that follow the pages in the same undo
// step, and the cases that must change nothing.
#include "app/page_commands/page_commands.h"

#include <gtest/gtest.h>

#include "app/page_commands/page_command_fixture.h"

namespace zn::test {
namespace {

using PageCommands = PageCommandFixture;

// The copy goes behind B rather than next to its source A. It keeps A's name and its width of 300
// but loses the master flag, so appending a page never adds a second master by accident.
TEST_F(PageCommands, NewPageAppendsACopyThatIsNoMasterAndShowsIt) {
  AddPages("B");
  page->PageData->Size.SetBool(kPageIsMasterSlot, true);
  page->PageData->SetWidth(300);
  TPageCommands commands(Services());
  commands.NewPage();
  ASSERT_EQ(PageCount(), 3);
  EXPECT_EQ(Pages(), "A B A");
  EXPECT_FALSE(Page(2)->PageData->IsMasterPage());
  EXPECT_FLOAT_EQ(Page(2)->GetPageWidth(), 300);
  EXPECT_EQ(host.Page, Page(2));
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "New Page");
  Undo();
  EXPECT_EQ(Pages(), "A B");
}

// Each case starts from two pages, so an accepted answer N must give 2 + N and a refused one
// leaves 2.
struct TInsertCase {
  const char* Answer;
  int32_t Pages;  // pages after the command (one page and B at the start)
};

class InsertPages : public PageCommandFixture, public ::testing::WithParamInterface<TInsertCase> {};

// The answer has to be a number as a whole: blanks around it are tolerated, so " 3 " gives 5
// pages, but "2x" is refused rather than read as 2. Both ends of the range are covered: "99" gives
// 101 pages, while "0" and "100" change nothing.
TEST_P(InsertPages, AcceptOnlyOneToNinetyNine) {
  AddPages("B");
  appDialogs.Answer = GetParam().Answer;
  TPageCommands(Services()).InsertPages();
  EXPECT_EQ(PageCount(), GetParam().Pages);
}

INSTANTIATE_TEST_SUITE_P(Answers, InsertPages,
                         ::testing::Values(TInsertCase{"0", 2}, TInsertCase{"100", 2}, TInsertCase{"-1", 2},
                                           TInsertCase{"", 2}, TInsertCase{"2x", 2}, TInsertCase{"1", 3},
                                           TInsertCase{" 3 ", 5}, TInsertCase{"99", 101}));

// Two pages go in behind index 0, so B moves from 1 to 3 and C from 2 to 4. The references stored
// as 2 and 1 must become 4 and 3, and the copies of A need the renumbered value too, or they would
// show a wrong page.
TEST_F(PageCommands, InsertPagesGoAfterTheActivePageAndShiftMasterReferences) {
  AddPages("BC");
  ShowMaster(0, 2);  // A shows C
  ShowMaster(2, 1);  // C shows B
  appDialogs.Answer = "2";
  TPageCommands(Services()).InsertPages();
  EXPECT_EQ(appDialogs.Prompts.at(0), "Insert Pages|Enter number of pages to insert after current page|1");
  // The new pages copy A, master reference included.
  EXPECT_EQ(Pages(), "A>C A>C A>C B C>B");
  // The first of the inserted pages is shown, not the last.
  EXPECT_EQ(host.Page, Page(1));
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Insert pages");
  // Pages and references share one step, so a single undo has to restore both and a single redo
  // has to renumber them again.
  Undo();
  EXPECT_EQ(Pages(), "A>C B C>B");
  Redo();
  EXPECT_EQ(Pages(), "A>C A>C A>C B C>B");
}

// An empty optional stands for a cancelled input box. Missing dialogs must end the same way,
// without a page being added.
TEST_F(PageCommands, InsertWithoutDialogsOrCancelledDoesNothing) {
  appDialogs.Answer.reset();
  TPageCommands(Services()).InsertPages();
  TPageCommandServices withoutDialogs = Services();
  withoutDialogs.AppDialogs = nullptr;
  TPageCommands(withoutDialogs).InsertPages();
  EXPECT_EQ(PageCount(), 1);
}

// The clone lands behind B, at index 2, and the objects of the source stay where they were.
TEST_F(PageCommands, ClonePageAppendsPageWithItsObjects) {
  AddAll("xy");
  AddPages("B");
  TPageCommands(Services()).ClonePage();
  ASSERT_EQ(PageCount(), 3);
  EXPECT_EQ(Objects(2), "xy");
  EXPECT_EQ(Objects(0), "xy");
  EXPECT_EQ(host.Page, Page(2));
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Clone Page Page");
}

// Listed takes precedence; Chosen counts only when Listed is empty, and -1 there means no page.
// Active is the index of the page shown before the command.
struct TDeleteCase {
  const char* Name;
  std::vector<int32_t> Listed;
  int32_t Chosen;
  int32_t Active;
  const char* Expected;
  const char* Shown;  // name of the page shown afterwards, "" for no change
};

class DeletePages : public PageCommandFixture, public ::testing::WithParamInterface<TDeleteCase> {};

TEST_P(DeletePages, KeepOnePageAndShowTheNextKeptOne) {
  const TDeleteCase& c = GetParam();
  AddPages("BCD");
  host.Page = Page(c.Active);
  dialogs.Choice = {kPageDlgDelete, c.Chosen, c.Listed};
  TPageCommands(Services()).DeletePages();
  EXPECT_EQ(Pages(), c.Expected);
  // An empty Shown skips this check, since those cases delete nothing.
  if (*c.Shown) {
    EXPECT_EQ(NameOf(host.Page), c.Shown);
  }
  EXPECT_EQ(dialogs.Modes, std::vector<int32_t>{kPageDlgDelete});
}

// With {2, 0, 1, 3} every page is listed once, so the first listed, index 2, survives as C. The
// list {0, 0, 1, 2, 3} also covers every page but has five entries, and then nothing is deleted.
// When the active D goes together with C, no kept page follows, so B before them is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeletePages,
    ::testing::Values(TDeleteCase{"AllKeepsTheFirstListed", {2, 0, 1, 3}, -1, 0, "C", "C"},
                      TDeleteCase{"ChosenWhenNoneListed", {}, 1, 1, "A C D", "C"},
                      TDeleteCase{"NoneChosenNothing", {}, -1, 0, "A B C D", ""},
                      TDeleteCase{"LastPagesShowTheOneBefore", {2, 3}, -1, 3, "A B", "B"},
                      TDeleteCase{"StraysIgnored", {7, -3, 1}, -1, 0, "A C D", "A"},
                      TDeleteCase{"RepeatsCoveringAllDeleteNothing", {0, 0, 1, 2, 3}, -1, 0, "A B C D", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The dialog's answer names page 1 both ways, but its command is not kPageDlgDelete, so the page
// must stay.
TEST_F(PageCommands, DeletePagesNeedsTheDeleteCommand) {
  AddPages("B");
  dialogs.Choice = {0, 1, {1}};
  TPageCommands(Services()).DeletePages();
  EXPECT_EQ(PageCount(), 2);
}

// Deleting indexes 0 and 1 maps C from 2 to 0 and D from 3 to 1. D's reference follows C to 0,
// while C loses its reference because A is gone.
TEST_F(PageCommands, DeletingPagesRenumbersAndClearsMasterReferencesInOneStep) {
  AddPages("BCD");
  ShowMaster(3, 2);  // D shows C
  ShowMaster(2, 0);  // C shows A
  dialogs.Choice = {kPageDlgDelete, -1, {0, 1}};
  host.Page = Page(2);
  TPageCommands(Services()).DeletePages();
  EXPECT_EQ(Pages(), "C D>C");
  // The show flag itself must be off; otherwise index 0 would now make C show itself.
  EXPECT_FALSE(Page(0)->PageData->Size.GetBool(kPageShowMasterSlot));
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Delete Pages");
  Undo();
  EXPECT_EQ(Pages(), "A B C>A D>C");
  Redo();
  EXPECT_EQ(Pages(), "C D>C");
}

// A document keeps at least one page. The scripted message box answers Ok, and even so no step is
// run.
TEST_F(PageCommands, DeletePageOfTheOnlyPageAsksKillJobAndKeepsIt) {
  TPageCommands(Services()).DeletePage(-1);
  EXPECT_EQ(PageCount(), 1);
  EXPECT_EQ(appDialogs.Messages, std::vector<std::string>{"Kill job?"});
  EXPECT_EQ(host.Steps, 0);
}

// Deleting C leaves A active, so -1 then removes A and B is shown. Index 5 is out of range and
// does not fall back to the active page.
TEST_F(PageCommands, DeletePageTakesTheIndexOrTheActivePage) {
  AddPages("BC");
  TPageCommands commands(Services());
  commands.DeletePage(2);
  EXPECT_EQ(Pages(), "A B");
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Delete Page");
  commands.DeletePage(-1);
  EXPECT_EQ(Pages(), "B");
  EXPECT_EQ(NameOf(host.Page), "B");
  commands.DeletePage(5);
  EXPECT_EQ(Pages(), "B");
}

// Index is the page to move and Target its new neighbour, both counted in the order before the
// move. After is 1 to land behind Target and 0 to land in front of it.
struct TMoveCase {
  int32_t Index, Target, After;
  const char* Expected;
};

class MovePage : public PageCommandFixture, public ::testing::WithParamInterface<TMoveCase> {};

// For {0, 3, 1} the order becomes B C D A: D's reference to A goes from 0 to 3, and A's reference
// to C from 2 to 1.
TEST_P(MovePage, GivesTheOrderWithMastersFollowing) {
  const TMoveCase& c = GetParam();
  AddPages("BCD");
  ShowMaster(3, 0);  // D shows A
  ShowMaster(0, 2);  // A shows C
  TPageCommands(Services()).MovePage(c.Index, c.Target, c.After);
  EXPECT_EQ(Pages(), c.Expected);
  // A move that leaves the order as it was adds no step, so there is no undo entry to look at.
  if (host.Steps == 0) return;
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Move Page");
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->UndoID, kObjectEditMode);
  Undo();
  EXPECT_EQ(Pages(), "A>C B C D>A");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovePage,
    ::testing::Values(TMoveCase{0, 3, 0, "B C A>C D>A"}, TMoveCase{0, 3, 1, "B C D>A A>C"},
                      TMoveCase{3, 0, 0, "D>A A>C B C"}, TMoveCase{2, 0, 1, "A>C C B D>A"},
                      TMoveCase{1, 2, 0, "A>C B C D>A"},   // before the page right after it
                      TMoveCase{2, 1, 1, "A>C B C D>A"},   // after the page right before it
                      TMoveCase{1, 1, 0, "A>C B C D>A"}, TMoveCase{-1, 2, 0, "A>C B C D>A"},
                      TMoveCase{4, 0, 0, "A>C B C D>A"}, TMoveCase{0, 9, 0, "A>C B C D>A"}));

// A chosen index equal to the page count asks for a new page: with two pages, 2 appends a third
// and shows it. The command -1 leaves the shown page alone.
TEST_F(PageCommands, GoToPageShowsTheChosenPageOrAppendsOne) {
  AddPages("B");
  TPageCommands commands(Services());
  dialogs.Choice = {kPageDlgGoTo, 1, {}};
  commands.GoToPage();
  EXPECT_EQ(host.Page, Page(1));
  EXPECT_EQ(dialogs.Current, 0);
  dialogs.Choice = {kPageDlgGoTo, 2, {}};
  commands.GoToPage();
  EXPECT_EQ(PageCount(), 3);
  EXPECT_EQ(host.Page, Page(2));
  dialogs.Choice = {-1, 0, {}};
  commands.GoToPage();
  EXPECT_EQ(host.Page, Page(2));
}

// The two guards are tried apart: first a document without an active page, then a page without a
// document.
TEST_F(PageCommands, CommandsWithoutDocumentOrPageDoNothing) {
  AddPages("B");
  host.Page = nullptr;
  TPageCommands commands(Services());
  commands.NewPage();
  commands.ClonePage();
  commands.MovePage(0, 2, 1);
  commands.DeletePage(0);
  // Pages() reads the fixture's own document, so it still works once the host has none.
  host.Doc = nullptr;
  host.Page = page;
  commands.NewPage();
  EXPECT_EQ(Pages(), "A B");
  EXPECT_EQ(host.Steps, 0);
}

}  // namespace
}  // namespace zn::test
