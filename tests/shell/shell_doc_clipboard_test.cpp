// The program's clipboard behind the document editor's copy, cut and paste:
// published once installed, one clipboard for all open documents.
#include "shell/shell_doc_clipboard.h"

#include <gtest/gtest.h>

#include "app/clipboard/global_clipboard.h"
#include "app/doc_editor/doc_editor_fakes.h"

namespace zn::test {
namespace {

// Runs copy, cut and paste by their published action ids, with a TShellDocClipboard placed between
// the document editor and one global clipboard. The fixture hands it to the editor in SetUp, after
// the base fixture's own, and the tests then select objects, run actions and count what is left on
// each page.
enum : int32_t { kCopy = 500239, kCut = 500240, kPaste = 500241 };

class ShellDocClipboardTest : public DocEditorFixture {
 protected:
  void SetUp() override {
    DocEditorFixture::SetUp();
    MakeEditor(&docClipboard);
  }
  int32_t ObjectCount(TZnDocument* doc) { return PageOf(doc)->GetChildCount(); }

  // Kept inside the program: the system clipboard has its own tests.
  TGlobalClipboard clipboard{nullptr};
  // Declared after the clipboard it is built on. The callback looks up the state at each call, so
  // the state may be created or replaced later.
  TShellDocClipboard docClipboard{clipboard, [this] { return state.get(); }};
};

TEST_F(ShellDocClipboardTest, CopyAndPasteArePublishedAndWorkBetweenDocuments) {
  TZnDocument* source = OpenDocument();
  TNamedLink* a = AddObject(source, "a");
  TZnDocument* target = OpenDocument();

  // Goes back to the first document, since copying works on the active one.
  state->SelectWindowByIndex(0);
  ASSERT_EQ(state->GetActiveDocument(), source);
  Select(source, {a});
  EXPECT_TRUE(PublishedActions().contains(kCut));
  ASSERT_TRUE(RunPublished(kCopy));
  EXPECT_EQ(clipboard.Bundles().size(), 1u);

  state->SelectWindowByIndex(1);
  ASSERT_EQ(state->GetActiveDocument(), target);
  ASSERT_TRUE(RunPublished(kPaste));
  EXPECT_EQ(ObjectCount(target), 1);
  ASSERT_TRUE(RunPublished(kPaste));
  EXPECT_EQ(ObjectCount(target), 2) << "the clipboard keeps its bundle";
  EXPECT_EQ(ObjectCount(source), 1);
}

TEST_F(ShellDocClipboardTest, CutRemovesTheObjectAndPastesItBack) {
  TZnDocument* doc = OpenDocument();
  TNamedLink* a = AddObject(doc, "a");
  Select(doc, {a});
  ASSERT_TRUE(RunPublished(kCut));
  EXPECT_EQ(ObjectCount(doc), 0);
  ASSERT_TRUE(RunPublished(kPaste));
  EXPECT_EQ(ObjectCount(doc), 1);
}

TEST_F(ShellDocClipboardTest, NothingToPasteWithoutAnActiveDocumentOrBundle) {
  EXPECT_FALSE(docClipboard.CanPaste());
  // Starts as true, so the false checked below must have been set by Paste.
  bool isImport = true;
  EXPECT_EQ(docClipboard.Paste(isImport), nullptr);
  EXPECT_FALSE(isImport);
  TZnDocument* doc = OpenDocument();
  // Its callback yields no state, so PasteStep must return null even though it is given a document
  // and a bundle.
  TShellDocClipboard stateless(clipboard, [] { return nullptr; });
  const TRef<TClipboardObject> bundle =
      MakeRef<TClipboardObject>(std::make_unique<TReleaseList<TZnLink>>(), TRef<TDocResourceList>());
  EXPECT_EQ(stateless.PasteStep(*doc, *bundle), nullptr);
}

}  // namespace
}  // namespace zn::test
