/*
 * Edits text streams, takes the undo records those edits give and applies them back and forth. A
 * typing run gives one record when it ends; the style, character code and tab records instead come
 * from comparing a stream with a changed clone of it. ApplyUndo with false restores the state
 * before the change, with true the state after it. Where nothing differs the result is mostly a
 * null record, so the tests check the record before they read its contents or apply it.
 */
#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "text_stream_support.h"

namespace zn {
namespace {

using test::TextStreamTest;

TEST_F(TextStreamTest, TypingUndoRestoresTheVeryCharacters) {
  auto stream = MakeStream(u"abcd");
  stream->ID = 42;
  TTextChar* b = stream->GetChar(2);
  // Character 0 is the leading paragraph mark, so position 2 is just behind b. Backspace takes b
  // out at index 2, the tab then goes in at 2 and the paragraph break at 3, where the caret ends.
  stream->BeginTyping(2);
  stream->Backspace();
  stream->TypeTab();
  stream->TypeParagraphBreak();
  EXPECT_EQ(stream->GetText(0, 9), u"\ra\t\rcd");
  EXPECT_EQ(stream->Caret(), 3);
  TTextChar* tab = stream->GetChar(2);
  TTextChar* mark = stream->GetChar(3);
  const TRef<TTextStreamUndo> undo = stream->EndTyping();
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->ID, 42);
  const auto& typing = dynamic_cast<const TTextStreamUndo_Typing&>(*undo);
  // Deleted and inserted characters are kept apart, each with its index: b was at 2, the tab is at
  // 2 and the break at 3.
  ASSERT_EQ(typing.Deleted.size(), 1u);
  EXPECT_EQ(typing.Deleted[0].Index, 2);
  ASSERT_EQ(typing.Inserted.size(), 2u);
  EXPECT_EQ(typing.Inserted[1].Index, 3);
  EXPECT_FALSE(tab->GetState(ccInserted));

  // This character lies outside the typed range, yet undo has to clear its selection too.
  stream->GetChar(1)->SetState(ccSelected, true);
  stream->ApplyUndo(*undo, false);
  EXPECT_EQ(stream->GetText(0, 9), u"\rabcd");
  // The comparison is by address: undo puts back the character object that was taken out, not a
  // new one with the same code. Redo is held to the same rule for the tab and the paragraph break.
  EXPECT_EQ(stream->GetChar(2), b);
  EXPECT_FALSE(stream->GetChar(1)->GetState(ccSelected));
  stream->ApplyUndo(*undo, true);
  EXPECT_EQ(stream->GetText(0, 9), u"\ra\t\rcd");
  EXPECT_EQ(stream->GetChar(2), tab);
  EXPECT_EQ(stream->GetChar(3), mark);
}

TEST_F(TextStreamTest, TypingRunsOutsideARunOrWithoutChangesGiveNoRecord) {
  auto stream = MakeStream(u"ab");
  // Without BeginTyping there is no run to end, which gives null rather than an assertion.
  EXPECT_EQ(stream->EndTyping(), nullptr);
  stream->BeginTyping(0);
  stream->Backspace();  // nothing before the typing position
  EXPECT_EQ(stream->GetCharCount(), 3);
  // The run is still open here, and applying a record during it is an assertion, even for a tab
  // record without contents.
  EXPECT_THROW(stream->ApplyUndo(*MakeRef<TTextStreamUndo_Tabs>(), false), EAssertionFailed);
  EXPECT_EQ(stream->EndTyping(), nullptr);
  EXPECT_FALSE(stream->IsTyping());
}

TEST_F(TextStreamTest, StyleRecordsOfASelectionWithoutChange) {
  auto stream = MakeStream(u"abc");
  stream->GetChar(1)->SetState(ccSelected, true);
  stream->GetChar(2)->SetState(ccSelected, true);
  auto copy = stream->Clone();
  // With SelectedOnly true each of the two selected characters gets an entry although its style is
  // unchanged, so the masks are 0. With false the same pair of streams gives null, as does a null
  // copy.
  const TRef<TTextStreamUndo> selected = stream->MakeStyleUndo(copy.get(), true);
  ASSERT_NE(selected, nullptr);
  const auto& styles = dynamic_cast<const TTextStreamUndo_TextStyleChanges&>(*selected);
  ASSERT_EQ(styles.Changes.size(), 2u);
  EXPECT_EQ(styles.Changes[0].StyleMask, 0u);
  EXPECT_EQ(styles.Changes[1].FillMask, 0u);
  EXPECT_EQ(stream->MakeStyleUndo(copy.get(), false), nullptr);
  EXPECT_EQ(stream->MakeStyleUndo(nullptr, false), nullptr);
}

TEST_F(TextStreamTest, StyleRecordsUndoAndRedoValuesAndStreamLevels) {
  auto stream = MakeStream(u"abc");
  auto copy = stream->Clone();
  // Size and bold of character 2 share one entry; the fill of character 3 makes the second, hence
  // two changes for three values.
  copy->GetChar(2)->TextStyle()->SetFloatVar(kStyleSize, 12);
  copy->GetChar(2)->TextStyle()->SetIntVar(kStyleBold, 1);
  copy->GetChar(3)->FillStyle()->SetInt(kFillRefSlot, 0x10000004);
  copy->Tracking = 0.1f;
  copy->BoxWidth = 80;
  copy->SpaceFactor = 3;
  const TRef<TTextStreamUndo> undo = stream->MakeStyleUndo(copy.get(), false);
  ASSERT_NE(undo, nullptr);
  const auto& styles = dynamic_cast<const TTextStreamUndo_TextStyleChanges&>(*undo);
  EXPECT_EQ(styles.Changes.size(), 2u);
  ASSERT_EQ(styles.Elements.size(), 2u) << "the space factor is not recorded";
  EXPECT_EQ(styles.Elements[0].Kind, kStreamTracking);
  EXPECT_EQ(styles.Elements[1].Kind, kStreamBoxWidth);

  const auto original = test::SavedBytes(*stream);
  stream->ApplyUndo(*undo, true);
  // The saved bytes agree although the copy also has another space factor, which the record leaves
  // out. Equal bytes therefore do not prove every field equal, and tracking and box width are
  // compared on their own.
  EXPECT_EQ(test::SavedBytes(*stream), test::SavedBytes(*copy));
  EXPECT_EQ(stream->Tracking, 0.1f);
  EXPECT_EQ(stream->BoxWidth, 80.0f);
  EXPECT_NE(stream->GetChar(2)->Measured(), nullptr);
  stream->ApplyUndo(*undo, false);
  EXPECT_EQ(test::SavedBytes(*stream), original);
  EXPECT_EQ(stream->Tracking, 0.0f);
  EXPECT_EQ(stream->BoxWidth, 0.0f);
}

TEST_F(TextStreamTest, ACodeChangeIsRecordedAloneAndMeasuredAgain) {
  auto stream = MakeStream(u"abc");
  auto copy = stream->Clone();
  copy->GetChar(1)->Code = u'x';
  copy->GetChar(2)->TextStyle()->SetFloatVar(kStyleSize, 12);
  // The copy differs in a code and in a size, but the code change takes precedence and the record
  // holds codes alone. Redo thus turns a into x and leaves character 2 at its size of 50.
  const TRef<TTextStreamUndo> undo = stream->MakeStyleUndo(copy.get(), false);
  const auto* codes = dynamic_cast<const TTextStreamUndo_CharNo*>(undo.get());
  ASSERT_NE(codes, nullptr);
  ASSERT_EQ(codes->Codes.size(), 1u);
  EXPECT_EQ(codes->Codes[0].CodeBefore, u'a');
  EXPECT_EQ(codes->Codes[0].CodeAfter, u'x');
  stream->ApplyUndo(*undo, true);
  EXPECT_EQ(stream->GetText(1, 3), u"xbc");
  EXPECT_EQ(stream->GetChar(1)->GlyphBox()->GlyphIndex, u'x');
  EXPECT_EQ(stream->GetChar(2)->TextStyle()->GetFloatVar(kStyleSize), 50.0f);
  stream->ApplyUndo(*undo, false);
  EXPECT_EQ(stream->GetText(1, 3), u"abc");
  // Only selected characters count with SelectedOnly.
  EXPECT_EQ(stream->MakeCharNoUndo(copy.get(), true), nullptr);
}

TEST_F(TextStreamTest, RecordsNeedStreamsOfEqualLength) {
  auto stream = MakeStream(u"abc");
  auto longer = MakeStream(u"abcd");
  // Three characters against four: the lengths must match before anything is compared, and a
  // mismatch is an assertion rather than a null record.
  EXPECT_THROW(stream->MakeStyleUndo(longer.get(), false), EAssertionFailed);
  EXPECT_THROW(stream->MakeCharNoUndo(longer.get(), false), EAssertionFailed);
}

TEST_F(TextStreamTest, TabRedoAfterUndoIsExact) {
  auto stream = MakeStream(u"a");
  stream->AddTabStop(10);
  auto copy = stream->Clone();
  copy->AddTabStop(20);
  copy->TabStops[0].Alignment = kTabDecimal;
  copy->TabStops[0].DecimalChar = u',';
  EXPECT_EQ(stream->MakeTabsUndo(stream->Clone().get()), nullptr);
  const TRef<TTextStreamUndo> undo = stream->MakeTabsUndo(copy.get());
  ASSERT_NE(undo, nullptr);
  // Redo, undo and redo again: the last result can equal the copy byte for byte only if the undo
  // in between left the record's own tab stops intact.
  stream->ApplyUndo(*undo, true);
  stream->ApplyUndo(*undo, false);
  ASSERT_EQ(stream->TabStops.size(), 1u);
  EXPECT_EQ(stream->TabStops[0].Alignment, kTabLeft);
  stream->ApplyUndo(*undo, true);
  EXPECT_EQ(test::SavedBytes(*stream), test::SavedBytes(*copy));
}

TEST_F(TextStreamTest, StreamElementsOfUnknownKindsAreIgnored) {
  auto stream = MakeStream();
  // An element is a kind, the value before and the value after, so line spacing goes from 1 to 2
  // and back. Kinds 1 and 6 are passed over without an assertion, and the space factor keeps its
  // 1.
  const TTextStreamElements elements = {{kStreamLineSpacing, 1, 2}, {kStreamBoxHeight, 0, 30}, {1, 1, 9}, {6, 0, 9}};
  stream->ApplyStreamElements(elements, true);
  EXPECT_EQ(stream->LineSpacing, 2.0f);
  EXPECT_EQ(stream->BoxHeight, 30.0f);
  EXPECT_EQ(stream->SpaceFactor, 1.0f);
  stream->ApplyStreamElements(elements, false);
  EXPECT_EQ(stream->LineSpacing, 1.0f);
  EXPECT_EQ(stream->BoxHeight, 0.0f);
}

}  // namespace
}  // namespace zn
