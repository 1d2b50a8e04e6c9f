/*
 * Lays out single paragraphs with the composer and checks its line records and the marks it leaves
 * on the proxies. A test sets the edges, alignment and providers, then calls Compose or
 * ComposeOptimal, which supplies the paragraph. FindBreak, PlaceSegment, SetLineMetrics and
 * GetSums take only indexes into that paragraph, so they come afterwards. Index 0 is the leading
 * '\r', and characters are 1 wide, 0.8 above the baseline and 0.2 below unless a test changes
 * them.
 */
#include "text/layout/text_composer.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "proxy_paragraph.h"
#include "text/text_style.h"

namespace zn {
namespace {

using test::EndOf;
using test::ProxiesOf;
using test::ProxyParagraph;
using test::TStops;

// The default bottom of 100 keeps height out of tests that are about width.
TRef<TTextComposer> ComposerFor(float right, int32_t alignment = kAlignLeft, float bottom = 100) {
  auto c = MakeRef<TTextComposer>();
  c->Right = right;
  c->BottomLimit = bottom;
  c->Alignment = alignment;
  return c;
}

// The tab stop places the bullet itself, while the indent places the text behind the tab and the
// start of later lines.
TRef<TTextComposer> BulletComposer(float right, float indent, const TTabStop& tab) {
  auto c = ComposerFor(right);
  c->BulletMode = true;
  c->BulletIndent = indent;
  c->BulletTab = tab;
  return c;
}

TEST(TextComposer, BadnessIsTheFourthPowerEitherWay) {
  struct Case {
    float Available, Natural, Expected;
  } cases[] = {{10, 10, 0}, {10, 12, 0.0016f}, {10, 8, 0.0016f}, {10, 5, 0.0625f}};
  // The value is ((Natural - Available) / Available)^4: 12 or 8 against 10 gives 0.2^4 = 0.0016,
  // and 5 gives 0.5^4 = 0.0625. The even power makes too wide and too narrow equally bad.
  for (const Case& c : cases)
    EXPECT_NEAR(TTextComposer::Badness(c.Available, c.Natural), c.Expected, 1e-6) << c.Available << " " << c.Natural;
  // No room must give a huge value and not a NaN, which would fail this comparison and could not
  // be ranked against other breaks.
  EXPECT_GT(TTextComposer::Badness(0, 1), 1e20f);
}

TEST(TextComposer, FindBreakChoosesTheLeastBadWhiteSpace) {
  auto para = ProxyParagraph(u"\raaa bbb ccc");
  struct Case {
    float Available, Flex;
    uint8_t Kind;
    int32_t Index;
  } cases[] = {
      {8, 1, kBreakWhiteSpace, 8},     // "aaa bbb " beats "aaa " and the in-word "aaa bbb c"
      {8, 2, kBreakParagraphEnd, 11},  // more shrink lets the whole paragraph in
      {0, 1, kBreakNone, -1},          // no room: no break
      {-1, 1, kBreakNone, -1},
  };
  for (const Case& c : cases) {
    auto composer = ComposerFor(100);
    // The whole text is 11 wide, so it has to shrink by 3 to fit into 8. A factor of 1 does not
    // allow that, a factor of 2 does.
    composer->FlexFactor = c.Flex;
    composer->Compose(ProxiesOf(*para));
    const TLineBreakChoice b = composer->FindBreak(0, 11, c.Available, false);
    EXPECT_EQ(b.Kind, c.Kind) << c.Available << " flex " << c.Flex;
    EXPECT_EQ(b.Index, c.Index) << c.Available << " flex " << c.Flex;
    // The count includes the '\r' at 0, so it is one more than the index; with no break, -1 + 1
    // gives 0.
    EXPECT_EQ(b.Count, c.Index + 1) << c.Available << " flex " << c.Flex;
  }
}

TEST(TextComposer, LastLineIsJustifiedOnlyInModeFive) {
  for (int32_t mode : {kAlignJustify, kAlignJustify2}) {
    auto para = ProxyParagraph(u"\raaa bbb ccc");
    auto composer = ComposerFor(8, mode);
    composer->Compose(ProxiesOf(*para));
    ASSERT_EQ(composer->LineCount(), 2);
    EXPECT_EQ(composer->GetLine(0)->BreakKind, kBreakWhiteSpace);
    EXPECT_EQ(composer->GetLine(1)->BreakKind, kBreakParagraphEnd);
    // The first line is stretched to the edge in both modes, its space hangs.
    EXPECT_NEAR(EndOf(*para->GetProxy(7)), 8, 1e-5);
    EXPECT_TRUE(para->GetProxy(8)->TrailingSpace);
    // "ccc" keeps its width of 3 in kAlignJustify and is stretched to 8 in kAlignJustify2. Simple
    // box filling treats the two modes the other way round.
    EXPECT_NEAR(EndOf(*para->GetProxy(11)), mode == kAlignJustify ? 3 : 8, 1e-5) << mode;
    EXPECT_FLOAT_EQ(para->GetProxy(9)->Y, 1.8f);
    EXPECT_TRUE(para->GetProxy(9)->LineStart);
    EXPECT_EQ(composer->LastPlaced(), 11);
    // The bottom includes the descent: baseline 1.8 + 0.2.
    EXPECT_FLOAT_EQ(composer->Bottom(), 2);
  }
}

TEST(TextComposer, LongWordBreaksInsideOnlyWhenAllowed) {
  for (bool breakWords : {false, true}) {
    auto para = ProxyParagraph(u"\rabcdefghij");
    auto composer = ComposerFor(5, kAlignLeft, 10);
    composer->BreakWords = breakWords;
    composer->Compose(ProxiesOf(*para));
    // The word is wider than 5 and has no space to break at, so only the '\r' is placed and the
    // letters are hidden together, though there is height for more lines.
    if (!breakWords) {
      EXPECT_EQ(composer->LastPlaced(), 0);
      for (int32_t i = 1; i < para->Count(); ++i) EXPECT_TRUE(para->GetProxy(i)->NotPlaced) << i;
      continue;
    }
    EXPECT_EQ(composer->LastPlaced(), 10);
    ASSERT_EQ(composer->LineCount(), 3);
    EXPECT_EQ(composer->GetLine(1)->BreakKind, kBreakInWord);
    EXPECT_EQ(composer->GetLine(1)->LastIndex, 5);
    EXPECT_FALSE(para->GetProxy(10)->NotPlaced);
  }
}

TEST(TextComposer, TallerProxyRaisesTheLine) {
  auto para = ProxyParagraph(u"\raa Bb");
  para->GetProxy(4)->Ascent = 2;
  auto composer = ComposerFor(10);
  composer->Compose(ProxiesOf(*para));
  ASSERT_EQ(composer->LineCount(), 1);
  EXPECT_TRUE(composer->GetLine(0)->HeightRefitted);
  EXPECT_FLOAT_EQ(composer->GetLine(0)->Ascent, 2);
  // A line has one baseline, so the ordinary 'a' moves down to 2 along with the tall 'B', and the
  // bottom becomes 2 + 0.2.
  EXPECT_FLOAT_EQ(para->GetProxy(1)->Y, 2);
  EXPECT_FLOAT_EQ(composer->Bottom(), 2.2f);
}

// A shape that leaves the band 0..10 free for lines up to 1 high, and only
// 0..3 for taller ones.
struct TNarrowWhenTall {
  TWrapSpanList Spans(int32_t, int32_t, float, float, float bottom, float top) const {
    // The limit is slightly above 1 so that rounding in bottom - top cannot make a line of 0.8 +
    // 0.2 count as tall.
    return {0, bottom - top <= 1.0001f ? 10.0f : 3.0f, {}};
  }
};

TEST(TextComposer, TallerProxyRefitsTheLineUpToItFirst) {
  auto para = ProxyParagraph(u"\raa bb Cc");
  // At ordinary height the band is 10 wide and all 8 characters fit. The tall 'C' needs a height
  // of 2 + 0.2, which narrows the band to 3.
  para->GetProxy(7)->Ascent = 2;
  TNarrowWhenTall shape;
  auto composer = ComposerFor(10);
  composer->WrapSpanProvider = TWrapSpanProvider::Bind<&TNarrowWhenTall::Spans>(&shape);
  composer->Compose(ProxiesOf(*para));
  ASSERT_EQ(composer->LineCount(), 2);
  // The tall line would hold only "aa ", so the line keeps its height and
  // ends before the tall proxy, which opens the next line.
  EXPECT_EQ(composer->GetLine(0)->LastIndex, 6);
  EXPECT_TRUE(composer->GetLine(0)->HeightRefitted);
  EXPECT_FLOAT_EQ(composer->GetLine(0)->Ascent, 0.8f);
  // The first line ends at 1, so the baseline of the tall one is 1 + 2 = 3.
  EXPECT_FLOAT_EQ(para->GetProxy(7)->Y, 3);
  EXPECT_FLOAT_EQ(para->GetProxy(7)->X, 0);
}

// A shape in the middle of every band.
struct TGap {
  TWrapSpanList Spans(int32_t, int32_t, float, float, float, float) const { return {{{0, 4}, {6, 13}}, {}}; }
};

TEST(TextComposer, LineFlowsThroughEverySpanOfItsBand) {
  // The same gap from a wrap span provider and from an obstacle shape.
  auto post = MakeRef<TWrapShape>();
  // The outline repeats its first point and reaches far above and below the text, so it cuts 4 to
  // 6 out of the line's band whatever the line height.
  post->BeginBuild();
  for (TWrapPt p : {TWrapPt{4, -100}, TWrapPt{6, -100}, TWrapPt{6, 100}, TWrapPt{4, 100}, TWrapPt{4, -100}})
    post->AddPoint(p);
  post->EndBuild(true);
  // The list holds a raw pointer, so `post` must stay alive through Compose.
  const TWrapObstacles obstacles{post.get()};
  for (bool asObstacle : {false, true}) {
    auto para = ProxyParagraph(u"\raa bb cc dd");
    TGap shape;
    auto composer = ComposerFor(13);
    if (!asObstacle) composer->WrapSpanProvider = TWrapSpanProvider::Bind<&TGap::Spans>(&shape);
    composer->Compose(ProxiesOf(*para), asObstacle ? &obstacles : nullptr);
    // Pieces in different spans still count as one line. "aa bb" is 5 wide and the first span only
    // 4, so "bb" moves on to 6. There "bb cc dd", 8 wide, is shrunk into the 7 that remain.
    ASSERT_EQ(composer->LineCount(), 1) << asObstacle;
    EXPECT_TRUE(composer->GetLine(0)->SeveralSpans);
    EXPECT_TRUE(para->GetProxy(3)->TrailingSpace);
    EXPECT_FLOAT_EQ(para->GetProxy(4)->X, 6);
    EXPECT_NEAR(EndOf(*para->GetProxy(11)), 13, 1e-5);  // shrunk into the span
  }
}

TEST(TextComposer, TrailingSpacesStayFlaggedAndUnstretched) {
  auto para = ProxyParagraph(u"\raaa   bbb");
  auto composer = ComposerFor(5, kAlignJustify2);
  composer->Compose(ProxiesOf(*para));
  // All three spaces stay on the first line although they lie beyond its right edge, so 'b' opens
  // the second line.
  EXPECT_EQ(composer->GetLine(0)->LastIndex, 6);
  // Justifying stretches "aaa" from 3 to 5 between its letters. The trailing spaces take no share
  // and follow at 5, 6 and 7, and the last letter, not the last space, is marked as last in the
  // line.
  EXPECT_NEAR(EndOf(*para->GetProxy(3)), 5, 1e-5);
  EXPECT_TRUE(para->GetProxy(3)->LastInLine);
  for (int32_t i = 4; i <= 6; ++i) {
    EXPECT_TRUE(para->GetProxy(i)->TrailingSpace) << i;
    EXPECT_FLOAT_EQ(para->GetProxy(i)->Advance, 1) << i;
    EXPECT_NEAR(para->GetProxy(i)->X, 5 + (i - 4), 1e-5) << i;
  }
  EXPECT_FALSE(para->GetProxy(7)->TrailingSpace);
}

TEST(TextComposer, DecimalStopAlignsTheDecimalCharElseRight) {
  struct Case {
    const char16_t* Text;
    char16_t Decimal;
    float FirstX;
  } cases[] = {
      {u"\r12.5", u'.', 7},  // "12." ends at the stop
      {u"\r12,5", u'.', 6},  // no decimal char: right aligned at the stop
      {u"\r12.5", 0, 6},     // a control code is no decimal char
  };
  for (const Case& c : cases) {
    auto para = ProxyParagraph(c.Text);
    auto composer = ComposerFor(100);
    composer->Compose(ProxiesOf(*para));
    // Aligns the proxies 1 to 4, both included, at a stop at 10. "12." is 3 wide and starts at 10
    // - 3 = 7; the whole "12.5" is 4 wide and starts at 6 when right aligned.
    composer->PlaceSegment(1, 4, c.Decimal, kTabDecimal, false, 10, 20, 0, -1);
    EXPECT_FLOAT_EQ(para->GetProxy(1)->X, c.FirstX) << int(c.Decimal);
  }
}

TEST(TextComposer, TabStopsPlaceTheFollowingSegment) {
  struct Case {
    const char16_t* Text;
    TTabStop Stop;
    int32_t Index;
    float X;
  } cases[] = {
      {u"\ra\tb", {0, 5, kTabLeft, 0, 0}, 3, 5},
      {u"\ra\tb", {0, 8, kTabRight, 0, 0}, 3, 7},
      {u"\ra\tb", {0, 8, kTabCentre, 0, 0}, 3, 7.5f},
      {u"\ra\t1.5", {0, 8, kTabDecimal, u'.', 0}, 3, 6},
  };
  // 'b' is 1 wide: it starts at a left stop, ends at a right one (8 - 1 = 7) and straddles a
  // centre one (7.5). In "1.5" the part up to the '.' is 2 wide and ends at 8, so it starts at 6.
  for (const Case& c : cases) {
    auto para = ProxyParagraph(c.Text);
    TStops stops{{c.Stop}};
    auto composer = ComposerFor(20);
    composer->TabStopProvider = TTabStopProvider::Bind<&TStops::Find>(&stops);
    composer->Compose(ProxiesOf(*para));
    EXPECT_FLOAT_EQ(para->GetProxy(c.Index)->X, c.X) << c.Stop.Alignment;
    // The tab is widened to fill the gap, so its end and the start of the segment are the same
    // point.
    EXPECT_FLOAT_EQ(EndOf(*para->GetProxy(2)), c.X) << "the tab reaches the segment";
    EXPECT_TRUE(composer->GetLine(0)->HadTab);
  }
}

TEST(TextComposer, TabAtTheLineEndReachesTheRightEdge) {
  auto para = ProxyParagraph(u"\ra\t");
  TStops stops{{{0, 5, kTabLeft, 0, 0}}};
  auto composer = ComposerFor(20);
  composer->TabStopProvider = TTabStopProvider::Bind<&TStops::Find>(&stops);
  composer->Compose(ProxiesOf(*para));
  // Nothing follows the tab, so the stop at 5 is passed over and the tab runs to the right edge.
  // The line then reports the tab as its break, not the paragraph end.
  EXPECT_FLOAT_EQ(EndOf(*para->GetProxy(2)), 20);
  EXPECT_EQ(composer->GetLine(0)->BreakKind, kBreakTab);
}

TEST(TextComposer, CentredAndRightLinesAlignInTheirSpan) {
  struct Case {
    int32_t Mode;
    float FirstX;
  } cases[] = {{kAlignLeft, 0}, {kAlignCentre, 4}, {kAlignRight, 8}};
  // The text is 2 wide in a span of 10; centring moves it by half of the free 8, right alignment
  // by all of it.
  for (const Case& c : cases) {
    auto para = ProxyParagraph(u"\rab");
    auto composer = ComposerFor(10, c.Mode);
    composer->Compose(ProxiesOf(*para));
    EXPECT_FLOAT_EQ(para->GetProxy(1)->X, c.FirstX) << c.Mode;
  }
}

TEST(TextComposer, BulletTabSetsTheBulletAndIndentsTheText) {
  auto para = ProxyParagraph(u"\ro\tab cd");
  // Beside the indent 7 - 4 = 3 are left for text, enough for "ab" and its space, so "cd" goes to
  // the second line.
  auto composer = BulletComposer(7, 4, {0, 1, kTabLeft, 0, 0});
  composer->Compose(ProxiesOf(*para));
  ASSERT_EQ(composer->LineCount(), 2);
  EXPECT_FLOAT_EQ(para->GetProxy(1)->X, 1);
  // The bullet ends at 2, and the tab covers the rest of the way to the indent.
  EXPECT_FLOAT_EQ(EndOf(*para->GetProxy(2)), 4);
  EXPECT_FLOAT_EQ(para->GetProxy(3)->X, 4);
  // Later lines keep the bullet indent.
  EXPECT_EQ(composer->GetLine(1)->FirstIndex, 6);
  EXPECT_FLOAT_EQ(para->GetProxy(6)->X, 4);
}

TEST(TextComposer, RightBulletTabAlignsTheBulletAgainstIt) {
  auto para = ProxyParagraph(u"\roo\tab");
  auto composer = BulletComposer(20, 5, {0, 3, kTabRight, 0, 0});
  composer->Compose(ProxiesOf(*para));
  // "oo" is 2 wide and ends at the stop at 3, so it starts at 1. The text behind the tab keeps to
  // the indent of 5.
  EXPECT_FLOAT_EQ(EndOf(*para->GetProxy(2)), 3);
  EXPECT_FLOAT_EQ(para->GetProxy(4)->X, 5);
}

TEST(TextComposer, LinesBelowTheLimitOverflowUnplaced) {
  auto para = ProxyParagraph(u"\raa bb cc dd");
  // The lines would end at 1, 2 and 3; with the limit at 2.5 the third does not fit.
  auto composer = ComposerFor(3, kAlignLeft, 2.5f);
  composer->Compose(ProxiesOf(*para));
  EXPECT_EQ(composer->LineCount(), 2);
  EXPECT_EQ(composer->LastPlaced(), 6);
  for (int32_t i = 0; i < para->Count(); ++i) EXPECT_EQ(para->GetProxy(i)->NotPlaced, i > 6) << i;
  // The overflowing line still gets its baseline, 2 + 0.8, and its line start mark. NotPlaced is
  // what tells it from shown text, and LineCount leaves it out.
  EXPECT_FLOAT_EQ(para->GetProxy(7)->Y, 2.8f);
  EXPECT_TRUE(para->GetProxy(7)->LineStart);
}

TEST(TextComposer, ZeroHeightLineFailsAtTheBottom) {
  auto para = ProxyParagraph(u"\rab", {1, 0, 0});
  auto composer = ComposerFor(10);
  composer->Compose(ProxiesOf(*para));
  // A line without ascent and descent is refused even with 100 of height free. The '\r' is left
  // unplaced too, so LastPlaced is -1 and not 0 as for a word that is too long.
  EXPECT_EQ(composer->LineCount(), 0);
  EXPECT_EQ(composer->LastPlaced(), -1);
  for (TProxyChar* p : para->Proxies) EXPECT_TRUE(p->NotPlaced);
}

TEST(TextComposer, OptimalBreaksBalanceThePlainLines) {
  struct Case {
    const char16_t* Text;
    bool Optimal;
    int32_t FirstLineEnd;
  } cases[] = {
      {u"\raaaaa aaa a aa a aaa", false, 12},  // greedy: a full first line, shrunk
      {u"\raaaaa aaa a aa a aaa", true, 10},   // optimal: two lines of similar length
      {u"\ra\taaa a aa a aaa aa", false, 8},
      {u"\ra\taaa a aa a aaa aa", true, 8},  // a tab on the first line keeps the greedy lines
  };
  // Without tabs the greedy first line is 11 wide, shrunk to 10, and the second 8; the optimal
  // ones are 9 and 10. In the tabbed text the stop puts "aaa a" at 5 to 10, which fills the line,
  // and both calls break after it at 8.
  for (const Case& c : cases) {
    auto para = ProxyParagraph(c.Text);
    TStops stops{{{0, 5, kTabLeft, 0, 0}}};
    auto composer = ComposerFor(10);
    composer->TabStopProvider = TTabStopProvider::Bind<&TStops::Find>(&stops);
    if (c.Optimal) {
      composer->ComposeOptimal(ProxiesOf(*para), nullptr, 0);
    } else {
      composer->Compose(ProxiesOf(*para));
    }
    ASSERT_EQ(composer->LineCount(), 2) << c.Optimal;
    EXPECT_EQ(composer->GetLine(0)->LastIndex, c.FirstLineEnd) << c.Optimal;
    EXPECT_EQ(composer->LastPlaced(), para->Count() - 1);
    // The composer leaves the separating space on the line before, so the line starts with a
    // letter. The box packer flags the space instead.
    const TProxyChar& second = *para->GetProxy(c.FirstLineEnd + 1);
    EXPECT_TRUE(second.LineStart);
    EXPECT_FLOAT_EQ(second.X, 0);
    EXPECT_FLOAT_EQ(second.Y, 1.8f);
  }
}

TEST(TextComposer, StepsOutsideTheParagraphAreRefused) {
  auto para = ProxyParagraph(u"\rab");
  auto composer = ComposerFor(10);
  // The paragraph has proxies 0 to 2 and ranges include their last index, so 3 is already outside.
  // A range that ends before it starts, such as 2 to 1, is refused as well.
  composer->Compose(ProxiesOf(*para));
  EXPECT_THROW(composer->SetLineMetrics(0, 3, 0, 1, 1), EAssertionFailed);
  EXPECT_THROW(composer->SetLineMetrics(-1, 1, 0, 1, 1), EAssertionFailed);
  EXPECT_THROW(composer->PlaceSegment(0, 3, 0, kTabLeft, false, 0, 10, 0, -1), EAssertionFailed);
  EXPECT_THROW(composer->GetSums(2, 1), EAssertionFailed);
}

}  // namespace
}  // namespace zn
