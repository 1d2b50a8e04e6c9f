/*
 * Packs small paragraphs and checks the positions, advances and flags that packing leaves on their
 * proxies. A test builds the text, gives the packer a pointer to it, sets the box fields, calls
 * Pack and reads the same proxies back. Characters are 1 wide, 0.8 above the baseline and 0.2
 * below, so baselines in a box fall at 0.8, 1.8 and 2.8. Box tests that leave LayoutMode alone use
 * simple filling.
 */
#include "text/layout/text_arc_packer.h"
#include "text/layout/text_box_packer.h"
#include "text/layout/text_path_packer.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "proxy_paragraph.h"
#include "text/text_style.h"

namespace zn {
namespace {

using test::EndOf;
using test::ProxyParagraph;
using test::TStops;

// Paragraphs with the given alignment mode.
struct TBoxText {
  // Packers hold the address of this list, so it has to outlive them.
  TProxyLines Lines;
  TBoxText(std::initializer_list<const char16_t*> paragraphs, int32_t mode = kAlignLeft) {
    for (const char16_t* p : paragraphs) {
      auto line = ProxyParagraph(p);
      line->Alignment = mode;
      Lines.Add(line.Detach());
    }
  }
  // Index 0 is the leading '\r', so in u"\rab" the 'b' is At(0, 2).
  TProxyChar& At(int32_t paragraph, int32_t index) const { return *Lines[paragraph]->Proxies[index]; }
};

TRef<TTextBoxTextPacker> BoxPacker(TBoxText& text, float width, float height) {
  auto packer = MakeRef<TTextBoxTextPacker>();
  packer->Lines = &text.Lines;
  packer->BoxWidth = width;
  packer->BoxHeight = height;
  return packer;
}

TEST(TextPacker, OneLinePerParagraphAlignedAgainstTheWidest) {
  struct Case {
    int32_t Mode;
    float FirstX;
  } cases[] = {{kAlignLeft, 0}, {kAlignCentre, 1}, {kAlignRight, 2}, {kAlignJustify, 0}};
  // The widest paragraph, 4, serves as the width. "ab" leaves 2 free, so it moves by 1 when
  // centred and by 2 when right aligned.
  for (const Case& c : cases) {
    TBoxText text({u"\rab", u"\rabcd"}, c.Mode);
    auto packer = MakeRef<TTextPacker>();
    packer->Lines = &text.Lines;
    packer->Pack();
    EXPECT_FLOAT_EQ(text.At(0, 1).X, c.FirstX) << c.Mode;
    EXPECT_FLOAT_EQ(text.At(1, 1).X, 0) << c.Mode;
    // Without a box the first baseline is 0, not one ascent down.
    EXPECT_FLOAT_EQ(text.At(0, 1).Y, 0);
    EXPECT_FLOAT_EQ(text.At(1, 1).Y, 1.0f);  // descent 0.2 + ascent 0.8
    EXPECT_FLOAT_EQ(text.At(1, 3).LineOffset, 2);
    EXPECT_TRUE(text.At(1, 0).LineStart);
    EXPECT_FALSE(text.At(1, 1).LineStart);
  }
}

TEST(TextPacker, UnknownAlignmentKeepsThePreviousShift) {
  TBoxText text({u"\rab", u"\rab", u"\rabcd"}, kAlignCentre);
  // The centred line before was shifted by (4 - 2) / 2 = 1 and mode 6 reuses that; a fallback to
  // left alignment would give 0.
  text.Lines[1]->Alignment = 6;
  auto packer = MakeRef<TTextPacker>();
  packer->Lines = &text.Lines;
  packer->Pack();
  EXPECT_FLOAT_EQ(text.At(1, 1).X, 1);
}

TEST(TextBoxPacker, LineBelowTheBoxHidesTheRestOfTheText) {
  TBoxText text({u"\raa bb", u"\rcc"});
  auto packer = BoxPacker(text, 3, 1.5f);
  packer->Pack();
  // The space at 3 stays unflagged although the word after it is hidden. The second paragraph is
  // hidden whole, its '\r' included.
  for (int32_t i = 0; i <= 3; ++i) EXPECT_FALSE(text.At(0, i).NotPlaced) << i;
  for (int32_t i = 4; i <= 5; ++i) EXPECT_TRUE(text.At(0, i).NotPlaced) << i;
  for (int32_t i = 0; i <= 2; ++i) EXPECT_TRUE(text.At(1, i).NotPlaced) << i;
  // Hidden proxies still get a position. This baseline, 1.8, lies past the height of 1.5.
  EXPECT_FLOAT_EQ(text.At(0, 4).Y, 1.8f);
}

TEST(TextBoxPacker, LongWordBreaksAfterItsLastFittingCharacter) {
  TBoxText text({u"\rabcdefghij"});
  auto packer = BoxPacker(text, 5, 100);
  packer->Pack();
  // Five characters fill the box exactly: 'e' runs from 4 to 5, and meeting the edge still counts
  // as fitting.
  EXPECT_FLOAT_EQ(text.At(0, 5).X, 4);
  EXPECT_FLOAT_EQ(text.At(0, 6).X, 0);
  EXPECT_TRUE(text.At(0, 6).LineStart);
  EXPECT_FLOAT_EQ(text.At(0, 6).Y, 1.8f);
}

TEST(TextBoxPacker, SimpleFillingJustifiesTheLastLineInModeFourOnly) {
  for (int32_t mode : {kAlignJustify, kAlignJustify2}) {
    TBoxText text({u"\raaa bbb cc d"}, mode);
    auto packer = BoxPacker(text, 8, 100);
    packer->Pack();
    EXPECT_FLOAT_EQ(EndOf(text.At(0, 7)), 8) << mode;  // first line justified in both
    // "cc d" is 4 wide with 'd' at 3. Stretched to 8, 'd' ends at the edge and so starts at 7. The
    // composer does the reverse and stretches its last line in kAlignJustify2.
    EXPECT_FLOAT_EQ(text.At(0, 12).X, mode == kAlignJustify ? 7 : 3) << mode;
  }
}

TEST(TextBoxPacker, JustificationShareSplitsTheFreeWidth) {
  struct Case {
    float Share;
    float SpaceAdvance, LetterAdvance;
  } cases[] = {{0, 3, 1}, {1, 1, 2}, {0.5f, 5.0f / 3, 5.0f / 3}};
  // The text is 4 wide in a box of 6, so 2 are shared out. Share 0 gives both to the space, share
  // 1 gives one each to 'a' and 'b', and 0.5 widens all three by 2/3. The last character gets
  // nothing, which keeps its end at 6.
  for (const Case& c : cases) {
    TBoxText text({u"\rab c"}, kAlignJustify);
    auto packer = BoxPacker(text, 6, 100);
    packer->JustificationShare = c.Share;
    packer->Pack();
    EXPECT_NEAR(text.At(0, 3).Advance, c.SpaceAdvance, 1e-5) << c.Share;
    EXPECT_NEAR(text.At(0, 1).Advance, c.LetterAdvance, 1e-5) << c.Share;
    EXPECT_NEAR(EndOf(text.At(0, 4)), 6, 1e-5) << c.Share;
  }
}

TEST(TextBoxPacker, AlignedLinesShiftInTheBox) {
  struct Case {
    int32_t Mode;
    float FirstX;
  } cases[] = {{kAlignLeft, 0}, {kAlignCentre, 4}, {kAlignRight, 8}};
  for (const Case& c : cases) {
    TBoxText text({u"\rab"}, c.Mode);
    BoxPacker(text, 10, 100)->Pack();
    EXPECT_FLOAT_EQ(text.At(0, 1).X, c.FirstX) << c.Mode;
  }
}

TEST(TextBoxPacker, WrappedLineStartsWithTheSpaceThatEndedTheLineBefore) {
  TBoxText text({u"\raa bb"});
  BoxPacker(text, 3, 100)->Pack();
  // The space opens the second line but takes no room there: it hangs at -1 so that 'b' sits at 0.
  // Code that looks for a line start must expect a space here.
  const TProxyChar& space = text.At(0, 3);
  EXPECT_TRUE(space.LineStart);
  EXPECT_FALSE(space.TrailingSpace);
  EXPECT_FLOAT_EQ(space.X, -1);
  EXPECT_FLOAT_EQ(space.Y, text.At(0, 4).Y);
  EXPECT_FALSE(text.At(0, 4).LineStart);
}

TEST(TextBoxPacker, TabsReachTheirStopInSimpleFilling) {
  TBoxText text({u"\ra\tb"});
  TStops stops{{{0, 5, kTabLeft, 0, 0}}};
  auto packer = BoxPacker(text, 20, 100);
  packer->TabStopProvider = TTabStopProvider::Bind<&TStops::Find>(&stops);
  packer->Pack();
  EXPECT_FLOAT_EQ(text.At(0, 3).X, 5);
}

TEST(TextBoxPacker, ColumnsTakeTheLinesTheBoxHeightLeaves) {
  // Lines of one word each: two fit in a column.
  TBoxText text({u"\raa bb cc dd ee"});
  // The box width can be 0 because the columns carry their own; the second starts at 3 + 1 = 4.
  // Height 2 admits baselines 0.8 and 1.8, so four words fit and "ee" at 13 is hidden.
  auto packer = BoxPacker(text, 0, 2);
  packer->ColumnCount = 2;
  packer->ColumnWidth = 3;
  packer->ColumnGap = 1;
  packer->Pack();
  EXPECT_FLOAT_EQ(text.At(0, 4).Y, 1.8f);
  EXPECT_FLOAT_EQ(text.At(0, 7).X, 4);
  EXPECT_FLOAT_EQ(text.At(0, 7).Y, 0.8f);
  EXPECT_FLOAT_EQ(text.At(0, 10).Y, 1.8f);
  EXPECT_FALSE(text.At(0, 11).NotPlaced);
  EXPECT_TRUE(text.At(0, 13).NotPlaced);
}

TEST(TextBoxPacker, ComposedTextContinuesInTheNextColumn) {
  for (int32_t columns : {1, 2}) {
    TBoxText text({u"\raa bb cc", u"\rdd"});
    auto packer = BoxPacker(text, 3, 2);
    packer->LayoutMode = kBoxComposed;
    packer->ColumnCount = columns;
    packer->ColumnWidth = 3;
    packer->ColumnGap = 1;
    packer->Pack();
    EXPECT_FALSE(text.At(0, 6).NotPlaced);
    EXPECT_EQ(text.At(0, 7).NotPlaced, columns == 1) << columns;
    EXPECT_EQ(text.At(1, 1).NotPlaced, columns == 1) << columns;
    if (columns == 1) continue;
    EXPECT_FLOAT_EQ(text.At(0, 7).X, 4);
    EXPECT_FLOAT_EQ(text.At(0, 7).Y, 0.8f);
    // The second paragraph goes on below the first in the column where that one ended.
    EXPECT_FLOAT_EQ(text.At(1, 1).X, 4);
    EXPECT_FLOAT_EQ(text.At(1, 1).Y, 1.8f);
  }
}

TEST(TextBoxPacker, OptimalModeBalancesTheLines) {
  struct Case {
    int32_t Mode;
    int32_t SecondLineStart;
  } cases[] = {{kBoxComposed, 13}, {kBoxOptimal, 11}};
  // Greedy composing takes "aaaaa aaa a", 11 wide, shrinks it to 10 and leaves 8 for the second
  // line. The optimal breaks give 9 and 10, so the second line starts one word earlier.
  for (const Case& c : cases) {
    TBoxText text({u"\raaaaa aaa a aa a aaa"});
    auto packer = BoxPacker(text, 10, 100);
    packer->LayoutMode = c.Mode;
    packer->Pack();
    EXPECT_FLOAT_EQ(text.At(0, c.SecondLineStart).X, 0) << c.Mode;
    EXPECT_FLOAT_EQ(text.At(0, c.SecondLineStart).Y, 1.8f) << c.Mode;
    // The space that ended the first line hangs before the second.
    EXPECT_TRUE(text.At(0, c.SecondLineStart - 1).LineStart) << c.Mode;
  }
}

TEST(TextBoxPacker, BulletIndentDefaultsToAQuarterOfTheBoxAndIsKept) {
  struct Case {
    float Indent, Expected;
  } cases[] = {{0, 5}, {3, 3}};
  for (const Case& c : cases) {
    TBoxText text({u"\ro\tab", u"\ro\tcd"});
    for (TProxyLine* line : text.Lines) line->Bullet = true;
    auto packer = BoxPacker(text, 20, 100);
    packer->LayoutMode = kBoxComposed;
    packer->BulletIndent = c.Indent;
    packer->Pack();
    // An indent of 0 counts as unset, and Pack writes 20 / 4 = 5 into the field itself.
    EXPECT_FLOAT_EQ(packer->BulletIndent, c.Expected);
    EXPECT_FLOAT_EQ(text.At(0, 1).X, 0);
    EXPECT_FLOAT_EQ(text.At(0, 3).X, c.Expected);
    EXPECT_FLOAT_EQ(text.At(1, 3).X, c.Expected);
  }
}

TEST(TextPacker, EveryPackerTakesNoParagraphsAndEmptyOnes) {
  TProxyLines empty;
  empty.Add(MakeRef<TProxyLine>().Detach());
  auto box = MakeRef<TTextBoxTextPacker>();
  box->BoxWidth = 10;
  box->BoxHeight = 10;
  auto composed = MakeRef<TTextBoxTextPacker>();
  composed->LayoutMode = kBoxOptimal;
  const TRef<TTextPacker> packers[] = {MakeRef<TTextPacker>(), box, composed, MakeRef<TArcTextPacker>(),
                                       MakeRef<TPathTextPacker>()};
  for (const TRef<TTextPacker>& packer : packers) {
    // The first Pack runs before Lines is assigned, the second sees one paragraph without even a
    // '\r'. Asking for a line past the count gives null.
    packer->Pack();
    packer->Lines = &empty;
    packer->Pack();
    EXPECT_EQ(packer->Count(), 1);
    EXPECT_EQ(packer->GetLine(1), nullptr);
  }
}

}  // namespace
}  // namespace zn
