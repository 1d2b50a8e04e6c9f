/*
 * Checks editing inside a typing run, which starts with BeginTyping at a caret and ends with
 * EndTyping, whose result lists the characters inserted and deleted for undo. TypeText hands over
 * the whole current burst each time, so a second call replaces the first until CommitComposition
 * fixes it. Characters that were typed and removed again within the same run leave no trace in the
 * undo.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/assertion.h"
#include "text_stream_support.h"

namespace zn {
namespace {

using test::TextStreamTest;

TEST_F(TextStreamTest, TypingRunEdits) {
  // The caret is the index of the character it stands behind. At 2 in "abcd", backspace removes b
  // and moves to 1, while deleting forward removes c and stays.
  struct Case {
    const char* name;
    int32_t caret;
    std::function<void(TZNTextStream&)> edit;
    const char16_t* text;
    int32_t endCaret;
    size_t inserted, deleted;
  } cases[] = {
      {"backspace at the start", 0, [](TZNTextStream& s) { s.Backspace(); }, u"\rabcd", 0, 0, 0},
      {"backspace", 2, [](TZNTextStream& s) { s.Backspace(); }, u"\racd", 1, 0, 1},
      {"delete forward", 2, [](TZNTextStream& s) { s.DeleteForward(); }, u"\rabd", 2, 0, 1},
      {"delete forward at the end", 4, [](TZNTextStream& s) { s.DeleteForward(); }, u"\rabcd", 4, 0, 0},
      {"retyped burst", 2,
       [](TZNTextStream& s) {
         // The second call does not add to the first: "ab" becomes "ac", so two characters are
         // inserted, not four.
         s.TypeText(u"ab", 0);
         s.TypeText(u"ac", 0);
       },
       u"\rabaccd", 4, 2, 0},
      {"burst taken back", 1,
       [](TZNTextStream& s) {
         s.TypeText(u"xy", 0);
         s.TypeText(u"", 0);
       },
       u"\rabcd", 1, 0, 0},
      {"typed over a deletion", 3,
       [](TZNTextStream& s) {
         s.Backspace();
         s.TypeText(u"x", 0);
         // Without the commit, y would replace x instead of following it.
         s.CommitComposition();
         s.TypeText(u"y", 0);
       },
       u"\rabxyd", 4, 2, 1},
      {"all selected", 4,
       [](TZNTextStream& s) {
         // The range covers the first mark, but the mark cannot be deleted: only four characters
         // go and the caret returns to 0.
         s.SelectRange(0, 4);
         s.DeleteSelected();
       },
       u"\r", 0, 0, 4},
      {"part selected", 4,
       [](TZNTextStream& s) {
         s.SelectRange(2, 3);
         s.DeleteSelected();
       },
       u"\rad", 2, 0, 2},
      {"selection after the typing position", 1,
       [](TZNTextStream& s) {
         // Text removed behind the caret leaves the caret where it was; in the case before, it
         // moved back to the start of the gap.
         s.SelectRange(3, 4);
         s.DeleteSelected();
       },
       u"\rab", 1, 0, 2},
  };
  for (const Case& c : cases) {
    auto stream = MakeStream(u"abcd");
    stream->BeginTyping(c.caret);
    c.edit(*stream);
    EXPECT_EQ(stream->GetText(0, 99), c.text) << c.name;
    EXPECT_EQ(stream->Caret(), c.endCaret) << c.name;
    const TRef<TTextStreamUndo> undo = stream->EndTyping();
    // A run without changes may give no typing record, so a failed cast counts as nothing inserted
    // and nothing deleted.
    const auto* typing = dynamic_cast<const TTextStreamUndo_Typing*>(undo.get());
    EXPECT_EQ(typing ? typing->Inserted.size() : 0u, c.inserted) << c.name;
    EXPECT_EQ(typing ? typing->Deleted.size() : 0u, c.deleted) << c.name;
  }
}

TEST_F(TextStreamTest, RetypingABurstKeepsTheSharedPrefix) {
  auto stream = MakeStream(u"xy");
  stream->BeginTyping(1);
  stream->TypeText(u"ab", 0);
  TTextChar* a = stream->GetChar(2);
  // Held by reference, because retyping takes b out of the stream and its state is read
  // afterwards.
  const TRef<TTextChar> b(stream->GetChar(3));
  EXPECT_TRUE(b->GetState(ccComposing));
  EXPECT_EQ(stream->Composition(), u"ab");
  stream->TypeText(u"ac", 0);
  EXPECT_EQ(stream->GetChar(2), a);
  EXPECT_NE(stream->GetChar(3), b.get());
  EXPECT_TRUE(b->GetState(ccDeleted));
  EXPECT_EQ(stream->GetText(0, 9), u"\rxacy");
  const TRef<TTextStreamUndo> undo = stream->EndTyping();
  const auto& typing = dynamic_cast<const TTextStreamUndo_Typing&>(*undo);
  ASSERT_EQ(typing.Inserted.size(), 2u);
  // The indices are those in the final text, "\rxacy". The b that was typed and replaced is
  // missing from both lists.
  EXPECT_EQ(typing.Inserted[0].Index, 2);
  EXPECT_EQ(typing.Inserted[1].Index, 3);
  EXPECT_TRUE(typing.Deleted.empty());
  EXPECT_FALSE(stream->GetChar(2)->GetState(ccInserted));
}

TEST_F(TextStreamTest, TypedCharactersTakeTheStyleBeforeThemWithoutSpacingOrShift) {
  auto stream = MakeStream(u"ab");
  TTextStyle& before = *stream->GetChar(2)->TextStyle();
  before.SetIntVar(kStyleBold, 1);
  before.SetFloatVar(kStyleSpacing, 0.3f);
  before.SetFloatVar(kStyleBaselineShift, 0.2f);
  stream->BeginTyping(2);
  stream->TypeText(u"c", 7);
  // Retypes the burst with one more character; c is kept, and d takes its style.
  stream->TypeText(u"cd", 0);
  for (int32_t i : {3, 4}) {
    const TTextChar& c = *stream->GetChar(i);
    EXPECT_EQ(c.TextStyle()->GetIntVar(kStyleBold), 1);
    EXPECT_EQ(c.TextStyle()->GetFloatVar(kStyleSpacing), 0);
    EXPECT_EQ(c.TextStyle()->GetFloatVar(kStyleBaselineShift), 0);
    EXPECT_NE(c.Measured(), nullptr);
    EXPECT_TRUE(c.IsLetter());
  }
  // The burst's first character set the font; the next one follows it.
  EXPECT_EQ(stream->GetChar(3)->TextStyle()->GetIntVar(kStyleFontEntry), 7);
  EXPECT_EQ(stream->GetChar(4)->TextStyle()->GetIntVar(kStyleFontEntry), 7);
  EXPECT_EQ(stream->Caret(), 4);
  stream->EndTyping();
}

TEST_F(TextStreamTest, TypingOutsideARunIsAnInternalError) {
  auto stream = MakeStream(u"ab");
  // Without BeginTyping both calls must stop before they change the text.
  EXPECT_THROW(stream->TypeText(u"x", 0), EAssertionFailed);
  EXPECT_THROW(stream->DeleteSelected(), EAssertionFailed);
  EXPECT_EQ(stream->GetText(0, 9), u"\rab");
}

}  // namespace
}  // namespace zn
