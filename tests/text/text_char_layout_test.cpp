/*
 * Checks the arithmetic that turns a character's style and measured glyph into a cell or a proxy,
 * and the way a placed proxy is written back to the character. MakeUnplacedCell and MakeProxy give
 * values without a position; ApplyPlacement then stores the position in the cell, sets the state
 * bits and hands back an erase record when a shown character has changed. The tests clear ccMoved
 * by hand between placements, so that a set bit can only come from the next one.
 */
#include <gtest/gtest.h>

#include "text/text_char.h"
#include "text_test_support.h"

namespace zn {
namespace {

// Size 10, width scale 1.5, spacing 0.05 em, baseline shift 0.1 em; measured
// advance 0.6, kerning -0.1, case shift 0.25: horizontal scale 15.
TRef<TTextChar> StyledChar(char16_t code, float advance = 0.6f) {
  auto c = test::MakeChar({.Code = code, .Advance = advance, .Kerning = -0.1f});
  c->TextStyle()->SetScaleVar(kStyleWidthScale, 1.5f);
  c->TextStyle()->SetFloatVar(kStyleSpacing, 0.05f);
  c->TextStyle()->SetFloatVar(kStyleBaselineShift, 0.1f);
  c->Measured()->CaseShift = 0.25f;
  return c;
}

TEST(TextCharLayout, UnplacedCellFromTheMeasuredGlyph) {
  auto c = StyledChar(u'A');
  auto cell = c->MakeUnplacedCell(0.2f);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->X, 0);
  EXPECT_EQ(cell->Y, 0);
  EXPECT_EQ(cell->Angle, 0);
  EXPECT_FLOAT_EQ(cell->Ascent, 7);
  EXPECT_FLOAT_EQ(cell->Descent, 2);
  // The style's shift and the case shift add up and scale with the size alone, not with the width
  // scale: 10 * 0.35 = 3.5.
  EXPECT_FLOAT_EQ(cell->BaselineShift, 10 * (0.1f + 0.25f));
  // Spacing, glyph advance, kerning and tracking are summed in em before the horizontal scale is
  // applied: 15 * 0.75 = 11.25.
  EXPECT_FLOAT_EQ(cell->Advance, 15 * (0.05f + 0.6f - 0.1f + 0.2f));

  // Without a measured glyph there is nothing to compute from, so callers must expect null from
  // both calls.
  c->SetMeasured(nullptr);
  EXPECT_FALSE(c->MakeUnplacedCell(0.2f));
  EXPECT_FALSE(c->MakeProxy(1, 0.2f));
}

TEST(TextCharLayout, TrackingRulesOfCellsAndProxies) {
  // Cells skip tracking only for a paragraph mark without advance; proxies
  // for every glyph without advance.
  const struct {
    char16_t Code;
    uint16_t Kind;
    float Advance;
    bool CellTracked, ProxyTracked;
  } cases[] = {
      {u'A', 0, 0.6f, true, true},  {13, 0, 0.0f, false, false}, {13, 0, 0.3f, true, true},
      {u'A', 0, 0.0f, true, false}, {13, 2, 0.0f, true, false},
  };
  for (const auto& k : cases) {
    auto c = StyledChar(k.Code, k.Advance);
    c->SetKind(k.Kind);
    // With an advance of 0.6 the untracked cell is 15 * 0.55 = 8.25 wide, and tracking adds 15 *
    // 0.2 = 3. Code 13 with kind 2 is not a paragraph mark, so its cell is tracked even at zero
    // advance.
    const float base = 15 * (0.05f + k.Advance - 0.1f);
    EXPECT_FLOAT_EQ(c->MakeUnplacedCell(0.2f)->Advance, k.CellTracked ? base + 15 * 0.2f : base)
        << int(k.Code) << "/" << k.Kind << "/" << k.Advance;
    auto p = c->MakeProxy(1, 0.2f);
    // The glyph's own advance is absent here because a proxy carries it in Width. Tracked spacing
    // is 15 * 0.15 = 2.25, untracked 15 * -0.05 = -0.75.
    const float spacing = 15 * ((k.ProxyTracked ? 0.2f : 0.0f) + 0.05f - 0.1f);
    EXPECT_FLOAT_EQ(p->SpacingAfter, spacing) << int(k.Code) << "/" << k.Kind << "/" << k.Advance;
  }
}

TEST(TextCharLayout, ProxyCarriesWidthFlagsAndMetrics) {
  auto c = StyledChar(u'A');
  // The first argument widens the blank only: with 3 the letter and the tab keep 0.6 * 15 = 9,
  // while the space below becomes 27.
  auto p = c->MakeProxy(3, 0);
  ASSERT_TRUE(p);
  EXPECT_TRUE(c->Cell()) << "a proxy gives the character an unplaced cell";
  EXPECT_EQ(p->Char, c.get());
  EXPECT_EQ(p->Code, u'A');
  EXPECT_FALSE(p->WhiteSpace);
  EXPECT_FLOAT_EQ(p->Width, 0.6f * 15);
  EXPECT_EQ(p->ShrinkAllowance, 0);
  EXPECT_FLOAT_EQ(p->Ascent, 7);
  EXPECT_FLOAT_EQ(p->Descent, 2);
  EXPECT_FLOAT_EQ(p->BaselineShift, 3.5f);

  auto space = StyledChar(32);
  auto s = space->MakeProxy(3, 0);
  EXPECT_TRUE(s->WhiteSpace);
  EXPECT_FLOAT_EQ(s->Width, 0.6f * 15 * 3);
  EXPECT_FLOAT_EQ(s->ShrinkAllowance, -s->Width);

  auto tab = StyledChar(9);
  auto t = tab->MakeProxy(3, 0);
  EXPECT_TRUE(t->Tab);
  EXPECT_TRUE(t->WhiteSpace);
  EXPECT_FLOAT_EQ(t->Width, 0.6f * 15);

  auto mark = StyledChar(13);
  EXPECT_TRUE(mark->MakeProxy(1, 0)->ParagraphMark);
}

TEST(TextCharLayout, FirstPlacementShowsTheCharacterWithoutEraseRecord) {
  auto c = test::MakeChar();
  auto p = test::PlaceAt(10, 20);
  p->LineStart = true;
  p->LineOffset = 4;
  // Nothing has been shown yet, so there is no old area and the returned reference is null. The
  // proxy's line start ends up as a state bit, its line offset in the cell.
  EXPECT_FALSE(c->ApplyPlacement(*p));
  EXPECT_TRUE(c->GetState(ccVisible));
  EXPECT_FALSE(c->GetState(ccHidden));
  EXPECT_TRUE(c->GetState(ccMoved));
  EXPECT_TRUE(c->GetState(ccLineStart));
  const TPackedCell& cell = *c->Cell();
  EXPECT_EQ(cell.X, 10);
  EXPECT_EQ(cell.Y, 20);
  EXPECT_EQ(cell.LineOffset, 4);
  EXPECT_EQ(cell.Ascent, 7);
  EXPECT_EQ(cell.Descent, 2);
  // Farthest ink corner (1, -7) or (5, -7) from the origin: sqrt(74).
  EXPECT_NEAR(cell.Radius, std::sqrt(74.0f), 1e-4f);
}

TEST(TextCharLayout, SamePlacementAgainChangesNothing) {
  auto c = test::MakeChar();
  c->ApplyPlacement(*test::PlaceAt(10, 20));
  c->SetState(ccMoved, false);  // redrawn
  EXPECT_FALSE(c->ApplyPlacement(*test::PlaceAt(10, 20)));
  EXPECT_FALSE(c->GetState(ccMoved));
}

TEST(TextCharLayout, MoveReturnsTheOldQuads) {
  auto c = test::MakeChar();
  c->ApplyPlacement(*test::PlaceAt(10, 20));
  c->SetState(ccMoved, false);
  TTransformedBounds oldCell, oldGlyph;
  ASSERT_TRUE(c->GetCellQuad(oldCell));
  ASSERT_TRUE(c->GetGlyphQuad(oldGlyph));

  // Each row differs from the one before in a single value, so every step proves that this value
  // alone is enough to count as a move.
  const struct {
    float X, Y, Advance, Angle, Shift;
  } moves[] = {{11, 20, 6, 0, 0}, {11, 21, 6, 0, 0}, {11, 21, 7, 0, 0}, {11, 21, 7, 0.5f, 0}, {11, 21, 7, 0.5f, 1}};
  for (const auto& m : moves) {
    auto p = test::PlaceAt(m.X, m.Y, m.Advance, m.Angle);
    p->BaselineShift = m.Shift;
    TRef<TEraseChar> erase = c->ApplyPlacement(*p);
    ASSERT_TRUE(erase) << m.X << "," << m.Y << "," << m.Advance << "," << m.Angle << "," << m.Shift;
    EXPECT_TRUE(erase->CellValid);
    EXPECT_TRUE(erase->GlyphValid);
    // The record must hold the quads from before the call, since by now the cell already describes
    // the new place.
    EXPECT_EQ(erase->CellQuad, oldCell);
    EXPECT_EQ(erase->GlyphQuad, oldGlyph);
    EXPECT_TRUE(c->GetState(ccMoved));
    c->SetState(ccMoved, false);
    // The new place becomes the old one for the next row.
    c->GetCellQuad(oldCell);
    c->GetGlyphQuad(oldGlyph);
  }
}

TEST(TextCharLayout, UnplacedProxyHidesTheCharacter) {
  auto c = test::MakeChar();
  c->ApplyPlacement(*test::PlaceAt(10, 20));
  auto p = test::PlaceAt(10, 20);
  p->NotPlaced = true;
  // NotPlaced wins over the position in the same proxy, although that position is the one already
  // shown.
  c->ApplyPlacement(*p);
  EXPECT_FALSE(c->GetState(ccVisible));
  EXPECT_TRUE(c->GetState(ccHidden));
  // Shown again, it counts as new: no old area to erase.
  c->SetState(ccMoved, false);
  EXPECT_FALSE(c->ApplyPlacement(*test::PlaceAt(30, 20)));
  EXPECT_TRUE(c->GetState(ccVisible));
  EXPECT_FALSE(c->GetState(ccHidden));
  EXPECT_TRUE(c->GetState(ccMoved));
}

TEST(TextCharLayout, PlacementWithoutMeasuredGlyphStillKeepsTheCell) {
  auto cRef = MakeRef<TTextChar>();
  TTextChar& c = *cRef;
  c.ApplyPlacement(*test::PlaceAt(10, 20));
  ASSERT_TRUE(c.Cell());
  EXPECT_EQ(c.Cell()->X, 10);
}

TEST(TextCharLayout, EraseRecordNeedsACellOrAGlyph) {
  auto bareRef = MakeRef<TTextChar>();
  TTextChar& bare = *bareRef;
  EXPECT_FALSE(bare.MakeEraseRecord());
  // A glyph with empty ink still gets a cell when placed, so the record is made with only its cell
  // half valid.
  auto inkless = test::MakeChar({.Ink = {}});
  inkless->ApplyPlacement(*test::PlaceAt(0, 0));
  auto e = inkless->MakeEraseRecord();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->CellValid);
  EXPECT_FALSE(e->GlyphValid);
}

}  // namespace
}  // namespace zn
