#include <gtest/gtest.h>

#include "text_layout_support.h"
#include "text_stream_support.h"

namespace zn {
namespace {

using test::PlaceLines;
using test::TextStreamTest;

// "\raa bb\tcc dd" wrapped after each blank-separated pair: every wrapped
// line starts with the blank that ended the line before.
//  index 0  1 2 3 4 5 6  7 8 9 10 11
class WrappedParagraphTest : public TextStreamTest {
 protected:
  WrappedParagraphTest() : stream(MakeStream(u"aa bb\tcc dd")) {
    stream->GetChar(0)->TextStyle()->SetFloatVar(kStyleSpaceBefore, 2.5f);
    stream->TabStops.push_back({0, 30, kTabLeft, 0, 0});
    stream->BoxWidth = 100;
    stream->LineSpacing = 1.5f;
    PlaceLines(*stream, {0, 3, 9});
  }
  TRef<TZNTextStream> stream;
};

TEST_F(WrappedParagraphTest, ExtractedLinesBecomeParagraphs) {
  const TRef<TZNTextStream> lines = stream->ExtractLines(0, 11);
  EXPECT_EQ(lines->GetText(0, 99), u"\raa\rbb cc\rdd");
  EXPECT_EQ(lines->GetParagraphMarks(false).size(), 3u);
  EXPECT_EQ(lines->GetLastPlacedIndex(), lines->GetCharCount() - 1);
  EXPECT_EQ(lines->BoxWidth, 0);
  EXPECT_TRUE(lines->TabStops.empty());
  EXPECT_EQ(lines->LineSpacing, 1.5f);
  EXPECT_FALSE(lines->BoundsValid());
  // Only the paragraph's own first line keeps its space before.
  EXPECT_EQ(lines->GetChar(0)->TextStyle()->GetFloatVar(kStyleSpaceBefore), 2.5f);
  EXPECT_EQ(lines->GetChar(3)->TextStyle()->GetFloatVar(kStyleSpaceBefore), 0);
  EXPECT_EQ(lines->GetChar(9)->TextStyle()->GetFloatVar(kStyleSpaceBefore), 0);
  EXPECT_EQ(stream->GetChar(7)->ID, 7);
  // The source is left as it was.
  EXPECT_EQ(stream->GetText(0, 99), u"\raa bb\tcc dd");
}

TEST_F(WrappedParagraphTest, ExtractingFromInsideALineKeepsItsFirstCharacter) {
  const TRef<TZNTextStream> part = stream->ExtractLines(4, 7);
  EXPECT_EQ(part->GetText(0, 99), u"\rbb c");
  EXPECT_EQ(part->GetChar(0)->TextStyle()->GetFloatVar(kStyleSpaceBefore), 2.5f);
}

TEST_F(WrappedParagraphTest, MeasuredRangesAddLineHeights) {
  struct Case {
    int32_t a, b;
    TPoint2D size;
  } cases[] = {
      {0, 11, {60, 135}},  // the widest line holds six cells
      {4, 5, {20, 45}},
      {3, 9, {60, 90}},
      {5, 4, {0, 0}},
  };
  for (const Case& c : cases) {
    TPoint2D size;
    stream->MeasureRange(c.a, c.b, size);
    EXPECT_EQ(size, c.size) << c.a << ".." << c.b;
  }
}

}  // namespace
}  // namespace zn
