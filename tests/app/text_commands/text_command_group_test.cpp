// The text commands through the editor's published actions on a document:
// steps that undo and redo, the help for a wrong selection, the statistics.
#include "app/text_commands/text_command_group.h"

#include <gtest/gtest.h>

#include "app/placement/placement_fixture.h"
#include "app/text_commands/box_text.h"
#include "app/text_commands/serial_numbers.h"
#include "app/text_commands/text_commands.h"
#include "foundation/text/work_space.h"

namespace zn::test {
namespace {

class TextCommandGroup : public PlacementFixture {
 protected:
  // Returns a borrowed pointer. It is taken before Detach, which empties the reference and hands
  // the object over to the page.
  TZnLink* AddText(const std::u16string& s) {
    TRef<TZnLink> text = texts.Make(s);
    TZnLink* borrowed = text.get();
    page->AddChild(text.Detach(), -1, false);
    return borrowed;
  }
  TBoxTextMaker texts;
};

// The conversion and break actions are published only for an object that
// says it is text (property 169); the steps are run here directly.
TEST_F(TextCommandGroup, BreakIntoWordsReplacesTheTextAndUndoes) {
  TZnLink* text = AddText(u"ab cd");
  SelectLinks({text});
  ASSERT_TRUE(Execute(BreakText(Scene().Selection, 1)));
  // One object per word takes the place of the text. Undo must bring back the very same object,
  // which is why pointers are compared below.
  EXPECT_EQ(page->GetChildCount(), 2);
  EXPECT_EQ(LastCaption(), "Break text");
  Undo();
  ASSERT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(page->GetChildObj(0), text);
  Redo();
  EXPECT_EQ(page->GetChildCount(), 2);
}

TEST_F(TextCommandGroup, ConvertAndFitToPath) {
  TZnLink* text = AddText(u"abc");
  TZnLink* path = AddBox({0, 0, 100, 50});
  SelectLinks({text});
  ASSERT_TRUE(Execute(ConvertText(Scene().Selection, kTextArc)));
  EXPECT_EQ(LastCaption(), "Conver text");
  EXPECT_NE(page->GetChildObj(0), text);
  Undo();
  // The path is selected first although the text lies before it on the page, so the command has to
  // tell the two apart by what they are, not by their order.
  SelectLinks({path, text});
  ASSERT_TRUE(RunPublished(500152));
  EXPECT_EQ(LastCaption(), "Fit Text to Path");
  // The path keeps index 1, so the fitted text has taken the place of the old one at index 0.
  EXPECT_EQ(page->GetChildObj(1), path);
  Undo();
  EXPECT_EQ(page->GetChildObj(0), text);
  SelectLinks({path});
  // With no text selected the action still counts as run, but it shows the help message instead of
  // making a step.
  ASSERT_TRUE(RunPublished(500152));
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages.back(), kFitTextToPathHelp);
}

TEST_F(TextCommandGroup, StatisticsCountTheTextsOfThePages) {
  AddText(u"ab cd");
  AddText(u"word");
  AddBox({0, 0, 10, 10});
  const std::vector<std::string> lines = GetTextStatistics(doc);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Text boxes\t\t2");
  // Two words and one word; the box adds nothing to the counts.
  EXPECT_EQ(lines[1], "Word Count\t\t3");
  EXPECT_EQ(lines[2], "Characters\t\t8");
  EXPECT_EQ(lines[3], "(no spaces)\t\t ");
  // With position 0, rfind can match only at the start, so this is a prefix test that leaves the
  // number open.
  EXPECT_EQ(lines[8].rfind("Paragraphs\t\t", 0), 0u);
  const std::vector<std::string> docLines = GetDocStatistics(doc);
  ASSERT_EQ(docLines.size(), 15u);
  EXPECT_EQ(docLines[0], "Document Name\t\tUntitled");
  EXPECT_EQ(docLines[4], "Page Count\t\t1");
  // The document's own six lines come first and the nine text lines follow, which makes the 15.
  EXPECT_EQ(docLines[6], lines[0]);
  ASSERT_TRUE(RunPublished(500355));
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages.back().rfind("Text Statistics\t\t     \n\nText boxes\t\t2\n", 0), 0u);
}

// Stands in for the user: an empty Answer means cancel, and Metric keeps the flag of the last call
// so that the test can check the units.
class TFakeNumbering final : public IAutoNumberDialog {
 public:
  std::optional<TSerialNumbers> Execute(bool metric) override {
    Metric = metric;
    return Answer;
  }
  std::optional<TSerialNumbers> Answer;
  bool Metric = false;
};

TEST_F(TextCommandGroup, SerialNumbersThroughTheNumberingDialog) {
  TZnLink* text = AddText(u"A-0");
  SelectLinks({text});
  ASSERT_TRUE(RunPublished(500227));
  EXPECT_EQ(page->GetChildCount(), 1) << "no numbering dialog: nothing";
  TFakeNumbering numbering;
  editorServices.AutoNumbers = &numbering;
  // The dialog goes into the services first, then the old editor is released and a new one made
  // from them.
  editor.Reset();
  MakeEditor(editorServices);
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  doc->WorkSpace = &inches;
  ASSERT_TRUE(RunPublished(500227));
  // The work space is a local object, so the document must let go of it before the test ends.
  // Without one the next run asks in metric units.
  doc->WorkSpace = nullptr;
  EXPECT_FALSE(numbering.Metric) << "asked in the document's units";
  EXPECT_EQ(page->GetChildCount(), 1) << "cancelled";
  numbering.Answer = TSerialNumbers{{"A-1", "A-2", "A-3"}, 1, 0, 2};
  ASSERT_TRUE(RunPublished(500227));
  EXPECT_TRUE(numbering.Metric);
  EXPECT_EQ(LastCaption(), "Serialize Text");
  // The source text stays and each of the three labels adds an object: 1 + 3 = 4.
  ASSERT_EQ(page->GetChildCount(), 4);
  // Read after the step has run, so the last check shows that undoing leaves the bounds of the
  // source text as they were then.
  const std::string source = BoundsText(text);
  Undo();
  EXPECT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(BoundsText(text), source);
}

}  // namespace
}  // namespace zn::test
