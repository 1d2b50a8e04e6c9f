/*
 * Checks moving through laid-out text by line, paragraph, word, caret and point, and searching in
 * it. PlaceLines has to run first, because these queries read the cells it fills in. Caret index i
 * stands after character i, while index 0 is the paragraph mark that opens the text. Indexes
 * outside the text are pulled to its nearest end, and -1 means that there is no such line or
 * character.
 */
#include <gtest/gtest.h>

#include "text_layout_support.h"
#include "text_stream_support.h"

namespace zn {
namespace {

using test::PlaceLines;
using test::TextStreamTest;

// "\rab cd\ref": the first paragraph wrapped at its blank into two lines.
//  index  0   1 2 3   4 5 6   7 8
//  line   0 (0..2)  1 (3..5)  2 (6..8)
class NavigationTest : public TextStreamTest {
 protected:
  // On the helper's grid the three lines cover y from 0 to 45, 45 to 90 and 90 to 135, and every
  // line starts again at x = 0.
  NavigationTest() : stream(MakeStream(u"ab cd\ref")) { PlaceLines(*stream, {0, 3, 6}); }
  TRef<TZNTextStream> stream;
};

TEST_F(NavigationTest, LinesAndParagraphs) {
  // PrevLineStart goes to the line before only from a line's first character: 3 gives 0, but 5
  // gives 3, the start of its own line.
  struct Case {
    int32_t index, lineStart, lineEnd, next, prev, paraStart, paraEnd;
  } cases[] = {
      {0, 0, 2, 3, -1, 0, 5},   {2, 0, 2, 3, 0, 0, 5},     {3, 3, 5, 6, 0, 0, 5},
      {5, 3, 5, 6, 3, 0, 5},    {6, 6, 8, -1, 3, 6, 8},    {8, 6, 8, -1, 6, 6, 8},
      {-4, 0, 2, 3, -1, 0, 5},  {99, 6, 8, -1, 6, 6, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stream->LineStart(c.index), c.lineStart) << c.index;
    EXPECT_EQ(stream->LineEnd(c.index), c.lineEnd) << c.index;
    EXPECT_EQ(stream->NextLineStart(c.index), c.next) << c.index;
    EXPECT_EQ(stream->PrevLineStart(c.index), c.prev) << c.index;
    EXPECT_EQ(stream->ParagraphStart(c.index), c.paraStart) << c.index;
    EXPECT_EQ(stream->ParagraphEnd(c.index), c.paraEnd) << c.index;
  }
}

TEST_F(TextStreamTest, WordsStopAtWhiteSpaceAndSpecialCharacters) {
  //  index 0   1 2 3 4 5 6 7 8 9      10
  //        \r  a b _ _ c d _ e bullet f
  auto stream = MakeStream(u"ab  cd ef");
  // The bullet goes in between 'e' and 'f', so it splits a word and moves 'f' to index 10.
  stream->InsertSpecialChar(0xB7, 9, false, 0);
  PlaceLines(*stream, {0});
  // Start is the caret position before the word, so "cd" at 5 and 6 starts at 4. From a blank or
  // the bullet the search runs back over it to the word before: 4 gives 0 and 9 gives 7. A blank
  // or bullet is its own end.
  struct Case {
    int32_t index, start, end;
  } cases[] = {
      {0, 0, 0},  {1, 0, 2},  {2, 0, 2},  {3, 0, 3},   {4, 0, 4},   {5, 4, 6},   {6, 4, 6},
      {7, 4, 7},  {8, 7, 8},  {9, 7, 9},  {10, 9, 10}, {-3, 0, 0},  {42, 9, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stream->WordStart(c.index), c.start) << c.index;
    EXPECT_EQ(stream->WordEnd(c.index), c.end) << c.index;
  }
}

TEST_F(NavigationTest, CaretKeepsItsXBetweenLines) {
  struct Case {
    int32_t caret;
    bool downMoves;
    int32_t down;
    bool upMoves;
    int32_t up;
  } cases[] = {
      {0, true, 3, false, 0},  // up at the start: nothing to do
      {1, true, 4, true, 0},   // up from the first line: to the start
      {2, true, 5, true, 0},
      {4, true, 7, true, 1},
      {5, true, 8, true, 2},
      {7, false, 7, true, 4},  // down from the last line: no line below
      {8, false, 8, true, 5},
  };
  for (const Case& c : cases) {
    // Both calls change the caret in place, so each gets its own copy; when a call returns false
    // the copy must be unchanged.
    int32_t down = c.caret, up = c.caret;
    EXPECT_EQ(stream->CaretDown(down), c.downMoves) << c.caret;
    EXPECT_EQ(down, c.down) << c.caret;
    EXPECT_EQ(stream->CaretUp(up), c.upMoves) << c.caret;
    EXPECT_EQ(up, c.up) << c.caret;
  }
  // Returns true although the caret only moves to 0, because -5 is not yet the start of the text.
  int32_t outside = -5;
  EXPECT_TRUE(stream->CaretUp(outside));
  EXPECT_EQ(outside, 0);
}

TEST_F(NavigationTest, PointsFindLinesCaretsAndCharacters) {
  // A caret goes before or after a character depending on the middle of its cell, while a hit
  // takes the whole cell. At x = 22 the point is in the cell of 'd' from 20 to 30 but left of 25,
  // so the hit is 5 and the caret 4.
  struct Case {
    TPoint2D p;
    int32_t line, caret, hit, nearest;
  } cases[] = {
      {{17, 20}, 0, 1, 1, 1},     // inside "a"'s cell, right of its middle
      {{22, 70}, 3, 4, 5, 5},     // on the second line: after 'c'
      {{2, 100}, 6, 6, 6, 6},     // third line, left of every middle
      {{500, 500}, 6, 8, -1, 8},  // below and right of everything
      {{-50, -50}, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stream->LineAtY(c.p.Y), c.line) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(stream->CaretAtPoint(c.p), c.caret) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(stream->CharAtPoint(c.p), c.hit) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(stream->NearestCharAt(c.p), c.nearest) << c.p.X << "," << c.p.Y;
  }
  EXPECT_EQ(stream->CaretInLine(3, 5, 1000), 5);
  EXPECT_EQ(stream->CaretInLine(3, 5, -1000), 3);
  EXPECT_EQ(stream->CaretInLine(9, 12, 5), 9);  // nothing placed there
}

TEST_F(TextStreamTest, HitTestsSkipWhatTheLayoutLeftOut) {
  auto stream = MakeStream(u"abc");
  PlaceLines(*stream, {0}, 1);
  // x = 25 lies in the cell of index 2, which was left out as overflow, so nothing is hit. The
  // nearest character falls back to 1, the last one placed.
  EXPECT_EQ(stream->CharAtPoint({25, 20}), -1);
  EXPECT_EQ(stream->NearestCharAt({35, 20}), 1);
  auto unplaced = MakeStream(u"abc");
  EXPECT_EQ(unplaced->NearestCharAt({0, 0}), -1);
  EXPECT_EQ(unplaced->CharAtPoint({0, 0}), -1);
}

TEST_F(TextStreamTest, FindTextByCaseAndWholeWords) {
  //  index 0   1.....
  auto stream = MakeStream(u"Words (word) swords word");
  PlaceLines(*stream, {0});
  struct Case {
    const char16_t* text;
    int32_t from;
    bool wholeWord, matchCase, found;
    int32_t first;
  } cases[] = {
      {u"word", 0, false, false, true, 1},
      {u"word", 0, false, true, true, 8},
      {u"word", 0, true, false, true, 8},   // "Words" is a longer word
      {u"word", 9, true, false, true, 21},  // "swords" is passed over
      {u"WORD", 14, false, false, true, 15},
      {u"word", 22, false, false, false, -1},
      {u"", 0, false, false, false, -1},
      {u"words (word) swords word!", 0, false, false, false, -1},  // longer than the text
  };
  for (const Case& c : cases) {
    // The 7s are no valid answer to any row, so a -1 in first shows that a failed search writes
    // it.
    int32_t first = 7, last = 7;
    EXPECT_EQ(stream->FindText(c.text, c.from, c.wholeWord, c.matchCase, first, last), c.found) << c.from;
    EXPECT_EQ(first, c.first) << c.from;
    if (c.found) {
      EXPECT_EQ(last, first + static_cast<int32_t>(std::u16string(c.text).size()) - 1);
    }
  }
}

// Only indexes 0 to 3 are placed. "cd" at 4 and 5 is out of reach, while "b " at 2 and 3 still
// matches because it ends exactly on the last placed character.
TEST_F(TextStreamTest, FindTextStaysWithinThePlacedText) {
  auto stream = MakeStream(u"ab cd");
  PlaceLines(*stream, {0}, 3);
  int32_t first, last;
  EXPECT_FALSE(stream->FindText(u"cd", 0, false, false, first, last));
  EXPECT_TRUE(stream->FindText(u"b ", 0, false, false, first, last));
}

}  // namespace
}  // namespace zn
