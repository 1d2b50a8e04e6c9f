// The text commands on box-glyph text: which step each gives for which
// selection, and the statistics lines.
#include "app/text_commands/text_commands.h"

#include <gtest/gtest.h>

#include "app/text_commands/serial_numbers.h"

#include "app/placement/box_objects.h"
#include "app/placement/placement_scene.h"
#include "document/undo/link_change_undo.h"
#include "text/object/text_object_support.h"

namespace zn::test {
namespace {

// Gives each test an artistic text and a 100 by 50 rectangle as siblings. Tests pass selections as
// lists and look at the undo step that comes back, so a null step is how a command says that it
// does not apply.
class TextCommands : public TextObjectTest {
 protected:
  // Text and a rectangle path below one parent, as on a page.
  void SetUp() override {
    // Copies of a text resolve their fonts through the global list.
    TextState()->SetGlobalFontList(fonts.get());
    parent = MakeBoxObject({0, 0, 1, 1});
    text = MakeText(u"ab cd");
    path = MakeBoxObject({0, 0, 100, 50});
    // A temporary TRef is detached into AddChild, so the parent gets a reference of its own and
    // the fixture's members keep theirs.
    parent->AddChild(TRef<TZnLink>(text.get()).Detach(), -1, false);
    parent->AddChild(TRef<TZnLink>(path.get()).Detach(), -1, false);
  }
  // Takes the objects out of the tree and resets the global font list, so that no later test finds
  // this fixture's fonts there.
  void TearDown() override {
    parent->ClearChildren();
    TextState()->SetGlobalFontList(nullptr);
  }
  // Keeps the order and any repeats of the arguments, because some tests depend on the order and
  // one passes the same text twice.
  static TInterfaceList ListOf(std::initializer_list<TZnLink*> links) {
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    return list;
  }

  // Declared before the text, so it is destroyed after it: members go in reverse order.
  TRef<TBoxFontList> fonts = MakeRef<TBoxFontList>(&Font());
  TRef<TZnLink> parent;
  TRef<TznTextBox> text;
  TRef<TZnLink> path;
};

TEST_F(TextCommands, FitToPathTakesTextAndPathInEitherOrder) {
  for (const TInterfaceList& selection : {ListOf({text.get(), path.get()}), ListOf({path.get(), text.get()})}) {
    // Starts at the opposite of the expected result, so the check below fails unless the command
    // writes the flag itself.
    bool wrong = true;
    const TRef<TZnUndo> step = FitTextToPath(selection, wrong);
    EXPECT_FALSE(wrong);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetCaption(), "Fit Text to Path");
    EXPECT_EQ(step->UndoID, kObjectModeUndoID);
    const auto* change = dynamic_cast<const TznUndo_LinkChange*>(step.get());
    ASSERT_NE(change, nullptr);
  }
  EXPECT_NE(path->GetLinkNumber(), 0) << "the path is numbered for the text to find it";
}

TEST_F(TextCommands, FitToPathExplainsAWrongSelection) {
  TRef<TZnLink> other = MakeBoxObject({0, 0, 5, 5});
  // The three wrong selections are a text alone, two paths with no text, and a valid pair with one
  // object too many.
  for (const TInterfaceList& selection :
       {ListOf({text.get()}), ListOf({path.get(), other.get()}), ListOf({text.get(), path.get(), other.get()})}) {
    bool wrong = false;
    EXPECT_EQ(FitTextToPath(selection, wrong), nullptr);
    EXPECT_TRUE(wrong);
  }
}

TEST_F(TextCommands, ConvertOnlyToAnotherKind) {
  EXPECT_EQ(ConvertText(ListOf({text.get()}), kTextArtistic), nullptr) << "already artistic";
  const TRef<TZnUndo> step = ConvertText(ListOf({text.get()}), kTextArc);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Conver text");
  EXPECT_EQ(ConvertText(ListOf({path.get()}), kTextArc), nullptr);
  // The same text listed twice counts as two selected objects and is refused.
  EXPECT_EQ(ConvertText(ListOf({text.get(), text.get()}), kTextArc), nullptr);
}

TEST_F(TextCommands, BreakIntoWordsRunsInObjectMode) {
  const TRef<TZnUndo> step = BreakText(ListOf({text.get()}), 1);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Break text");
  EXPECT_EQ(step->UndoID, kObjectModeUndoID);
  // A path has no text to break, so no step comes back.
  EXPECT_EQ(BreakText(ListOf({path.get()}), 1), nullptr);
}

TEST_F(TextCommands, SerialCopiesTakeOneLineEachInColumns) {
  TSerialNumbers numbers;
  for (int i = 1; i <= 10; ++i) numbers.Lines.push_back(std::to_string(i));
  // Inserts the empty line after "3", so the input is 1, 2, 3, "", 4 and on to 10: eleven lines
  // for ten copies.
  numbers.Lines.insert(numbers.Lines.begin() + 3, "");
  numbers.Columns = 2;
  numbers.GapX = 5;
  numbers.GapY = 1;
  const TRef<TZnUndo> step = SerializeText(*text, numbers);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Serialize Text");
  EXPECT_EQ(step->UndoID, kObjectModeUndoID);
  const auto* change = dynamic_cast<const TznUndo_LinkChange*>(step.get());
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->Changes().Count(), 10) << "the empty line makes no copy";
  const TRect2D source = text->GetBounds(nullptr);
  const float h = RectHeight(source);
  // Collects the positions in the order of the changes, which is also the order of the lines. The
  // checks below can then address a copy by its number.
  std::vector<float> lefts, tops;
  for (const TznLinkChange* c : change->Changes()) {
    auto* copy = dynamic_cast<TznTextBox*>(c->Link.get());
    ASSERT_NE(copy, nullptr);
    lefts.push_back(copy->GetBounds(nullptr).Left);
    tops.push_back(copy->GetBounds(nullptr).Top);
  }
  // Six copies in the first column, four in the second, which starts the
  // widest copy so far (one digit, 25 wide) plus the gap further right.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(lefts[k], source.Left, 1e-3) << k;
  // The 30 is the copy width of 25 plus the GapX of 5.
  for (int k = 6; k < 10; ++k) EXPECT_NEAR(lefts[k], source.Left + 30, 1e-3) << k;
  // Each row is one text height plus the GapY of 1. The first copy sits one row below the source
  // and so leaves the source's own place free.
  EXPECT_NEAR(tops[0], source.Top + h + 1, 1e-3);
  // The sixth copy is exactly six rows down, so the skipped empty line leaves no hole in the
  // column.
  EXPECT_NEAR(tops[5], source.Top + 6 * (h + 1), 1e-3);
  // The second column starts at the height of the first copy, not at that of the source.
  EXPECT_NEAR(tops[6], source.Top + h + 1, 1e-3);
  const auto* last = dynamic_cast<TznTextBox*>(change->Changes()[9]->Link.get());
  const TZNTextStream* stream = last->GetTextStream();
  // Searches for the digits instead of comparing the whole string, because a stream can hold
  // control characters besides the visible text.
  EXPECT_NE(stream->GetText(0, stream->GetCharCount() - 1).find(u"10"), std::u16string::npos);
}

TEST_F(TextCommands, SerialNumbersNeedOneTextOrGroupHoldingText) {
  EXPECT_EQ(SerialNumberSource(ListOf({text.get()})), text.get());
  EXPECT_EQ(SerialNumberSource(ListOf({path.get()})), nullptr) << "a curve holds no text";
  EXPECT_EQ(SerialNumberSource(ListOf({text.get(), path.get()})), nullptr);
  // With nothing but empty lines there would be no copies, and the result is no step at all
  // instead of an empty one.
  EXPECT_EQ(SerializeText(*text, TSerialNumbers{{"", ""}, 1, 0, 0}), nullptr);
}

TEST(TextStatistics, NothingWithoutADocument) {
  EXPECT_TRUE(GetTextStatistics(nullptr).empty());
  EXPECT_TRUE(GetDocStatistics(nullptr).empty());
}

TEST(TextStatistics, DocumentTimeCountsDaysFromTheEndOf1899) {
  // The whole part of the number counts days and the fraction is the time of day, so 1.5 is noon
  // and the text must hold a 12.
  const std::string noon = FormatDocumentTime(1.5);
  EXPECT_NE(noon.find("12"), std::string::npos) << noon;
  EXPECT_NE(FormatDocumentTime(45000.25), noon);
}

}  // namespace
}  // namespace zn::test
