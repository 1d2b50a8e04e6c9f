// The document editor on a real application state: its globals, the page
// scale, publication of the bound actions and command properties, undo
// steps, closing windows and documents, and the commands of its own groups
// run through the published actions.
#include <gtest/gtest.h>

#include "app/doc_editor/doc_editor_fakes.h"
#include "foundation/undo/debug_log.h"
#include "geometry/fill/page_scale.h"
#include "support/data_list_values.h"

namespace zn::test {
namespace {

class DocEditorTest : public DocEditorFixture {};

// An object that answers whether it is a text object and its object kind.
class TKindLink final : public TNamedLink, public IPropAccess {
 public:
  // The kind goes to the base class and is also what property 100176 reports. Property 169 gives
  // the text flag, so a test can vary both independently.
  TKindLink(bool text, int32_t kind) : TNamedLink("k", kind), text_(text) {}
  std::unique_ptr<TData> GetPropData(int32_t id) override {
    if (id == 169) return std::make_unique<TDataBool>(id, text_);
    if (id == 100176) return std::make_unique<TDataInt>(id, Kind);
    // Any other property has no value, as with an object that does not know the ID.
    return nullptr;
  }
  bool SetPropData(const TData*) override { return false; }
  void SetPropList(const TDataList&) override {}

 private:
  bool text_;
};

TEST_F(DocEditorTest, InstallsItselfAsPageScaleWhileItExists) {
  MakeEditor();
  EXPECT_EQ(GlobalPageScale(), static_cast<IPageScale*>(editor.get()));
  // Dropping the last reference destroys the editor, which takes itself out as page scale, so the
  // global pointer is not left dangling. The reset in TearDown then finds nothing to do.
  editor.Reset();
  EXPECT_EQ(GlobalPageScale(), nullptr);
}

TEST_F(DocEditorTest, ScalesToTheLongerSideOfTheActivePage) {
  MakeEditor();
  struct Case {
    TPoint2D size;
    float value, expected;
  };
  // The value is multiplied by the longer side over 297. 297 x 420 and 420 x 297 both give 2 x 420
  // / 297, about 2.83, so orientation does not matter; a longer side of 297 changes nothing, and
  // 594 turns -1 into -2 with its sign kept. An empty or vanishingly small page leaves the value
  // as it is instead of scaling it to nothing.
  const Case cases[] = {
      {{297, 420}, 2, 2 * 420.0f / 297.0f},
      {{420, 297}, 2, 2 * 420.0f / 297.0f},
      {{210, 297}, 2, 2},
      {{0, 0}, 2, 2},
      {{1e-9f, 0}, 5, 5},
      {{594, 100}, -1, -2},
  };
  for (const Case& c : cases) {
    state->ActivePageSize = c.size;
    EXPECT_FLOAT_EQ(editor->ScaleToPage(c.value), c.expected) << c.size.X << " x " << c.size.Y;
    EXPECT_FLOAT_EQ(ScaleToSize(c.size, c.value), c.expected);
    EXPECT_EQ(editor->GetScalePageSize(), c.size);
  }
}

TEST_F(DocEditorTest, PublishesOnlyWhatIsBoundAndAvailable) {
  MakeEditor();
  // No document, no window: the editor's own always-there actions.
  EXPECT_EQ(PublishedActions(),
            (std::set<int32_t>{500260, 500304, 500305, 500307, 500310, 500311, 500337, 500360, 500361, 500365}));
  // One document in one window brings out slot 500246 but not 500247, which stands for a second
  // window.
  TZnDocument* doc = OpenDocument();
  auto ids = PublishedActions();
  EXPECT_TRUE(ids.contains(500243) && ids.contains(500246) && ids.contains(500313) && ids.contains(500328));
  EXPECT_FALSE(ids.contains(500247));
  EXPECT_FALSE(ids.contains(500106)) << "nothing to undo yet";
  EXPECT_FALSE(ids.contains(500101)) << "file commands are not bound here";
  EXPECT_FALSE(ids.contains(500239)) << "no clipboard";
  EXPECT_FALSE(editor->Actions().IsBound(500239));

  // Everything bound, as when every group is built: the table's rules decide.
  for (const TDocActionRule& rule : DocActionRules()) editor->Actions().Bind(rule.ID, [](TDocEditor&) {});
  // Fifteen names fill 500284 to 500298, so the sixteenth slot, 500299, must stay out.
  for (int i = 0; i < 15; ++i) editor->RecentFiles.push_back("f" + std::to_string(i));
  AddObject(doc, "a");
  ids = PublishedActions();
  for (int32_t id = 500284; id <= 500298; ++id) EXPECT_TRUE(ids.contains(id)) << id;
  EXPECT_FALSE(ids.contains(500299));
  // 500350 shows that the document counts as changed; 500322 would need a file name besides.
  EXPECT_TRUE(ids.contains(500105) && ids.contains(500350));
  EXPECT_FALSE(ids.contains(500322)) << "no file name";
  EXPECT_FALSE(ids.contains(500126)) << "nothing selected";
}

TEST_F(DocEditorTest, OrderActionsFollowTheSelectionsPlace) {
  MakeEditor();
  TZnDocument* doc = OpenDocument();
  // Children lie in the order added, so a has index 0 and c index 2. The lowest can only move
  // forward (500127, 500129) and the highest only back (500128, 500130). The object between them
  // keeps each end more than one step from the other.
  TNamedLink* low = AddObject(doc, "a");
  AddObject(doc, "b");
  TNamedLink* high = AddObject(doc, "c");
  Select(doc, {low});
  auto ids = PublishedActions();
  EXPECT_TRUE(ids.contains(500127) && ids.contains(500129));
  EXPECT_FALSE(ids.contains(500128) || ids.contains(500130));
  Select(doc, {high});
  ids = PublishedActions();
  EXPECT_TRUE(ids.contains(500128) && ids.contains(500130));
  EXPECT_FALSE(ids.contains(500127) || ids.contains(500129));
  // The place of the object still allows sending it back; the mode's refusal to edit overrules
  // that.
  mode->CanEdit = false;
  EXPECT_FALSE(PublishedActions().contains(500128));
}

TEST_F(DocEditorTest, TextAndCloneActionsAskTheSelectedObject) {
  MakeEditor();
  // Binds every rule to an empty handler, so that a missing action below can only be due to its
  // rule and not to a missing binding.
  for (const TDocActionRule& rule : DocActionRules()) editor->Actions().Bind(rule.ID, [](TDocEditor&) {});
  TZnDocument* doc = OpenDocument();
  struct Case {
    bool text;
    int32_t kind;
    bool textActions, cloneActions;
  };
  // Kinds 100 and 103 lose the action 500180, while 104, 300 and 600 keep it. The text actions
  // depend on the answer to property 169.
  for (const Case& c : {Case{true, 600, true, true}, Case{false, 300, false, true}, Case{false, 100, false, false},
                        Case{false, 103, false, false}, Case{false, 104, false, true}}) {
    auto* link = new TKindLink(c.text, c.kind);
    // The page takes over the new object. Objects of earlier cases stay on the page, but the
    // selection is set to the new one each time.
    PageOf(doc)->AddChild(link, -1, false);
    Select(doc, {link});
    const auto ids = PublishedActions();
    EXPECT_EQ(ids.contains(500149), c.textActions) << c.kind;
    EXPECT_EQ(ids.contains(500180), c.cloneActions) << c.kind;
    // Any single editable object has this action, whatever its kind.
    EXPECT_TRUE(ids.contains(500183));
  }
}

TEST_F(DocEditorTest, SelectionCommandIsOneStepThenUndoAndRedoRunThroughTheRoad) {
  MakeEditor();
  TZnDocument* doc = OpenDocument();
  TNamedLink* low = AddObject(doc, "a");
  AddObject(doc, "b");
  Select(doc, {low});
  // The lower of two objects moves from index 0 to 1, and that is recorded as one step.
  ASSERT_TRUE(RunPublished(500127));
  EXPECT_EQ(PageOf(doc)->GetChildObj(1), low);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 1);
  // Undo goes through its published action as well. It moves the step from the undo list to the
  // redo list, and with the undo list empty the action is no longer published, so the next
  // RunPublished gives false.
  ASSERT_TRUE(RunPublished(500106));
  EXPECT_EQ(PageOf(doc)->GetChildObj(0), low);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0);
  EXPECT_EQ(doc->UndoMan->GetRedoCount(), 1);
  EXPECT_FALSE(RunPublished(500106)) << "nothing left to undo";
  ASSERT_TRUE(RunPublished(500107));
  EXPECT_EQ(PageOf(doc)->GetChildObj(1), low);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 1);
}

TEST_F(DocEditorTest, SelectionCommandsAreOnAndWriteTheirLogEntries) {
  MakeEditor();
  for (int32_t id : {500126, 500127, 500128, 500129, 500130, 500131, 500132, 500133, 500183, 500313, 500328})
    EXPECT_TRUE(editor->Actions().IsBound(id)) << id;
  // The debugger is global; it is set here to collect the entries and taken out at the end of the
  // test.
  SetDebugger(std::make_unique<TDebugger>());
  TZnDocument* doc = OpenDocument();
  TNamedLink* a = AddObject(doc, "a");
  TNamedLink* b = AddObject(doc, "b");
  struct Case {
    int32_t id;
    const char* log;
  };
  // The order matters, as each command works on what the one before left. With b on top, sending
  // it to the back puts it at index 0, from where it can go up one again; then a and b are
  // grouped, and the group is taken apart.
  const Case cases[] = {{500128, "send to back"}, {500129, "Bring up one"}, {500131, "Group"}, {500132, "Ungroup"}};
  Select(doc, {b});
  for (const Case& c : cases) {
    if (c.id == 500131) Select(doc, {a, b});
    // Grouping leaves the group as the page's one child, hence index 0.
    if (c.id == 500132) Select(doc, {PageOf(doc)->GetChildObj(0)});  // the new group
    // Cleared before each command, so the comparison covers that command's entries alone. Entries
    // of other categories are passed over.
    Debugger()->Clear();
    ASSERT_TRUE(RunPublished(c.id)) << c.id;
    std::vector<std::string> edits;
    for (const TLogEvent& e : Debugger()->Entries())
      if (e.Category == "ED") edits.push_back(e.Text);
    EXPECT_EQ(edits, std::vector<std::string>{c.log});
  }
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 4) << "one step each";
  SetDebugger(nullptr);
}

TEST_F(DocEditorTest, ExecuteUndoNeedsAnActiveDocument) {
  MakeEditor();
  // A null step has to be accepted without effect.
  editor->ExecuteUndo(nullptr);
  auto step = MakeRef<TznUndo_LinkChange>("Orphan", 0);
  // A second reference keeps the step alive beyond the call, so it can still be examined after its
  // first reference has been moved away.
  TRef<TZnUndo> watch(step.get());
  editor->ExecuteUndo(std::move(step));
  EXPECT_EQ(watch->Count(), 0) << "only the watcher is left when no document takes it";
  TZnDocument* doc = OpenDocument();
  // The same kind of step is kept once a document is active, even though it changes no link.
  editor->ExecuteUndo(MakeRef<TznUndo_LinkChange>("Kept", 0));
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 1);
}

TEST_F(DocEditorTest, CommandPropertiesAndTheirPublication) {
  MakeEditor();
  TDataList bare;
  editor->PublishProps(bare);
  EXPECT_EQ(IntOf(bare, 100501), 0);
  EXPECT_EQ(IntOf(bare, 100517), 1);
  // With no document and no further commands bound, exactly these two properties are published.
  EXPECT_EQ(bare.GetCount(), 2);

  EXPECT_TRUE(editor->ExecuteData(TDataInt(100504, 7))) << "accepted, no effect";
  EXPECT_TRUE(editor->ExecuteData(TDataInt(100117, 1))) << "warping without a document: accepted, no effect";
  EXPECT_TRUE(editor->ExecuteData(TDataInt(100517, 0)));
  EXPECT_EQ(editor->AutoBackupSetting, 0);
  EXPECT_EQ(invalidated, 1);
  // A string under an ID that takes an integer still counts as handled, but it neither changes the
  // setting nor asks for the properties to be refreshed.
  EXPECT_TRUE(editor->ExecuteData(TDataString(100517, u"x")));
  EXPECT_EQ(editor->AutoBackupSetting, 0);
  EXPECT_EQ(invalidated, 1) << "no integer, no change";

  // All bound: every value as published with a document and a selection.
  std::vector<std::pair<int32_t, int32_t>> ran;
  // Each handler records its ID and value in ran, which it holds by reference; the loop variable
  // is captured by value so that every handler keeps its own ID.
  for (int32_t id : {100117, 100131, 100133, 100134, 100135, 100279, 100280, 100455, 100457, 100458, 100459,
                     100460, 100461, 100463, 100502, 100503, 100505, 100506})
    editor->PropCommands().Bind(id, [&ran, id](TDocEditor&, int32_t v) { ran.emplace_back(id, v); });
  TZnDocument* doc = OpenDocument();
  TDataList docOnly;
  editor->PublishProps(docOnly);
  EXPECT_EQ(IntOf(docOnly, 100280), -1);
  EXPECT_EQ(IntOf(docOnly, 100502), 1);
  EXPECT_EQ(IntOf(docOnly, 100131), 0);
  // These two need a selection, so an open document alone does not publish them.
  EXPECT_FALSE(docOnly.Contains(100117) || docOnly.Contains(100279));
  Select(doc, {AddObject(doc, "a")});
  // The effect kind comes from the application state, not from the selected object, and is
  // published as 100135.
  state->EffectKind = 42;
  TDataList selected;
  editor->PublishProps(selected);
  EXPECT_EQ(IntOf(selected, 100135), 42);
  EXPECT_EQ(IntOf(selected, 100279), -1);
  mode->CanEdit = false;
  TDataList locked;
  editor->PublishProps(locked);
  // Without the right to edit, 100279 disappears while 100117 stays: the first needs an editable
  // selection, the second just a selection.
  EXPECT_FALSE(locked.Contains(100279));
  EXPECT_TRUE(locked.Contains(100117));

  // A selection without an edit mode still publishes the selection's values.
  state->SetEditModeByID(-1);
  ASSERT_EQ(state->GetActiveEditMode(), nullptr);
  ASSERT_NE(state->GetActiveDocument(), nullptr);
  TDataList modeless;
  editor->PublishProps(modeless);
  EXPECT_TRUE(modeless.Contains(100117));
  EXPECT_FALSE(modeless.Contains(100279));

  TDataList batch;
  batch.SetInt(100131, 3, false);
  batch.SetInt(100463, 9, false);
  editor->SetPropList(batch);
  // Each entry reaches its own handler, in list order. 100131 is run from a list although
  // IsCommandProp denies it, so that answer must not be taken as the test for what SetPropList may
  // carry out.
  EXPECT_EQ(ran, (std::vector<std::pair<int32_t, int32_t>>{{100131, 3}, {100463, 9}}));
}

TEST(DocCommandProps, OnlyTheListedIdsAreCommandProperties) {
  for (int32_t id : {100117, 100133, 100134, 100135, 100279, 100280, 100455, 100457, 100458, 100461, 100463,
                     100502, 100504, 100506, 100517})
    EXPECT_TRUE(TDocEditor::IsCommandProp(id)) << id;
  // The IDs are not one unbroken range: 100456 and 100462 lie between accepted ones and are
  // refused, as is 100131.
  for (int32_t id : {100131, 100456, 100462, 100501, 100507, 100516, 0}) EXPECT_FALSE(TDocEditor::IsCommandProp(id)) << id;
}

TEST_F(DocEditorTest, ClosingAWindowKeepsTheDocumentWhileAnotherShowsIt) {
  MakeEditor();
  TZnDocument* doc = OpenDocument();
  const int32_t first = state->GetActiveWindowID();
  const int32_t second = state->CreateDocWindow(doc->GetID(), 0);
  // Makes the first window active again, so that closing it also has to pass the active place on
  // to the second.
  state->Changer().SetEditWindowByID(first);
  int removed = 0;
  editor->RemoveWorkFiles = [&removed](TZnDocument&) { ++removed; };

  EXPECT_TRUE(editor->CloseEditWindow(first, false));
  EXPECT_EQ(state->GetActiveWindowID(), second);
  EXPECT_EQ(state->GetDocumentCount(), 1);
  EXPECT_EQ(removed, 0);
  // The last window takes the document with it, and the work files are removed at that moment, not
  // when the first window closed.
  EXPECT_TRUE(editor->CloseWindowOrDoc(second, false));
  EXPECT_EQ(state->GetDocumentCount(), 0);
  EXPECT_EQ(removed, 1);
  // The document is gone, and TearDown would otherwise reach through its pointer to clear
  // selection and undo lists.
  opened.clear();
  EXPECT_TRUE(editor->CloseEditWindow(12345, false)) << "unknown window";
  // An unknown window counts as closed, but an unknown document gives false.
  EXPECT_FALSE(editor->CloseDocument(0, false));
}

TEST_F(DocEditorTest, UserAccessActionsOnlyShowMessages) {
  MakeEditor();
  ASSERT_TRUE(RunPublished(500304));
  ASSERT_TRUE(RunPublished(500305));
  ASSERT_TRUE(RunPublished(500307));
  ASSERT_TRUE(RunPublished(500310));
  // The whole list is compared, so four actions must yield exactly these two messages, in this
  // order, and one closed flyout.
  EXPECT_EQ(dialogs.Messages, (std::vector<std::string>{"Not Logged In", "Not Allowed for Doc"}));
  EXPECT_EQ(dialogs.FlyoutsClosed, 1);
}

TEST_F(DocEditorTest, WindowCommands) {
  MakeEditor();
  TZnDocument* doc = OpenDocument();
  // Each run opens another window on the current document: one from OpenDocument plus two makes
  // three.
  ASSERT_TRUE(RunPublished(500243));
  ASSERT_TRUE(RunPublished(500243));
  ASSERT_EQ(state->EditWindows().size(), 3u);
  EXPECT_FALSE(PublishedActions().contains(500249));
  // Slot IDs count from 500246, so 500248 is the third window, index 2 in the list. 500249 would
  // be a fourth, which does not exist yet.
  ASSERT_TRUE(RunPublished(500248));
  EXPECT_EQ(state->GetActiveWindowID(), state->EditWindows()[2]->GetWindowID());
  ASSERT_TRUE(RunPublished(500244));
  EXPECT_EQ(dialogs.Messages.back(), "Close Curr EW: " + std::to_string(state->GetActiveWindowID()));
  // Three windows plus eight make eleven, the number at which 500256 appears. That slot shows a
  // message instead of naming one window.
  for (int i = 0; i < 8; ++i) state->CreateDocWindow(doc->GetID(), 0);
  ASSERT_TRUE(RunPublished(500256));
  EXPECT_EQ(dialogs.Messages.back(), "More Edit Windows");
}

TEST_F(DocEditorTest, CopyCutAndPasteAreOneStepEach) {
  TFakeClipboard clipboard;
  MakeEditor(&clipboard);
  TZnDocument* doc = OpenDocument();
  TNamedLink* a = AddObject(doc, "a");
  AddObject(doc, "b");
  EXPECT_FALSE(PublishedActions().contains(500241)) << "nothing to paste";
  Select(doc, {a});
  ASSERT_TRUE(RunPublished(500239));
  EXPECT_EQ(clipboard.Copies, 1);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0) << "copying changes no document";
  // Cutting copies the selection to the clipboard first, hence the second copy, and then removes
  // the object as a single step that undo can take back. Object b is left as the one child.
  ASSERT_TRUE(RunPublished(500240));
  EXPECT_EQ(clipboard.Copies, 2);
  ASSERT_EQ(doc->UndoMan->GetUndoCount(), 1);
  EXPECT_EQ(doc->UndoMan->UndoList()[0]->GetCaption(), "Cut");
  EXPECT_EQ(PageOf(doc)->GetChildCount(), 1);

  ASSERT_TRUE(RunPublished(500241));
  EXPECT_EQ(clipboard.PasteSteps, 1);
  ASSERT_EQ(doc->UndoMan->GetUndoCount(), 2);
  EXPECT_EQ(doc->UndoMan->UndoList()[1]->UndoID, 1) << "runs in object mode";
  // The clipboard now reports its bundle as an import, so the editor hands it over for placing and
  // adds no step of its own; the undo count stays at 2.
  clipboard.Import = true;
  ASSERT_TRUE(RunPublished(500241));
  EXPECT_EQ(clipboard.Placed, 1);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 2) << "an import bundle waits for the mouse";

  mode->CanEdit = false;
  EXPECT_FALSE(PublishedActions().contains(500239));
  clipboard.ThrowOnPaste = true;
  // Pasting is still published although the mode cannot edit; otherwise RunPublished would return
  // false and nothing would be thrown. The exception passes through the editor to the caller and
  // leaves no half-made step behind.
  EXPECT_THROW(RunPublished(500241), std::runtime_error);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 2);
}

}  // namespace
}  // namespace zn::test
