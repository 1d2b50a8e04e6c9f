/*
 * Checks the selection, which is kept as a state bit on the characters together with a count and a
 * last index, and the caret that stands in when nothing is selected. Setting ccSelected through
 * SetStateRange has to keep the count in step just as SelectRange does. The style tests select a
 * range, change its style and then read or extend the selection by comparing style values.
 */
#include <gtest/gtest.h>

#include "text_layout_support.h"
#include "text_stream_support.h"

namespace zn {
namespace {

using test::PlaceLines;
using test::TextStreamTest;

TEST_F(TextStreamTest, SelectingRangesAddsToTheSelection) {
  auto stream = MakeStream(u"abcd");
  // The bounds may come in either order; 3 to 1 selects the same three characters as 1 to 3.
  stream->SelectRange(3, 1);
  EXPECT_EQ(stream->SelectionCount(), 3);
  EXPECT_EQ(stream->LastSelectedIndex(), 3);
  stream->SelectRange(2, 99);  // overlaps and runs past the end
  // Characters 2 and 3 were already selected and are not counted twice, so only 4 is new: 3 + 1 =
  // 4.
  EXPECT_EQ(stream->SelectionCount(), 4);
  EXPECT_EQ(stream->LastSelectedIndex(), 4);
  EXPECT_FALSE(stream->GetChar(0)->GetState(ccSelected));
  stream->ClearSelection();
  EXPECT_EQ(stream->SelectionCount(), 0);
  EXPECT_EQ(stream->LastSelectedIndex(), 0);

  stream->SetStateRange(4, 2, 1u << ccSelected | 1u << ccMisspelled, true);
  EXPECT_EQ(stream->SelectionCount(), 3);
  EXPECT_TRUE(stream->GetChar(2)->GetState(ccMisspelled));
  stream->SetStateRange(0, 3, 1u << ccSelected, false);
  // Of the selected 2 to 4 only 4 lies outside the cleared range. ccMisspelled was not in the mask
  // and stays.
  EXPECT_EQ(stream->SelectionCount(), 1);
  EXPECT_TRUE(stream->GetChar(2)->GetState(ccMisspelled));
}

TEST_F(TextStreamTest, SelectionSummaryKeepsTheDifferingValues) {
  auto stream = MakeStream(u"abcd");
  stream->SelectRange(3, 4);
  stream->SetStyleVar(kStyleBold, 1, true);
  stream->ClearSelection();
  // The range joins a plain character at 2 with a bold one at 3, so the two summaries differ in
  // bold and agree in size.
  stream->SelectRange(2, 3);
  const TSelectionValues& v = stream->SelectionValues();
  EXPECT_EQ(v.Style[kStyleBold], 0);
  EXPECT_EQ(v.OtherStyle[kStyleBold], 1);
  EXPECT_EQ(v.Style[kStyleSize], v.OtherStyle[kStyleSize]);
}

TEST_F(TextStreamTest, SelectSameStyleComparesOnlyTheMaskedValues) {
  auto stream = MakeStream(u"abcd");
  stream->SelectRange(2, 3);
  stream->SetStyleVar(kStyleBold, 1, true);
  stream->SetStyleVar(kStyleItalic, 1, true);
  stream->ClearSelection();
  stream->GetChar(3)->TextStyle()->SetIntVar(kStyleItalic, 0);
  PlaceLines(*stream, {0});
  // Bit n of the mask stands for style value n. Character 3 is bold but not italic, so it matches
  // 2 only while italic is left out of the mask; a mask of 0 compares nothing and selects
  // everything.
  struct Case {
    int32_t select;
    uint32_t mask;
    int32_t expected[5];
  } cases[] = {
      {2, 1u << kStyleBold, {0, 0, 1, 1, 0}},
      {2, 1u << kStyleBold | 1u << kStyleItalic, {0, 0, 1, 0, 0}},
      {1, 1u << kStyleBold, {1, 1, 0, 0, 1}},
      {1, 0, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    stream->ClearSelection();
    stream->SelectRange(c.select, c.select);
    stream->SelectSameStyle(c.mask);
    int32_t count = 0;
    for (int32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(stream->GetChar(i)->GetState(ccSelected), c.expected[i] == 1) << c.select << " " << i;
      count += c.expected[i];
    }
    EXPECT_EQ(stream->SelectionCount(), count);
  }
}

TEST_F(TextStreamTest, CaretIsKeptWithinThePlacedText) {
  auto stream = MakeStream(u"abcd");
  PlaceLines(*stream, {0}, 2);
  stream->SetCaret(9);
  stream->SetAnchor(1);
  // Reading already limits the caret to the last placed index, 2; NormalizeCaret then stores that
  // limit and drops the anchor.
  EXPECT_EQ(stream->GetCaretIndex(), 2);
  stream->NormalizeCaret();
  EXPECT_EQ(stream->Caret(), 2);
  EXPECT_EQ(stream->Anchor(), -1);
  stream->SetCaret(-3);
  EXPECT_EQ(stream->GetCaretIndex(), 0);
}

TEST_F(TextStreamTest, SelectionStyleIsTheCaretCharactersWithoutASelection) {
  auto stream = MakeStream(u"abcd");
  PlaceLines(*stream, {0});
  stream->GetChar(2)->TextStyle()->SetIntVar(kStyleBold, 1);
  stream->SetCaret(2);
  EXPECT_EQ(stream->GetSelectionStyle()[kStyleBold], 1);
  stream->SetCaret(3);
  EXPECT_EQ(stream->GetSelectionStyle()[kStyleBold], 0);
  stream->SelectRange(2, 2);
  // The selected character 2 takes precedence over the caret, which still stands at 3 where the
  // text is not bold.
  EXPECT_EQ(stream->GetSelectionStyle()[kStyleBold], 1);
}

}  // namespace
}  // namespace zn
