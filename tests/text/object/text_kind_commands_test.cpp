/*
 * Checks the two builders of undo records that swap a text for one of another kind or for one
 * fitted to a path. Each test adds children to a shared page, hands raw pointers to a builder and
 * reads the change list that comes back, where entry 1 holds the new text. A refusal is a null
 * record, for fitting also with a message.
 */
#include "text/object/text_kind_commands.h"

#include <gtest/gtest.h>

#include "text_object_fakes.h"
#include "text_object_support.h"

namespace zn {
namespace {

class TextKindCommands : public test::TextObjectTest {
 protected:
  // A text of Kind, or a line, as a new child of the page.
  TznTextBox* AddText(int32_t kind = tkArtistic) {
    // Detach gives up the reference without releasing it, so the text outlives the TRef and stays
    // with the page.
    TznTextBox* text = MakeText(u"ab", kind).Detach();
    page->AddChild(text, -1, false);
    return text;
  }
  TZnLink* AddLine() {
    auto* line = new test::TPathLink({{0, 0}, {200, 0}}, false);
    page->AddChild(line, -1, false);
    return line;
  }
  // Null comes back when entry 1 holds no text box, so callers assert on the result before they
  // use it.
  static TznTextBox* Inserted(const TznUndo_LinkChange& undo) {
    EXPECT_EQ(undo.Changes().Count(), 2);
    return dynamic_cast<TznTextBox*>(undo.Changes()[1]->Link.get());
  }
  void TearDown() override { page->ClearChildren(); }

  TRef<TZnLink> page = MakeRef<TZnLink>();
};

TEST_F(TextKindCommands, ConvertMapsTheWantedKind) {
  struct Case {
    int32_t from, wanted, objKind;  // 0: no conversion
  } cases[] = {
      {tkArtistic, tkArtistic, 0}, {tkArtistic, tkArc, 610},     {tkArtistic, tkVertical, 620},
      {tkArtistic, tkFrame, 640},  {tkArtistic, tkPath, 600},    {tkFrame, tkArtistic, 600},
      {tkArc, 9, 600},             {tkFrame, tkFrame, 0},
  };
  // The page is not cleared between passes, so each new text goes in behind the earlier ones and
  // the index comparison is not limited to position 0.
  for (const Case& c : cases) {
    TznTextBox* text = AddText(c.from);
    const TRef<TznUndo_LinkChange> undo = MakeConvertTextUndo(*text, c.wanted);
    if (c.objKind == 0) {
      EXPECT_EQ(undo, nullptr) << c.from << " to " << c.wanted;
      continue;
    }
    ASSERT_NE(undo, nullptr) << c.from << " to " << c.wanted;
    EXPECT_EQ(undo->GetCaption(), "Convert Text");
    EXPECT_EQ(undo->Changes()[0]->Link.get(), text);
    const TznTextBox* result = Inserted(*undo);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetObjKind(), c.objKind) << c.from << " to " << c.wanted;
    EXPECT_EQ(undo->Changes()[1]->NewIndex, undo->Changes()[0]->OldIndex) << "in the old one's place";
  }
  EXPECT_EQ(ConvertTextKind(*MakeRef<TznTextBox>(), tkArc), nullptr) << "no stream";
}

TEST_F(TextKindCommands, FitTextToPathNeedsOneTextAndOnePath) {
  TznTextBox* text = AddText();
  TZnLink* line = AddLine();
  page->AddChild(new TZnLink(), -1, false);
  TZnLink* plain = page->GetChildObj(page->GetChildCount() - 1);
  // In order: nothing, a text alone, a text with an object that offers no curves, two paths
  // without a text, one object too many, and a null entry.
  const std::vector<std::vector<TZnLink*>> refused = {
      {}, {text}, {text, plain}, {line, line}, {text, line, plain}, {text, nullptr}};
  for (const auto& selection : refused) {
    std::string message;
    EXPECT_EQ(MakeFitTextToPathUndo(selection, message), nullptr) << selection.size();
    EXPECT_EQ(message, kFitTextToPathMessage);
  }

  for (const auto& selection : {std::vector<TZnLink*>{text, line}, std::vector<TZnLink*>{line, text}}) {
    // Both selection orders must work. Resetting the number keeps the second pass from succeeding
    // on the one assigned in the first.
    line->SetLinkNumber(0);
    // Starts filled, so that success is seen to clear the message.
    std::string message = "old";
    const TRef<TznUndo_LinkChange> undo = MakeFitTextToPathUndo(selection, message);
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(undo->GetCaption(), "Fit Text to Path");
    EXPECT_NE(line->GetLinkNumber(), 0) << "the path gets a link number";
    TznTextBox* fitted = Inserted(*undo);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->GetObjKind(), 630);
    EXPECT_EQ(fitted->GetPathSource(), line);
    EXPECT_EQ(fitted->GetSrcLinkNumber(), line->GetLinkNumber());
    EXPECT_NE(fitted->GetPathSourceCurve(), nullptr);
  }
}

}  // namespace
}  // namespace zn
