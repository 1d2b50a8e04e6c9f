/*
 * Tests the geometry of a single text character. Its style gives a matrix of width scale, slant
 * and rotation; a measured glyph adds metrics and ink bounds, and ApplyPlacement adds position,
 * width, angle and baseline shift. Quads, caret, underline and hit tests need that placement and
 * answer false without it. Coordinates have y pointing down, so ascent lies at smaller y, and a
 * positive quarter turn takes (x, y) to (-y, x).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "text/text_char.h"
#include "text_test_support.h"
#include "support/point_near.h"

namespace zn {
namespace {

using zn::test::ExpectNear;

// Style and placement angles are in radians; the tests multiply degrees by this.
constexpr float kDeg = static_cast<float>(std::numbers::pi / 180.0);

// The matrix is returned by value, so it outlives the character made here.
TAffineMatrix MatrixForSlant(float slantDeg) {
  auto cRef = MakeRef<TTextChar>();
  TTextChar& c = *cRef;
  auto s = MakeRef<TTextStyle>();
  s->SetFloatVar(kStyleSlant, slantDeg * kDeg);
  c.SetTextStyle(s);
  return c.GetMatrix();
}

TEST(TextCharGeometry, SlantActsWithinEightyFiveDegrees) {
  // Both slants are beyond the limit and are cut back to 85, so the matrices are exactly equal.
  EXPECT_EQ(MatrixForSlant(89), MatrixForSlant(88));
  EXPECT_EQ(MatrixForSlant(-89), MatrixForSlant(-120));
  const TAffineMatrix at85 = MatrixForSlant(85), at89 = MatrixForSlant(89);
  EXPECT_NEAR(at89.M21, at85.M21, 1e-4f);
  // M21 is the tangent of the slant. At the limit that is tan 85 = 1 / tan 5, about 11.43.
  EXPECT_NEAR(at89.M21, 1.0f / std::tan(5 * kDeg), 1e-4f);
  EXPECT_NEAR(MatrixForSlant(45).M21, 1.0f, 1e-5f);
  EXPECT_NEAR(MatrixForSlant(0).M21, 0.0f, 1e-6f);
}

// The second point proves the order. Shearing before scaling would take (0, 1) to (1, 1), then (2,
// 1), and turned to (-1, 2) instead of (-1, 1).
TEST(TextCharGeometry, MatrixScalesWidthThenShearsThenTurns) {
  auto cRef = MakeRef<TTextChar>();
  TTextChar& c = *cRef;
  auto s = MakeRef<TTextStyle>();
  s->SetScaleVar(kStyleWidthScale, 2.0f);
  s->SetFloatVar(kStyleSlant, 45 * kDeg);
  s->SetFloatVar(kStyleRotation, 90 * kDeg);
  c.SetTextStyle(s);
  const TAffineMatrix m = c.GetMatrix();
  EXPECT_EQ(m.DX, 0);
  EXPECT_EQ(m.DY, 0);
  // (1, 0) -> (2, 0) -> (2, 0) -> turned a quarter: (0, 2).
  ExpectNear(AffineTransformPt(m, {1, 0}), {0, 2}, 1e-4f);
  // (0, 1) -> (0, 1) -> sheared (1, 1) -> turned: (-1, 1).
  ExpectNear(AffineTransformPt(m, {0, 1}), {-1, 1}, 1e-4f);
  EXPECT_EQ(c.GetStyleMatrix(), AffineToElements(m));

  // Once placed, the cell angle turns it further.
  c.SetMeasured(MakeRef<TMeasuredGlyph>());
  // The cell angle of -90 cancels the style's rotation of 90, which leaves just the doubled width
  // for (1, 0).
  c.ApplyPlacement(*test::PlaceAt(0, 0, 1, -90 * kDeg));
  ExpectNear(AffineTransformPt(c.GetMatrix(), {1, 0}), {2, 0}, 1e-4f);
}

TEST(TextCharGeometry, UnplacedCharacterHasNoPlacedGeometry) {
  auto c = test::MakeChar();
  TPoint2D p, q;
  TAffineMatrix m;
  TTransformedBounds quad;
  TRect2D r;
  // Left without values on purpose of the test: the calls answer false, so nothing may read them.
  float a, d, w;
  EXPECT_FALSE(c->GetOrigin(p));
  EXPECT_FALSE(c->GetShiftVector(p));
  EXPECT_FALSE(c->GetBaselinePoint(p));
  EXPECT_FALSE(c->GetGlyphMatrix(m));
  EXPECT_FALSE(c->GetCellQuad(quad));
  EXPECT_FALSE(c->GetGlyphQuad(quad));
  EXPECT_FALSE(c->GetGlyphBounds(r));
  EXPECT_FALSE(c->GetCaretLine(p, q));
  EXPECT_FALSE(c->GetUnderlineSegment(p, q, 1));
  EXPECT_FALSE(c->GetCellMetrics(a, d, w));
  EXPECT_EQ(c->GetCellAngle(), 0);
  EXPECT_EQ(c->GetCellShift(), 0);
  EXPECT_FALSE(c->HitTest({3, -3}, nullptr, true, true, 1));
}

TEST(TextCharGeometry, SizeScaleUsesCaseScaleAndWidthScale) {
  auto c = test::MakeChar({.Size = 20});
  c->TextStyle()->SetScaleVar(kStyleWidthScale, 1.5f);
  // The case scale comes from the measured glyph and applies to both directions, the width scale
  // to the horizontal alone: v = 20 * 0.66 = 13.2 and h = 13.2 * 1.5 = 19.8.
  c->Measured()->CaseScale = kSuperSubScale;
  float h, v;
  EXPECT_TRUE(c->GetSizeScale(h, v));
  EXPECT_FLOAT_EQ(v, 20 * 0.66f);
  EXPECT_FLOAT_EQ(h, 20 * 0.66f * 1.5f);
  // Without a measured glyph the case scale drops out and the plain size remains.
  c->SetMeasured(nullptr);
  EXPECT_TRUE(c->GetSizeScale(h, v));
  EXPECT_FLOAT_EQ(v, 20);
}

TEST(TextCharGeometry, QuadsCaretAndUnderlineOfAStraightCell) {
  // Size 10, ascent 0.7, descent 0.2, ink (0.1, 0) - (0.5, 0.7) y up.
  auto c = test::MakeChar();
  auto p = test::PlaceAt(100, 50, 6);
  p->BaselineShift = 2;
  c->ApplyPlacement(*p);

  TTransformedBounds q;
  // The cell ignores the baseline shift: with the baseline at 50 it runs from 50 - 7 to 50 + 2.
  // Corners go top left, top right, bottom right, bottom left, and the fifth repeats the first to
  // close the outline.
  ASSERT_TRUE(c->GetCellQuad(q));
  ExpectNear(q[0], {100, 43}, 1e-4f);
  ExpectNear(q[1], {106, 43}, 1e-4f);
  ExpectNear(q[2], {106, 52}, 1e-4f);
  ExpectNear(q[3], {100, 52}, 1e-4f);
  EXPECT_EQ(q[4], q[0]);

  // The glyph sits on the baseline shifted 2 up.
  ASSERT_TRUE(c->GetGlyphQuad(q));
  ExpectNear(q[0], {101, 41}, 1e-4f);
  ExpectNear(q[2], {105, 48}, 1e-4f);
  EXPECT_EQ(q[4], q[0]);
  TRect2D r;
  ASSERT_TRUE(c->GetGlyphBounds(r));
  EXPECT_NEAR(r.Left, 101, 1e-4f);
  EXPECT_NEAR(r.Bottom, 48, 1e-4f);

  TPoint2D a, b;
  ASSERT_TRUE(c->GetCaretLine(a, b));
  // The caret stands at the far edge of the cell and does follow the shift: from baseline 48 it
  // covers 0.8 of the ascent and 0.8 of the descent, from 42.4 to 49.6.
  ExpectNear(a, {106, 48 - 0.8f * 7}, 1e-4f);
  ExpectNear(b, {106, 48 + 0.8f * 2}, 1e-4f);
  ASSERT_TRUE(c->GetUnderlineSegment(a, b, 1.5f));
  // The underline is measured from the unshifted baseline, 50 + 1.5, so raised text keeps its line
  // level with its neighbours.
  ExpectNear(a, {100, 51.5f}, 1e-4f);
  ExpectNear(b, {106, 51.5f}, 1e-4f);

  TAffineMatrix g;
  ASSERT_TRUE(c->GetGlyphMatrix(g));
  // The glyph matrix takes outline points in units of the font size with y down: (0.5, -0.7)
  // becomes (100 + 5, 48 - 7).
  ExpectNear(AffineTransformPt(g, {0.5f, -0.7f}), {105, 41}, 1e-4f);
}

TEST(TextCharGeometry, TurnedCellTurnsQuadsShiftAndCaret) {
  auto c = test::MakeChar();
  auto p = test::PlaceAt(0, 0, 6, 90 * kDeg);
  p->BaselineShift = 2;
  c->ApplyPlacement(*p);
  TPoint2D d;
  ASSERT_TRUE(c->GetShiftVector(d));
  // A shift of 2 upwards is (0, -2) before the turn and (2, 0) after it.
  ExpectNear(d, {2, 0}, 1e-4f);
  TTransformedBounds q;
  ASSERT_TRUE(c->GetCellQuad(q));
  // Top left (0, -7) turns to (7, 0), and bottom right (6, 2) to (-2, 6).
  ExpectNear(q[0], {7, 0}, 1e-4f);
  ExpectNear(q[1], {7, 6}, 1e-4f);
  ExpectNear(q[2], {-2, 6}, 1e-4f);
  TPoint2D a, b;
  ASSERT_TRUE(c->GetCaretLine(a, b));
  // Before the turn the upper end is (6, -2 - 5.6), which becomes (7.6, 6).
  ExpectNear(a, {2 + 5.6f, 6}, 1e-4f);
  ExpectNear(b, {2 - 1.6f, 6}, 1e-4f);
  ASSERT_TRUE(c->GetUnderlineSegment(a, b, 1));
  ExpectNear(a, {-1, 0}, 1e-4f);
  ExpectNear(b, {-1, 6}, 1e-4f);
}

TEST(TextCharGeometry, GlyphQuadNeedsValidInkBounds) {
  auto c = test::MakeChar({.Ink = {}});
  c->ApplyPlacement(*test::PlaceAt(0, 0));
  TTransformedBounds q;
  EXPECT_FALSE(c->GetGlyphQuad(q));
  EXPECT_EQ(c->Cell()->Radius, 0);
  // Even a tolerance of 100 at the origin finds nothing, because without ink there is no quad to
  // grow.
  EXPECT_FALSE(c->HitTest({0, 0}, nullptr, true, true, 100));
}

TEST(TextCharGeometry, HitTestByQuadInsideAndNearTheOutline) {
  // Glyph ink from (1, -7) to (5, 0) in the document.
  auto c = test::MakeChar();
  c->ApplyPlacement(*test::PlaceAt(0, 0));
  // The tolerance first widens the quad and then sets how near the outline a point must be. With
  // 0.2 the left edge moves from 1 to 0.8, so x = 0.5 misses; with 0.6 it moves to 0.4, so x = 0.7
  // is a hit when the quad is enough.
  const struct {
    TPoint2D P;
    bool Inside, QuadOnly;
    float Tolerance;
    bool Hit;
  } cases[] = {
      {{3, -3}, true, false, 0.1f, true},    // inside the outline
      {{3, -3}, false, false, 0.1f, false},  // inside, but only the outline counts
      {{3, -3}, false, true, 0.1f, true},    // the quad is enough
      {{1, -3}, false, false, 0.1f, true},   // on the left edge
      {{0.95f, -3}, false, false, 0.2f, true},
      {{0.5f, -3}, false, false, 0.2f, false},  // outside the grown quad
      {{0.7f, -3}, false, true, 0.6f, true},   // the grown quad is enough
      {{3, 1}, true, true, 0.1f, false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(c->HitTest(k.P, nullptr, k.Inside, k.QuadOnly, k.Tolerance), k.Hit)
        << k.P.X << "," << k.P.Y << " tol " << k.Tolerance;
}

TEST(TextCharGeometry, HitTestWorksInTheSpaceOfTheGivenMatrix) {
  auto c = test::MakeChar();
  c->ApplyPlacement(*test::PlaceAt(0, 0));
  // The view shows the document twice as large, moved by (10, 100).
  auto view = TMatrixObj::CreateScaleOffset(2, 2, 10, 100);
  // The point is given in view coordinates: (3, -3) maps to (2 * 3 + 10, 2 * -3 + 100) = (16, 94).
  EXPECT_TRUE(c->HitTest({16, 94}, view.get(), true, false, 0.5f));   // document (3, -3)
  EXPECT_TRUE(c->HitTest({12, 94}, view.get(), false, false, 0.5f));  // document (1, -3), on the edge
  // The point is 4 view units from the nearest side of the ink, far beyond the tolerance.
  EXPECT_FALSE(c->HitTest({16, 94}, view.get(), false, false, 0.5f));
  // A document point passed as it stands misses, since in the view the ink covers (12, 86) to (20,
  // 100).
  EXPECT_FALSE(c->HitTest({3, -3}, view.get(), true, false, 0.5f));
}

TEST(TextCharGeometry, HitTestWithoutOutlineAnswersOnlyForTheQuad) {
  auto c = test::MakeChar({.WithOutline = false});
  c->ApplyPlacement(*test::PlaceAt(0, 0));
  EXPECT_TRUE(c->HitTest({3, -3}, nullptr, true, true, 0.1f));
  // A point within the ink bounds is no hit here, as there is no outline to test it against.
  EXPECT_FALSE(c->HitTest({3, -3}, nullptr, true, false, 0.1f));
}

}  // namespace
}  // namespace zn
