// Master-page settings, objects moved, copied and cloned between pages,
// page settings copied, select all, page setup and the published actions.
#include <gtest/gtest.h>

#include "app/page_commands/page_command_fixture.h"
#include "app/page_commands/page_commands.h"
#include "document/pages/page_data.h"
#include "foundation/data/data_list.h"

namespace zn::test {
namespace {

// Clones made here carry this kind. SendSelection also gives it to c, which is how clone mode
// recognises an object that is a clone already.
constexpr int32_t kCloneObjKind = 100;

// A clone maker that names its clones "<kind>" plus the source's name.
TRef<TZnLink> MakeNamedClone(TZnLink* source, int32_t kind) {
  // The source may be a page instead of a named object; the cast then gives null and the clone is
  // named after "P". That is why cloning a page shows up as "3P" below.
  auto* named = dynamic_cast<TNamedLink*>(source);
  const std::string name = named ? named->Name : std::string("P");
  // Returning null lets the tests check that a refused source is left out while the rest still
  // arrive.
  if (name == "r") return nullptr;  // a source the clone refuses
  auto clone = MakeRef<TNamedLink>(std::to_string(kind) + name, kCloneObjKind);
  return clone;
}

class PageContent : public PageCommandFixture {
 protected:
  // Each call builds a fresh command object, so whatever lasts between two calls lives in the host
  // and the document.
  TPageCommands Commands() {
    TPageCommandServices services = Services();
    services.MakeClone = MakeNamedClone;
    return TPageCommands(services);
  }
};

// Of the first five calls only two change anything, SetPageMaster(1, true) and
// SetPageBackground(2, 1), so two steps are expected. A call that sets what is already set must
// not leave an empty step behind.
TEST_F(PageContent, MasterSettingsChangeOnlyWhatDiffersUnderTheirCaption) {
  AddPages("BC");
  TPageCommands commands = Commands();
  commands.SetPageMaster(1, true);
  commands.SetPageMaster(1, true);
  commands.SetShowMaster(2, false);  // already off
  commands.SetPageBackground(2, 1);
  // A page cannot be its own background, so this is taken as switching the background off.
  commands.SetPageBackground(0, 0);  // itself: off, already off
  ASSERT_EQ(doc->UndoMan->GetUndoCount(), 2);
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Set Page Master");
  EXPECT_EQ(doc->UndoMan->UndoList()[1]->GetCaption(), "Set Page Bg");
  EXPECT_TRUE(Page(1)->PageData->IsMasterPage());
  EXPECT_EQ(Pages(), "A B C>B");
  commands.SetShowMaster(2, false);
  EXPECT_EQ(doc->UndoMan->UndoList()[2]->GetCaption(), "Set Show Master");
  EXPECT_EQ(Pages(), "A B C");
  // An index without a page also means off. C's master was switched off just above, so the count
  // stays at 3.
  commands.SetPageBackground(2, 7);  // no such page: off (already)
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 3);
  Undo();
  EXPECT_EQ(Pages(), "A B C>B");
}

// The first argument is the source and the second the target. A target of -1 or 9 falls back to
// the active page, whereas a source of 5 is refused.
TEST_F(PageContent, ClonePageOntoNeedsAMasterSource) {
  AddPages("B");
  TPageCommands commands = Commands();
  commands.ClonePageOnto(1, -1);
  EXPECT_EQ(appDialogs.Messages, std::vector<std::string>{kSourceNotMasterMessage});
  Page(1)->PageData->Size.SetBool(kPageIsMasterSlot, true);
  commands.ClonePageOnto(1, 9);  // out of range: the active page
  EXPECT_EQ(Objects(0), "3P");
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Clone page");
  // Neither of these two calls may add to the one step made so far.
  commands.ClonePageOnto(0, 0);  // onto itself
  commands.ClonePageOnto(5, 0);
  EXPECT_EQ(host.Steps, 1);
}

// The chosen page is the source and the active page the target, so the clone appears on A.
TEST_F(PageContent, ClonePageDialogClonesTheChosenPageOntoTheCurrentOne) {
  AddPages("B");
  Page(1)->PageData->Size.SetBool(kPageIsMasterSlot, true);
  dialogs.Choice = {kPageDlgCloneOnto, 1, {}};
  Commands().ClonePageDialog();
  EXPECT_EQ(dialogs.Modes, std::vector<int32_t>{kPageDlgCloneOnto});
  EXPECT_EQ(Objects(0), "3P");
}

// Both pages are compared after the command, because only the move may alter the source page.
struct TSendCase {
  int32_t Mode;
  const char* Source;  // page A afterwards
  const char* Target;  // page B afterwards
  const char* Caption;
};

class SendSelection : public PageContent, public ::testing::WithParamInterface<TSendCase> {};

// The objects are selected as r, c, a but must arrive as a, c, r, behind the z that is already on
// the target.
TEST_P(SendSelection, AppendsInSelectionOrderAndShowsTheTarget) {
  const TSendCase& c = GetParam();
  AddPages("B");
  const std::vector<TNamedLink*> links = AddAll("abcr");
  // Set before the command runs, since the kind decides whether clone mode clones c or copies it.
  links[2]->Kind = kCloneObjKind;  // c is a clone already: copied as it is
  Add("z", Page(1));
  Select({links[3], links[2], links[0]});
  Commands().MoveSelectionToPage(1, c.Mode);
  EXPECT_EQ(Objects(0), c.Source);
  EXPECT_EQ(Objects(1), c.Target);
  EXPECT_EQ(host.Page, Page(1));
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), c.Caption);
  // One undo must empty the target of the arrivals and also put moved objects back in their old
  // places, giving "abcr" and not "bacr".
  Undo();
  EXPECT_EQ(Objects(0), "abcr");
  EXPECT_EQ(Objects(1), "z");
}

// In clone mode a becomes "0a", c is copied under its own name and r is refused, so z is followed
// by "0a" and "c". Move and copy do not use the clone maker, so r arrives there.
INSTANTIATE_TEST_SUITE_P(Modes, SendSelection,
                         ::testing::Values(TSendCase{kSendMove, "b", "zacr", "Move to"},
                                           TSendCase{kSendCopy, "abcr", "zacr", "Copy to"},
                                           TSendCase{kSendClone, "abcr", "z0ac", "Clone to"}));

// The document has one page, so target 1 equals the page count and stands for a page still to be
// made.
TEST_F(PageContent, SendingToThePageCountMovesOntoANewPage) {
  const std::vector<TNamedLink*> links = AddAll("ab");
  Select({links[1]});
  Commands().MoveSelectionToPage(1, kSendMove);
  ASSERT_EQ(PageCount(), 2);
  EXPECT_EQ(Objects(0), "a");
  EXPECT_EQ(Objects(1), "b");
  EXPECT_EQ(host.Page, Page(1));
}

// With two pages, 2 would be the new-page entry and 3 lies beyond it. No refused call may leave a
// page behind, so the page count is checked along with the steps.
TEST_F(PageContent, SendingNeedsAnotherPageASelectionAndAKnownMode) {
  AddPages("B");
  const std::vector<TNamedLink*> links = AddAll("ab");
  TPageCommands commands = Commands();
  commands.MoveSelectionToPage(1, kSendMove);  // nothing selected
  Select({links[0]});
  commands.MoveSelectionToPage(0, kSendMove);  // the active page
  commands.MoveSelectionToPage(3, kSendMove);  // beyond the new-page entry
  commands.MoveSelectionToPage(1, 7);
  EXPECT_EQ(PageCount(), 2);
  EXPECT_EQ(host.Steps, 0);
  // The dialog's command supplies the send mode and its chosen index the target. The argument of
  // SendSelectionToPage only picks the dialog's mode.
  dialogs.Choice = {kSendCopy, 1, {}};
  commands.SendSelectionToPage(1);
  EXPECT_EQ(dialogs.Modes, std::vector<int32_t>{kPageDlgSendSelection + 1});
  EXPECT_EQ(Objects(1), "a");
}

TEST_F(PageContent, MoveSelectionToMasterMovesToTheReferencedPage) {
  AddPages("M");
  const std::vector<TNamedLink*> links = AddAll("ab");
  Select({links[0]});
  // Only the index is set and not the show flag, so the move has to work from the index alone.
  page->PageData->Size.SetInt(kPageMasterIndexSlot, 1);
  Commands().MoveSelectionToMaster();
  EXPECT_EQ(Objects(1), "a");
}

// The master's objects go in front of the page's own in the child list, giving "xyab", and keep
// their order among themselves. Undo must refill both pages.
TEST_F(PageContent, AcquiringMasterContentEmptiesTheMasterAndPutsItsObjectsBelow) {
  AddPages("M");
  AddAll("ab");
  AddAll("xy", Page(1));
  ShowMaster(0, 1);
  Commands().AcquireMasterContent();
  EXPECT_EQ(Objects(0), "xyab");
  EXPECT_EQ(Objects(1), "");
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Aquire Master Page content");
  Undo();
  EXPECT_EQ(Objects(0), "ab");
  EXPECT_EQ(Objects(1), "xy");
  Commands().AcquireMasterContent();
  // The page now names itself as master, and acquiring must leave its objects and their order
  // alone.
  ShowMaster(0, 0);  // itself: nothing
  Commands().AcquireMasterContent();
  EXPECT_EQ(Objects(0), "xyab");
}

// Command is what the dialog answers; it decides which kinds of object are copied.
struct TCopyCase {
  int32_t Command;
  const char* Expected;
  const char* Caption;
};

class CopyObjects : public PageContent, public ::testing::WithParamInterface<TCopyCase> {};

// The copies go behind a, and the source page must still hold all three objects afterwards.
TEST_P(CopyObjects, AppendCopiesOfTheChosenKinds) {
  AddPages("B");
  Add("a");
  AddAll("xy", Page(1));
  // The kind makes this a guide, not its name.
  Add("g", Page(1), kGuideObjKind);
  dialogs.Choice = {GetParam().Command, 1, {}};
  Commands().CopyFromPage(0);
  EXPECT_EQ(dialogs.Modes, std::vector<int32_t>{kPageDlgCopyFrom});
  EXPECT_EQ(Objects(0), GetParam().Expected);
  EXPECT_EQ(Objects(1), "xyg");
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), GetParam().Caption);
}

// Copying shapes leaves the guide out, and copying guides takes nothing else. Copying all keeps
// the source's order, x, y, g.
INSTANTIATE_TEST_SUITE_P(Commands, CopyObjects,
                         ::testing::Values(TCopyCase{kCopyGuides, "ag", "Copy Guides"},
                                           TCopyCase{kCopyShapes, "axy", "Copy Shapes"},
                                           TCopyCase{kCopyAll, "axyg", "Copy All"}));

// B is a master page 500 wide. A takes the width but neither the master flag nor the loss of its
// own reference to B.
TEST_F(PageContent, CopyingPageSettingsKeepsTheTargetsMasterSettings) {
  AddPages("B");
  Page(1)->PageData->SetWidth(500);
  Page(1)->PageData->Size.SetBool(kPageIsMasterSlot, true);
  ShowMaster(0, 1);
  dialogs.Choice = {kCopySize, 1, {}};
  Commands().CopyFromPage(0);
  EXPECT_FLOAT_EQ(page->GetPageWidth(), 500);
  EXPECT_FALSE(page->PageData->IsMasterPage());
  EXPECT_EQ(Pages(), "A>B B");
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Copy Page Size ");
  TPageCommands commands = Commands();
  commands.CopyPageSettings(0, 0, true, false);  // its own fill onto itself
  // With both flags false there is nothing to copy, and in the next call page 4 does not exist, so
  // the single step from the dialog copy remains.
  commands.CopyPageSettings(1, 0, false, false);
  commands.CopyPageSettings(1, 4, true, true);
  EXPECT_EQ(host.Steps, 1);
}

// Four objects are on the page and two must be selected. The second selected one is b, which shows
// that the skipped kinds leave no gaps.
TEST_F(PageContent, SelectAllLeavesOutGuidesAndDynamicDimensions) {
  Add("a");
  Add("g", nullptr, kGuideObjKind);
  Add("d", nullptr, kDynamicDimObjKind);
  Add("b");
  Commands().SelectAllOnPage();
  ASSERT_EQ(host.Selected.size(), 2u);
  EXPECT_EQ(dynamic_cast<TNamedLink*>(host.Selected[1].get())->Name, "b");
}

// With no page selected the active page A gets the result. Once B and C are selected they both get
// it and A is passed over, although it is still active.
TEST_F(PageContent, PageSetupGoesToTheSelectedPagesElseTheActiveOne) {
  AddPages("BC");
  auto result = ClonePageData(*page->PageData);
  result->SetWidth(100);
  dialogs.Result = result;
  TPageCommands commands = Commands();
  commands.EditPageSetup(1);
  EXPECT_EQ(dialogs.Tabs, std::vector<int32_t>{1});
  EXPECT_EQ(appDialogs.FlyoutCloses, 1);
  EXPECT_FLOAT_EQ(Page(0)->GetPageWidth(), 100);
  EXPECT_FLOAT_EQ(Page(1)->GetPageWidth(), 210);
  Page(1)->ChangeStatus({sfSelected}, true, false);
  Page(2)->ChangeStatus({sfSelected}, true, false);
  // The dialog holds this same object, so the new width is what it returns next. A must stay at
  // 100, which shows that it took a copy of the data.
  result->SetWidth(120);
  commands.EditPageSetup(0);
  EXPECT_FLOAT_EQ(Page(0)->GetPageWidth(), 100);
  EXPECT_FLOAT_EQ(Page(1)->GetPageWidth(), 120);
  EXPECT_FLOAT_EQ(Page(2)->GetPageWidth(), 120);
  // Two pages were changed, yet they share the second undo step.
  EXPECT_EQ(doc->UndoMan->UndoList()[1]->GetCaption(), "Edit Page Size");
  // An empty result stands for a cancelled dialog and must not add a step.
  dialogs.Result.Reset();
  commands.EditPageSetup(0);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 2);
}

// The list is built anew for each check, so the ids reflect the state at that moment. The two
// selection commands appear only once something is selected, and without a document only the
// new-page action is left.
TEST_F(PageContent, PageActionsFollowDocumentAndSelection) {
  auto ids = [&] {
    TDataList list;
    Commands().RegisterPageActions(list, true);
    std::vector<int32_t> found;
    for (int32_t id : {kActionNewPage, kActionAcquireMasterContent, kActionMoveToPage, kActionMoveSelectionToMaster})
      if (list.Find(id)) found.push_back(id);
    return found;
  };
  EXPECT_EQ(ids(), (std::vector<int32_t>{kActionNewPage, kActionAcquireMasterContent}));
  Select({Add("a")});
  EXPECT_EQ(ids(), (std::vector<int32_t>{kActionNewPage, kActionAcquireMasterContent, kActionMoveToPage,
                                         kActionMoveSelectionToMaster}));
  host.Doc = nullptr;
  EXPECT_EQ(ids(), std::vector<int32_t>{kActionNewPage});
}

// Handlers are fetched by id and called directly. An id that has no page action gives an
// unassigned handler, and an unknown property gives false, so the caller can tell that it was not
// handled.
TEST_F(PageContent, PlaceholderAndCommandPropertiesRunThroughTheirHandlers) {
  TPageCommands commands = Commands();
  commands.PageActionHandler(kActionMoveToPage)(nullptr);
  EXPECT_EQ(appDialogs.Messages, std::vector<std::string>{"Do_AID_MoveToPage"});
  commands.PageActionHandler(kActionNewPage)(nullptr);
  EXPECT_EQ(PageCount(), 2);
  EXPECT_FALSE(commands.PageActionHandler(500100).Assigned());
  // The answer -1 makes the copy command stop after the dialog, leaving only the recorded mode to
  // check.
  dialogs.Choice = {-1, 0, {}};
  EXPECT_TRUE(commands.SetPageCommandProp(kPropCopyFromPage, 2));
  EXPECT_EQ(dialogs.Modes, std::vector<int32_t>{kPageDlgCopyFrom + 2});
  EXPECT_FALSE(commands.SetPageCommandProp(100281, 0));
}

}  // namespace
}  // namespace zn::test
