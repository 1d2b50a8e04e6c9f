/*
 * Checks how a text stream is edited, measured, kerned, laid out, searched and restyled.
 * MakeStream puts the first paragraph mark at index 0, so the text given to it starts at index 1,
 * and index pairs are inclusive at both ends. Characters are measured through the font resolver,
 * MakeProxyLines turns the measured ones into lines, and the placements applied from those lines
 * feed the bounds. The box font returns the requested code as the glyph index, which lets the
 * tests see which code was measured.
 */
#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "text/optical_kerner.h"
#include "text_stream_support.h"

namespace zn {
namespace {

using test::TextStreamTest;

TEST_F(TextStreamTest, TheFirstMarkIsMadeOnceAndRestyledAfterwards) {
  auto stream = MakeRef<TZNTextStream>();
  auto style = MakeRef<TTextStyle>();
  style->SetFloatVar(kStyleSize, 12);
  stream->AppendEndOfText(style.get(), nullptr);
  ASSERT_EQ(stream->GetCharCount(), 1);
  EXPECT_TRUE(stream->GetChar(0)->IsParagraphEnd());
  // The caller's style changes after the mark was made. The second call must copy the new size
  // into the existing mark rather than add another one, and the mark must not share the caller's
  // object.
  style->SetFloatVar(kStyleSize, 30);
  stream->AppendEndOfText(style.get(), nullptr);
  ASSERT_EQ(stream->GetCharCount(), 1);
  EXPECT_EQ(stream->GetChar(0)->TextStyle()->GetFloatVar(kStyleSize), 30.0f);
  EXPECT_NE(stream->GetChar(0)->TextStyle(), style.get());
  EXPECT_EQ(stream->GetChar(5), nullptr);
  EXPECT_EQ(stream->GetChar(-1), nullptr);
}

TEST_F(TextStreamTest, IndexZeroAppendsSoNothingPrecedesTheFirstMark) {
  auto stream = MakeStream(u"ab");
  // Index 0 and negative indices append, which keeps the first mark in front. A positive index
  // inserts before the character that stands there: x at 2 lands between a and b.
  stream->InsertChar(u'c', 0);
  stream->InsertCharObj(test::MakeChar({u'd'}), 0);
  stream->InsertCharObj(test::MakeChar({u'e'}), -3);
  EXPECT_EQ(stream->GetText(0, 99), u"\rabcde");
  stream->InsertChar(u'x', 2);
  EXPECT_EQ(stream->GetText(1, 3), u"axb");
  // A negative start or a start above the end gives empty text, while an end past the last
  // character, such as 99, is cut to the text.
  EXPECT_EQ(stream->GetText(-1, 3), u"");
  EXPECT_EQ(stream->GetText(3, 2), u"");
}

TEST_F(TextStreamTest, NewCharactersTakeTheStyleOfTheOrdinaryCharacterBefore) {
  auto stream = MakeStream(u"ab");
  stream->GetChar(2)->TextStyle()->SetFloatVar(kStyleSize, 7);
  // The bullet lands at index 3, directly before the place where c is appended. The style of c
  // must come from b at index 2, as a copy, with its size of 7.
  stream->InsertSpecialChar(0x95, 3, true, 4);
  stream->InsertChar(u'c', 0);
  TTextChar& c = *stream->GetChar(4);
  EXPECT_EQ(c.TextStyle()->GetFloatVar(kStyleSize), 7.0f);
  EXPECT_NE(c.TextStyle(), stream->GetChar(2)->TextStyle());
  ASSERT_NE(c.Measured(), nullptr);
}

TEST_F(TextStreamTest, SpecialCharactersAreBulletsFromTheCodePage) {
  auto stream = MakeStream(u"ab");
  stream->GetChar(1)->TextStyle()->SetFloatVar(kStyleSpacing, 0.3f);
  // Unlike InsertChar, a special character at index 0 is ignored, so the count stays at 3.
  stream->InsertSpecialChar(0x95, 0, true, 4);
  EXPECT_EQ(stream->GetCharCount(), 3);
  // Index 2 puts the bullet before b, and an index past the end, here 99, appends. The codes are
  // mapped from the Windows code page: 0x95 becomes U+2022 and 0x80 becomes U+20AC. The third
  // argument decides whether ccInserted is set, the fourth is the font entry.
  stream->InsertSpecialChar(0x95, 2, true, 4);
  stream->InsertSpecialChar(0x80, 99, false, 5);
  ASSERT_EQ(stream->GetCharCount(), 5);
  const TTextChar& bullet = *stream->GetChar(2);
  EXPECT_EQ(bullet.Code, u'\u2022');
  EXPECT_EQ(bullet.Kind(), kBulletKind);
  EXPECT_TRUE(bullet.GetState(ccInserted));
  EXPECT_EQ(bullet.TextStyle()->GetIntVar(kStyleFontEntry), 4);
  // The a before the bullet has a spacing of 0.3, which the bullet must not inherit. Reading the
  // float slot as an integer works for this check because 0.0f has only zero bits.
  EXPECT_EQ(bullet.TextStyle()->GetIntVar(kStyleSpacing), 0);
  EXPECT_EQ(stream->GetChar(3)->Code, u'b');
  EXPECT_EQ(stream->GetChar(4)->Code, u'\u20AC');
  EXPECT_FALSE(stream->GetChar(4)->GetState(ccInserted));
}

TEST_F(TextStreamTest, SetTextKeepsOnlyTheFirstMark) {
  auto stream = MakeStream(u"old text");
  TTextChar* mark = stream->GetChar(0);
  stream->SetText(u"new");
  EXPECT_EQ(stream->GetText(0, 9), u"\rnew");
  // The same object must remain, not an equal copy, so pointers to the first mark stay valid
  // across SetText.
  EXPECT_EQ(stream->GetChar(0), mark);
}

TEST_F(TextStreamTest, CaseModesMapTheMeasuredCode) {
  struct Case {
    int32_t Mode;
    char16_t Code;
    char16_t Mapped;
    float Scale;
    float Shift;
  };
  // Small caps measures a lower-case letter as its capital at 0.7 of the size and leaves a real
  // capital at full size. A tab is measured as a space, and an unknown mode such as 9 behaves like
  // normal.
  const Case cases[] = {
      {kCaseNormal, u'a', u'a', 1.0f, 0.0f},        {kCaseSuperscript, u'a', u'a', 0.66f, 0.25f},
      {kCaseSubscript, u'a', u'a', 0.66f, -0.2f},   {kCaseSmallCaps, u'a', u'A', 0.7f, 0.0f},
      {kCaseSmallCaps, u'A', u'A', 1.0f, 0.0f},     {kCaseAllCaps, u'a', u'A', 1.0f, 0.0f},
      {kCaseNormal, u'\t', u' ', 1.0f, 0.0f},       {9, u'a', u'a', 1.0f, 0.0f},
  };
  auto stream = MakeStream();
  for (const Case& c : cases) {
    stream->SetText(std::u16string(1, c.Code));
    TTextChar& ch = *stream->GetChar(1);
    ch.TextStyle()->SetIntVar(kStyleCaseMode, c.Mode);
    // SetText has already measured the character in its earlier mode, so it must be measured again
    // before the checks.
    stream->MeasureChar(ch);
    ASSERT_NE(ch.Measured(), nullptr);
    EXPECT_EQ(ch.GlyphBox()->GlyphIndex, c.Mapped) << c.Mode;
    EXPECT_EQ(ch.Measured()->CaseScale, c.Scale) << c.Mode;
    EXPECT_EQ(ch.Measured()->CaseShift, c.Shift) << c.Mode;
  }
  // A special character keeps its code in every mode.
  stream->InsertSpecialChar('a', 1, false, 0);
  TTextChar& special = *stream->GetChar(1);
  special.TextStyle()->SetIntVar(kStyleCaseMode, kCaseAllCaps);
  stream->MeasureChar(special);
  EXPECT_EQ(special.GlyphBox()->GlyphIndex, u'a');
}

TEST_F(TextStreamTest, CharactersWithoutFontStayUnmeasuredAndMakeNoProxy) {
  auto stream = MakeStream(u"ab");
  TTextChar& b = *stream->GetChar(2);
  b.TextStyle()->SetIntVar(kStyleFontEntry, test::kMissingFontEntry);
  // The character b was measured when it was appended. Measuring it again without a font must drop
  // that old result, so the line below holds only the mark and a.
  stream->MeasureAll();
  EXPECT_EQ(b.Measured(), nullptr);
  EXPECT_EQ(b.GlyphBox(), nullptr);
  const auto lines = stream->MakeProxyLines();
  ASSERT_EQ(lines->Count(), 1);
  EXPECT_EQ((*lines)[0]->Count(), 2);
  // Without resolver and without global font list nothing is measured.
  stream->FontResolver = nullptr;
  stream->MeasureAll();
  EXPECT_EQ(stream->GetChar(1)->Measured(), nullptr);
}

TEST_F(TextStreamTest, RefreshGlyphKeepsTheMeasuredGlyph) {
  auto stream = MakeStream(u"a");
  TTextChar& a = *stream->GetChar(1);
  // A planted value that no font call would give: it survives only if RefreshGlyph replaces the
  // glyph box inside the same TMeasuredGlyph.
  a.Measured()->Kerning = 0.25f;
  TMeasuredGlyph* measured = a.Measured();
  a.TextStyle()->SetIntVar(kStyleCaseMode, kCaseAllCaps);
  stream->RefreshGlyph(a);
  EXPECT_EQ(a.Measured(), measured);
  EXPECT_EQ(a.Measured()->Kerning, 0.25f);
  ASSERT_NE(a.GlyphBox(), nullptr);
  EXPECT_EQ(a.GlyphBox()->GlyphIndex, u'A');
}

TEST_F(TextStreamTest, PairKerningIsCachedPerPartnerAndOnlyWithinOneStyle) {
  // The kerning of a pair is stored on its first character: in AVA, index 1 gets the value of A
  // and V, and index 2 that of V and A.
  Font().Kerns[{u'A', u'V'}] = -0.1f;
  Font().Kerns[{u'V', u'A'}] = -0.08f;
  auto stream = MakeStream(u"AVA");
  stream->UpdateKerning();
  EXPECT_EQ(stream->GetChar(1)->Measured()->Kerning, 0.0f) << "kerning mode 0";
  stream->KerningMode = kKerningPairs;
  stream->UpdateKerning();
  EXPECT_EQ(stream->GetChar(1)->Measured()->Kerning, -0.1f);
  EXPECT_EQ(stream->GetChar(2)->Measured()->Kerning, -0.08f);
  EXPECT_EQ(stream->GetChar(1)->KerningPartner, static_cast<int16_t>(u'V'));
  // KerningPartner remembers the code for which the kerning was found. While the partner is the
  // same the font is not asked again, so ResetKerning is needed to force a new lookup, for example
  // after the font's table changes.
  const int32_t calls = Font().KerningCalls;
  stream->UpdateKerning();
  EXPECT_EQ(Font().KerningCalls, calls) << "unchanged pairs ask the font nothing";
  stream->ResetKerning();
  stream->UpdateKerning();
  EXPECT_GT(Font().KerningCalls, calls);

  // Only V turns bold, so the two characters no longer share one style. The kerning goes back to
  // 0, and a partner of -1 marks that there is no cached pair.
  stream->GetChar(2)->TextStyle()->SetIntVar(kStyleBold, 1);
  stream->UpdateKerning();
  EXPECT_EQ(stream->GetChar(1)->Measured()->Kerning, 0.0f);
  EXPECT_EQ(stream->GetChar(1)->KerningPartner, -1);
}

// Returns a fixed distance whatever the outlines are, and records the tightness it was called
// with. The starting value of -1 tells a kerner that was never asked from one that was.
class TFixedKerner : public IOpticalKerner {
 public:
  float Distance = 0.3f;
  float Tightness = -1;
  float OpticalKerning(const TGMFPathList&, const TGMFPathList&, int32_t scale, float tightness) override {
    EXPECT_EQ(scale, 100);
    Tightness = tightness;
    return Distance;
  }
};

TEST_F(TextStreamTest, OpticalKerningSetsTheDistanceBetweenOrigins) {
  TFixedKerner kerner;
  // The kerner is a local object registered by address, so it must be unregistered at the end of
  // the test, before it goes out of scope.
  SetOpticalKerner(&kerner);
  auto stream = MakeStream(u"AV");
  stream->KerningMode = 5;
  stream->UpdateKerning();
  // The kerner gives the distance from origin to origin, while the kerning is what is added to the
  // advance: 0.3 - 0.5 = -0.2.
  EXPECT_FLOAT_EQ(stream->GetChar(1)->Measured()->Kerning, 0.3f - test::kBoxAdvance);
  EXPECT_EQ(kerner.Tightness, 0.04f);
  // A distance of 0 keeps the pair kerning.
  kerner.Distance = 0;
  Font().Kerns[{u'A', u'V'}] = -0.05f;
  // The pair A and V has not changed, so without the reset the earlier optical result would stay
  // cached.
  stream->ResetKerning();
  stream->UpdateKerning();
  EXPECT_EQ(stream->GetChar(1)->Measured()->Kerning, -0.05f);
  SetOpticalKerner(nullptr);
}

TEST_F(TextStreamTest, ProxyLinesFollowTheParagraphs) {
  auto stream = MakeStream(u"ab\rc");
  stream->BoxWidth = 80;
  stream->LineSpacing = 1.5f;
  // A mark stands before the text of its paragraph and carries the paragraph's settings. Index 3
  // is the mark in front of c, so the second line takes its indent, alignment and bullet from
  // there, and the first line keeps a space before of 0.
  TTextStyle& second = *stream->GetChar(3)->TextStyle();
  second.SetSpaceBefore(true);
  second.SetFloatVar(kStyleSpaceBefore, 0.5f);
  second.SetFloatVar(kStyleLeftIndent, 4);
  second.SetAlignment(kAlignCentre);
  second.SetBullet(true);
  const auto lines = stream->MakeProxyLines();
  ASSERT_EQ(lines->Count(), 2);
  const TProxyLine& first = *(*lines)[0];
  const TProxyLine& next = *(*lines)[1];
  EXPECT_EQ(first.Count(), 3);
  EXPECT_EQ(next.Count(), 2);
  EXPECT_TRUE(next.GetProxy(0)->ParagraphMark);
  EXPECT_EQ(next.GetProxy(0)->SpacingAfter, 0.0f);
  EXPECT_EQ(first.SpaceBefore, 0.0f);
  EXPECT_EQ(next.SpaceBefore, 0.5f);
  EXPECT_EQ(next.LeftIndent, 4.0f);
  EXPECT_EQ(next.Alignment, kAlignCentre);
  EXPECT_TRUE(next.Bullet);
  EXPECT_EQ(next.LayoutWidth, 80.0f);
  EXPECT_EQ(next.LineSpacing, 1.5f);

  // A measured character before any measured mark is an inconsistency.
  stream->GetChar(0)->SetMeasured(nullptr);
  EXPECT_THROW(stream->MakeProxyLines(), EAssertionFailed);
}

TEST_F(TextStreamTest, PlacementsGiveBoundsAndEraseRecordsInABatch) {
  auto stream = MakeStream(u"ab");
  // Three characters of width 25, the mark included, reach from 0 to 75. With the baseline at 40,
  // an ascent of 35 and a descent of 10, the cells run from 5 to 50.
  test::PlaceOnBaseline(*stream, 0, 40, 25);
  // Applying placements only marks the bounds as out of date; the update below also finds the last
  // placed index and counts the selected characters.
  EXPECT_FALSE(stream->BoundsValid());
  stream->GetChar(2)->SetState(ccSelected, true);
  stream->UpdateBoundsIfNeeded();
  EXPECT_TRUE(stream->BoundsValid());
  EXPECT_EQ(stream->GetLastPlacedIndex(), 2);
  EXPECT_EQ(stream->SelectionCount(), 1);
  EXPECT_FLOAT_EQ(stream->CellBounds().Left, 0);
  EXPECT_FLOAT_EQ(stream->CellBounds().Right, 75);
  EXPECT_FLOAT_EQ(stream->CellBounds().Top, 5);
  EXPECT_FLOAT_EQ(stream->CellBounds().Bottom, 50);
  // The outline of the box font starts 0.05 em to the right of the origin, so the ink begins
  // further right than the cells.
  EXPECT_FLOAT_EQ(stream->InkBounds().Left, 2.5f);

  // Batches nest: two begins need two ends, and the batch stays active after the first end.
  stream->BeginEraseBatch();
  stream->BeginEraseBatch();
  // Moving all three characters by 10 inside the batch must leave an erase record for each old
  // place and list each character as moved.
  test::PlaceOnBaseline(*stream, 10, 40, 25);
  TReleaseList<TEraseChar> erase;
  TReleaseList<TTextChar> moved;
  stream->CollectRedraw(&erase, &moved);
  EXPECT_EQ(erase.Count(), 3);
  EXPECT_EQ(moved.Count(), 3);
  stream->EndEraseBatch();
  EXPECT_TRUE(stream->IsEraseBatchActive());
  stream->EndEraseBatch();
  EXPECT_FALSE(stream->IsEraseBatchActive());
  EXPECT_FALSE(stream->GetChar(1)->GetState(ccMoved));

  stream->GetChar(2)->SetState(ccHidden, true);
  stream->UpdateBounds();
  // A hidden character does not count as placed, so the last placed index falls back from b to a.
  EXPECT_EQ(stream->GetLastPlacedIndex(), 1);
}

TEST_F(TextStreamTest, FindTabStopUsesTheListThenTheDefaultGrid) {
  auto stream = MakeStream(u"x");
  stream->GetChar(0)->TextStyle()->SetFloatVar(kStyleSize, 10);
  stream->AddTabStop(15);
  stream->AddTabStop(30);
  stream->AddTabStop(45);
  // Stops of kind kTabDecimal report a full stop whatever character they hold. Kind 4 is reported
  // as kTabDecimal too, but with the stop's own character, here the comma.
  stream->TabStops[1].Alignment = kTabDecimal;
  stream->TabStops[1].DecimalChar = u',';
  stream->TabStops[2].Alignment = 4;
  stream->TabStops[2].DecimalChar = u',';
  struct Case {
    float X;
    int32_t Number;
    float Position;
    int32_t Kind;
    char16_t Decimal;
  };
  // A stop must lie strictly beyond X, so 30 finds the stop at 45 and not the one at 30. Past the
  // last stop the default grid takes over with Number -1: at the first mark's size of 10, 47 gives
  // 50 and 55 gives 60.
  const Case cases[] = {
      {0, 0, 15, kTabLeft, 0},        {20, 1, 30, kTabDecimal, u'.'}, {30, 2, 45, kTabDecimal, u','},
      {47, -1, 50, kTabLeft, 0},      {55, -1, 60, kTabLeft, 0},      {-5, 0, 15, kTabLeft, 0},
  };
  for (const Case& c : cases) {
    TTabStop tab;
    stream->FindTabStop(tab, c.X);
    EXPECT_EQ(tab.Number, c.Number) << c.X;
    EXPECT_EQ(tab.Position, c.Position) << c.X;
    EXPECT_EQ(tab.Alignment, c.Kind) << c.X;
    EXPECT_EQ(tab.DecimalChar, c.Decimal) << c.X;
  }
  // Without stops, before the grid's first step, on a small font.
  stream->ClearTabStops();
  stream->GetChar(0)->TextStyle()->SetFloatVar(kStyleSize, 0.2f);
  TTabStop tab;
  stream->FindTabStop(tab, -3);
  // The result is 1 and not 0.2, so the grid step does not shrink with a very small font, and a
  // negative X counts from the start of the line.
  EXPECT_EQ(tab.Position, 1.0f);
  EXPECT_EQ(tab.Number, -1);
}

TEST_F(TextStreamTest, SortAndNormalizeTabs) {
  auto stream = MakeStream();
  stream->BoxWidth = 50;
  for (float x : {30.0f, 0.0f, 10.0f, 60.0f, 10.0f, 50.0f, -2.0f}) stream->AddTabStop(x);
  // Marks the second of the two stops at 10, so that the check after sorting can tell them apart.
  stream->TabStops[4].Alignment = kTabRight;
  stream->SortTabs();
  std::vector<float> positions;
  for (const TTabStop& t : stream->TabStops) positions.push_back(t.Position);
  // Positions of 0 go behind the real ones, and the -2 comes out as 0 among them. Number is then
  // the index in the sorted list.
  EXPECT_EQ(positions, (std::vector<float>{10, 10, 30, 50, 60, 0, 0}));
  EXPECT_EQ(stream->TabStops[1].Alignment, kTabRight) << "equal positions keep their order";
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(stream->TabStops[i].Number, i);
  // With a box width of 50 the stops at 50 and 60 are dropped, as are the zeros. The two equal
  // stops at 10 both stay.
  stream->NormalizeTabs();
  ASSERT_EQ(stream->TabStops.size(), 3u);
  EXPECT_EQ(stream->TabStops[2].Position, 30.0f);
}

TEST_F(TextStreamTest, WordsOfOneLetterAreNotReported) {
  struct Case {
    std::u16string Text;
    std::vector<std::pair<int32_t, int32_t>> Words;
  };
  // Indices count the first mark: in "a bc" the word bc is 3 to 4. Punctuation and paragraph marks
  // end a word, while a digit inside, as in "ab1cd", rules out the whole word and not just a part
  // of it.
  const Case cases[] = {
      {u"a bc", {{3, 4}}},
      {u"ab cd.", {{1, 2}, {4, 5}}},
      {u"(ab) x", {{2, 3}}},
      {u"ab1cd ef", {{7, 8}}},
      {u"ab\rcd", {{1, 2}, {4, 5}}},
  };
  for (const Case& c : cases) {
    auto stream = MakeStream(c.Text);
    stream->UpdateBounds();
    std::vector<std::pair<int32_t, int32_t>> words;
    for (const TWordRange& w : stream->GetWordRanges(0, 99)) words.emplace_back(w.StartIndex, w.EndIndex);
    EXPECT_EQ(words, c.Words) << std::string(c.Text.begin(), c.Text.end());
  }
}

TEST_F(TextStreamTest, SpellingMarksTheCharactersOfUnknownWords) {
  auto stream = MakeStream(u"known wrng bc");
  stream->UpdateBounds();
  stream->CheckSpelling(0, 99);
  std::u16string marks;
  for (int32_t i = 1; i < stream->GetCharCount(); ++i)
    marks.push_back(stream->GetChar(i)->GetState(ccMisspelled) ? u'x' : u'.');
  // The fixture's checker knows "known" and "bc", so only the four letters of "wrng" at indices 7
  // to 10 are marked, not the spaces around them.
  EXPECT_EQ(marks, u"......xxxx...");
  EXPECT_EQ(stream->GetAnsiText(7, 9), "wrn");
  // The 13 characters of text and the first mark make 14; the end index of 1000 is cut to the
  // text.
  EXPECT_EQ(stream->GetAnsiText(0, 1000).size(), 14u);
}

TEST_F(TextStreamTest, StyleSettersChangeAllOrTheSelectedCharacters) {
  auto stream = MakeStream(u"abc");
  stream->GetChar(2)->SetState(ccSelected, true);
  // The last argument of these setters limits the change to selected characters, here only b at
  // index 2. With false, as for the fill slot, every character changes.
  stream->SetStyleVar(kStyleUnderline, 2, true);
  stream->SetFillSlot(kFillRefSlot, 77, false);
  stream->SetOutlineOn(true, true);
  stream->SetPenFlag1(true, true);
  EXPECT_EQ(stream->GetChar(1)->TextStyle()->GetIntVar(kStyleUnderline), 0);
  EXPECT_EQ(stream->GetChar(2)->TextStyle()->GetIntVar(kStyleUnderline), 2);
  EXPECT_EQ(stream->GetChar(3)->FillStyle()->GetFillRef(), 77);
  // Setting a slot on the stream must not alter the fill style's ChangeMask.
  EXPECT_EQ(stream->GetChar(3)->FillStyle()->ChangeMask, TextState()->DefaultFillStyle().ChangeMask);
  EXPECT_EQ(stream->GetChar(2)->FillStyle()->GetLineStyle(), 1);
  EXPECT_EQ(stream->GetChar(1)->FillStyle()->GetLineStyle(), 0);
  EXPECT_TRUE(stream->GetChar(2)->FillStyle()->GetPenFlag1());
  stream->SetOutlineOn(false, false);
  EXPECT_EQ(stream->GetChar(2)->FillStyle()->GetLineStyle(), 0);

  // The indent goes only to paragraph marks in the range: index 0 gets 6, while the ordinary
  // character at index 1 keeps 0. SetRangeMode below does change ordinary characters.
  stream->SetRangeIndent(0, 99, 6);
  stream->SetRangeMode(2, 3, kAlignRight);
  EXPECT_EQ(stream->GetChar(0)->TextStyle()->GetFloatVar(kStyleLeftIndent), 6.0f);
  EXPECT_EQ(stream->GetChar(1)->TextStyle()->GetFloatVar(kStyleLeftIndent), 0.0f);
  EXPECT_EQ(stream->GetChar(3)->TextStyle()->GetAlignment(), kAlignRight);
  EXPECT_EQ(stream->GetChar(1)->TextStyle()->GetAlignment(), kAlignLeft);
}

TEST_F(TextStreamTest, StepFontSizeMovesThroughPointSteps) {
  auto stream = MakeStream(u"a");
  const float pointsPerMm = 72.0f / 25.4f;
  // Sizes are held in millimetres, and SetStyleVar takes the raw bits of a slot, hence the
  // bit_cast.
  stream->SetStyleVar(kStyleSize, std::bit_cast<int32_t>(47.0f / pointsPerMm), false);
  stream->StepFontSize(1, false, 1.0f);
  EXPECT_NEAR(stream->GetChar(1)->TextStyle()->GetFloatVar(kStyleSize) * pointsPerMm, 50.0f, 1e-4);
  // The last argument is a scale, and the step is taken on the scaled size: 50 points at scale 2
  // count as 100, step down to 90, and are stored as 45. A scale of 0 changes nothing.
  stream->StepFontSize(-1, false, 2.0f);
  EXPECT_NEAR(stream->GetChar(1)->TextStyle()->GetFloatVar(kStyleSize) * 2 * pointsPerMm, 90.0f, 1e-4);
  const float before = stream->GetChar(1)->TextStyle()->GetFloatVar(kStyleSize);
  stream->StepFontSize(1, false, 0.0f);
  EXPECT_EQ(stream->GetChar(1)->TextStyle()->GetFloatVar(kStyleSize), before);
}

TEST_F(TextStreamTest, ParagraphMarksOfSelectedParagraphs) {
  auto stream = MakeStream(u"ab\rcd\ref");
  EXPECT_EQ(stream->GetParagraphMarks(false).size(), 3u);
  // The last character belongs to the paragraph whose mark is at index 6. Indices 4 and 5 share
  // the mark at 3, which must be returned once, so three selected characters give two marks.
  stream->GetChar(stream->GetCharCount() - 1)->SetState(ccSelected, true);
  auto marks = stream->GetParagraphMarks(true);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].get(), stream->GetChar(6));
  stream->GetChar(4)->SetState(ccSelected, true);
  stream->GetChar(5)->SetState(ccSelected, true);
  EXPECT_EQ(stream->GetParagraphMarks(true).size(), 2u);
}

TEST_F(TextStreamTest, FindStyleAtSkipsSpecialCharacters) {
  auto stream = MakeStream(u"ab");
  stream->InsertSpecialChar(0x95, 3, false, 2);
  TFillStyle* fill = nullptr;
  TTextStyle* style = nullptr;
  // With false the search goes back over the bullet at 3 to b at 2; with true the bullet itself
  // counts. Past the end, only the search with false still finds a character, and a negative index
  // finds none.
  ASSERT_TRUE(stream->FindStyleAt(3, false, fill, style));
  EXPECT_EQ(style, stream->GetChar(2)->TextStyle());
  ASSERT_TRUE(stream->FindStyleAt(3, true, fill, style));
  EXPECT_EQ(style, stream->GetChar(3)->TextStyle());
  EXPECT_TRUE(stream->FindStyleAt(50, false, fill, style));
  EXPECT_FALSE(stream->FindStyleAt(50, true, fill, style));
  EXPECT_FALSE(stream->FindStyleAt(-1, false, fill, style));
}

TEST_F(TextStreamTest, CloneIsDeepAndLeavesRunStateBehind) {
  auto stream = MakeStream(u"ab");
  stream->KerningMode = kKerningPairs;
  stream->BoxWidth = 30;
  stream->AddTabStop(5);
  stream->BeginEraseBatch();
  // A clone gets its own characters but shares their glyph boxes. Box width and tab stops go
  // along, while kerning mode, font resolver and the open erase batch stay behind.
  auto copy = stream->Clone();
  EXPECT_EQ(copy->GetText(0, 9), u"\rab");
  EXPECT_NE(copy->GetChar(1), stream->GetChar(1));
  EXPECT_EQ(copy->GetChar(1)->GlyphBox(), stream->GetChar(1)->GlyphBox());
  EXPECT_EQ(copy->BoxWidth, 30.0f);
  EXPECT_EQ(copy->TabStops.size(), 1u);
  EXPECT_EQ(copy->KerningMode, 0);
  EXPECT_EQ(copy->FontResolver, nullptr);
  EXPECT_EQ(stream->CloneForOwner()->FontResolver, stream->FontResolver) << "its owner's copy finds the same fonts";
  EXPECT_FALSE(copy->IsEraseBatchActive());
  stream->EndEraseBatch();
}

}  // namespace
}  // namespace zn
