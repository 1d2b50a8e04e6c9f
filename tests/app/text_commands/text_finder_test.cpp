// Find and replace over the document's text objects: the walk from text to
// text, the options, replacements as undo steps, and the window actions.
#include "app/text_commands/text_finder.h"

#include <gtest/gtest.h>

#include "app/placement/placement_fixture.h"
#include "app/text_commands/box_text.h"
#include "app/text_commands/find_text_command.h"
#include "text/object/text_box.h"

namespace zn::test {
namespace {

// Builds texts on the pages of a document and watches the finder through the selection, since a
// match shows itself as the one selected text.
class TextFinder : public PlacementFixture {
 protected:
  // Adds the text to the given parent, or to the fixture's page when there is none. The parent
  // takes the reference, so the returned pointer is borrowed and lasts only while the text stays
  // in the tree.
  TznTextBox* AddText(const std::u16string& s, TZnLink* parent = nullptr) {
    TRef<TZnLink> text = texts.Make(s);
    // Read before Detach below gives the reference away.
    auto* borrowed = dynamic_cast<TznTextBox*>(text.get());
    (parent ? parent : static_cast<TZnLink*>(page))->AddChild(text.Detach(), -1, false);
    return borrowed;
  }
  // The placed characters after the first paragraph mark.
  static std::u16string TextOf(const TznTextBox* text) {
    const TZNTextStream* stream = text->GetTextStream();
    // The loops below cut characters under the space from both ends, so tests can compare with
    // plain strings. Such characters in the middle would stay.
    std::u16string s = stream->GetText(0, stream->GetLastPlacedIndex());
    while (!s.empty() && (s.front() < u' ')) s.erase(0, 1);
    while (!s.empty() && (s.back() < u' ')) s.pop_back();
    return s;
  }
  // Null unless exactly one object is selected, so a finder that added to the selection instead of
  // replacing it would fail the tests.
  TZnLink* Selected() const {
    const TInterfaceList& list = doc->Selection->GetList();
    return list.size() == 1 ? dynamic_cast<TZnLink*>(list.front().get()) : nullptr;
  }
  // Where each FindNext lands: text object number and index; "-" at the end.
  std::string Walk(TTextFinder& finder, const std::vector<TznTextBox*>& texts) {
    std::string trail;
    // A finder that wrapped round would never return false. Twenty rounds are more than the test
    // needs, and the trail then ends in "endless" instead of hanging.
    for (int guard = 0; guard < 20; ++guard) {
      if (!finder.FindNext()) return trail + "-";
      // A selected object that is not in the list gives the list's size as its number, which also
      // breaks the expected trail.
      const auto at = std::find(texts.begin(), texts.end(), Selected()) - texts.begin();
      trail += std::to_string(at) + ":" + std::to_string(finder.FoundIndex()) + " ";
    }
    return trail + "endless";
  }
  TBoxTextMaker texts;
};

TEST_F(TextFinder, FindsEachMatchThenMovesToTheNextTextWithoutWrapping) {
  TznTextBox* a = AddText(u"xxxx");
  TznTextBox* b = AddText(u"no");
  TznTextBox* c = AddText(u"axx");
  TTextFinder finder(*state);
  finder.SetSearchText(u"xx", true);
  int32_t first = -1, last = -1;
  // Asks the stream itself where the text begins, because characters can precede it. The expected
  // indexes are counted from there.
  ASSERT_TRUE(a->GetTextStream()->FindText(u"xx", 0, false, false, first, last));
  const std::string f = std::to_string(first);
  // In "xxxx" the matches overlap at offsets 0, 1 and 2, so the search goes on one character after
  // the start of the last match. "no" adds nothing to the trail, and "axx" matches at offset 1.
  EXPECT_EQ(Walk(finder, {a, b, c}),
            "0:" + f + " 0:" + std::to_string(first + 1) + " 0:" + std::to_string(first + 2) + " 2:" +
                std::to_string(first + 1) + " -");
  // Not found anywhere: false and the selection stays.
  SelectLinks({b});
  finder.SetSearchText(u"zz", true);
  EXPECT_FALSE(finder.FindNext());
  EXPECT_EQ(Selected(), b);
}

TEST_F(TextFinder, CaseAndWholeWords) {
  // Ignoring case, "cat" is found three times, once of them inside "cats". With MatchCase only
  // that one is left, and with WholeWords alone it is the one that drops out, leaving two. The
  // limit of 10 in the loops stops a finder that wraps.
  TznTextBox* a = AddText(u"Cat cats CAT");
  TTextFinder finder(*state);
  finder.SetSearchText(u"cat", true);
  int n = 0;
  while (finder.FindNext() && n < 10) ++n;
  EXPECT_EQ(n, 3);
  finder.MatchCase = true;
  SelectLinks({a});
  finder.SetSearchText(u"cat", true);
  n = 0;
  while (finder.FindNext() && n < 10) ++n;
  EXPECT_EQ(n, 1);
  finder.MatchCase = false;
  finder.WholeWords = true;
  SelectLinks({});
  finder.SetSearchText(u"cat", true);
  n = 0;
  while (finder.FindNext() && n < 10) ++n;
  EXPECT_EQ(n, 2);
}

TEST_F(TextFinder, ReplaceIsOneUndoStepAndReplaceAllEnds) {
  TznTextBox* a = AddText(u"ab ab");
  TznTextBox* b = AddText(u"ab");
  TTextFinder finder(*state);
  finder.SetSearchText(u"ab", true);
  EXPECT_FALSE(finder.ReplaceCurrent(u"x")) << "no match yet";
  ASSERT_TRUE(finder.FindNext());
  // The replacement contains the search text, so a search that went back into it would find "ab"
  // again.
  ASSERT_TRUE(finder.ReplaceCurrent(u"xaby"));
  EXPECT_EQ(TextOf(a), u"xaby ab");
  EXPECT_EQ(LastCaption(), "Replace Text");
  Undo();
  EXPECT_EQ(TextOf(a), u"ab ab");
  Redo();
  EXPECT_EQ(TextOf(a), u"xaby ab");
  // The rest, the inserted text skipped: ends although it holds "ab".
  EXPECT_EQ(finder.ReplaceAll(u"xaby"), 2);
  // The two replacements counted are the second "ab" here and the one in the other text. The first
  // word was replaced earlier and is not touched again.
  EXPECT_EQ(TextOf(a), u"xaby xaby");
  EXPECT_EQ(TextOf(b), u"xaby");
  // An empty replacement removes the match.
  SelectLinks({});
  finder.SetSearchText(u"y", true);
  ASSERT_TRUE(finder.FindNext());
  ASSERT_TRUE(finder.ReplaceCurrent(u""));
  // Just the first "y" goes, the one the finder stood on.
  EXPECT_EQ(TextOf(a), u"xab xaby");
}

TEST_F(TextFinder, FromFirstPageWalksAllPagesBeforeTheActiveOne) {
  // The fixture's first page stays the active one, although this page is added after it.
  TznPageObj* second = doc->AddPage({210, 297});
  TznTextBox* onSecond = AddText(u"find me", second);
  TznTextBox* onFirst = AddText(u"find me too");
  TTextFinder finder(*state);
  finder.SetSearchText(u"find", true);
  ASSERT_TRUE(finder.FindNext());
  EXPECT_EQ(Selected(), onFirst) << "the active page first";
  SelectLinks({});
  finder.FromFirstPage = true;
  finder.SetSearchText(u"find", true);
  ASSERT_TRUE(finder.FindNext());
  EXPECT_EQ(Selected(), onFirst) << "the first page in page order";
  // Both searches start on the same text, because the active page is also the first. Going on to
  // the second page shows that the walk covers the pages, and the false after it that it does not
  // start over.
  ASSERT_TRUE(finder.FindNext());
  EXPECT_EQ(Selected(), onSecond);
  EXPECT_FALSE(finder.FindNext());
}

// Notes the requested pages instead of opening a window.
class TFakeFindWindow final : public IFindTextDialog {
 public:
  void ShowPage(TAppState&, int32_t page) override { Pages.push_back(page); }
  std::vector<int32_t> Pages;
};

TEST_F(TextFinder, ActionsOpenTheWindowOnTheirPage) {
  TFakeFindWindow window;
  editorServices.FindText = &window;
  // The editor is dropped and made again so that it is built with the services that now hold the
  // fake window.
  editor.Reset();
  MakeEditor(editorServices);
  EXPECT_TRUE(RunPublished(kActionFindText));
  EXPECT_TRUE(RunPublished(kActionReplaceText));
  // Find asks for page 0 of the window and replace for page 1.
  EXPECT_EQ(window.Pages, (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace zn::test
