// The page and output commands as the document editor publishes and runs
// them: through its action table and command properties, on the
// application state's active document and page.
#include <gtest/gtest.h>

#include "app/doc_editor/doc_editor_fakes.h"
#include "app/page_commands/page_command_fixture.h"
#include "app/page_commands/page_command_group.h"
#include "document/pages/page_list.h"

namespace zn::test {
namespace {

using PageCommandGroup = DocEditorFixture;

// One NewPage run through the action table takes the document from one page to two, as a single
// undo step.
TEST_F(PageCommandGroup, PageActionsArePublishedWithAWindowAndRunOnTheActivePage) {
  MakeEditor();
  // Checked before OpenDocument because the action is absent until a document is open.
  EXPECT_FALSE(PublishedActions().contains(kActionNewPage));
  TZnDocument* doc = OpenDocument();
  ASSERT_TRUE(RunPublished(kActionNewPage));
  EXPECT_EQ(doc->PageList->GetPageCount(), 2);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 1);
}

// AddObject makes a and then b, and select all must give both with a as item 0.
TEST_F(PageCommandGroup, SelectAllAndThePlaceholderRunThroughTheTable) {
  MakeEditor();
  TZnDocument* doc = OpenDocument();
  // The selection starts out holding the page itself, so the count of 2 further down comes from
  // the command alone.
  state->Changer().SetSelection({TRef<IInterface>(static_cast<IznLinkObj*>(PageOf(doc)))});
  TNamedLink* a = AddObject(doc, "a");
  AddObject(doc, "b");
  ASSERT_TRUE(RunPublished(kActionSelectAllOnPage));
  EXPECT_EQ(doc->Selection->GetCount(), 2);
  EXPECT_EQ(doc->Selection->GetItem(0).get(), static_cast<IznLinkObj*>(a));
  ASSERT_TRUE(RunPublished(kActionMoveToPage));
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{kMoveToPagePlaceholder});
}

// The property's value is added to the dialog's base mode, so 2 asks for kPageDlgCopyFrom + 2.
TEST_F(PageCommandGroup, PageCommandPropertiesOpenThePageDialogInTheirMode) {
  TScriptedPageDialogs pageDialogs;
  TDocEditorServices services;
  services.PageDialogs = &pageDialogs;
  MakeEditor(services);
  OpenDocument();
  EXPECT_TRUE(editor->ExecuteData(TDataInt(kPropCopyFromPage, 2)));
  EXPECT_EQ(pageDialogs.Modes, std::vector<int32_t>{kPageDlgCopyFrom + 2});
}

// Both calls must act on the one document the editor holds. After NewPage there are two pages, and
// MovePage(0, 1, 1) puts the first behind the second, so it ends at index 1.
TEST_F(PageCommandGroup, ThePageTreeRunsIndexedCommandsOnTheEditorsState) {
  MakeEditor();
  TZnDocument* doc = OpenDocument();
  TznPageObj* first = PageOf(doc);
  RunPageCommand(*editor, [](TPageCommands& c) { c.NewPage(); });
  RunPageCommand(*editor, [](TPageCommands& c) { c.MovePage(0, 1, 1); });
  ASSERT_EQ(doc->PageList->GetPageCount(), 2);
  EXPECT_EQ(doc->PageList->GetPage(1), first);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 2);
}

// No document is opened here, so these two ids must not depend on one.
TEST_F(PageCommandGroup, SpoolerActionsAreAlwaysPublished) {
  MakeEditor();
  const std::set<int32_t> ids = PublishedActions();
  EXPECT_TRUE(ids.contains(500260) && ids.contains(500365));
}

}  // namespace
}  // namespace zn::test
