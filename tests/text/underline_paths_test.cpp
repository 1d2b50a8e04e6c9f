/*
 * Follows underlines from the table of line offsets, through the joining of segments, to the paths
 * of a laid-out stream. Each character with an underline adds a segment per line; segments that
 * continue each other merge, and a path is finished into one closed quad per segment. A stream has
 * to be placed before its underlines are updated, since the segments come from the characters'
 * positions. Sizes and fills decide where a run is split into separate paths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "text_stream_support.h"

namespace zn {
namespace {

using test::TextStreamTest;

TEST(UnderlineGeometry, KindsGiveTheirLinesInEm) {
  struct Case {
    int32_t Kind;
    TUnderlineLine First;
    TUnderlineLine Second;
  };
  // Offsets are in em from the baseline, positive downwards, next to half the line's thickness.
  // Only kind 2 has a second line.
  const Case cases[] = {
      {0, {0, 0}, {0, 0}},           {1, {0.1f, 0.025f}, {0, 0}}, {2, {0.1f, 0.025f}, {0.2f, 0.025f}},
      {3, {-0.325f, 0.05f}, {0, 0}}, {4, {0.125f, 0.05f}, {0, 0}}, {5, {-0.85f, 0.025f}, {0, 0}},
      {6, {0, 0}, {0, 0}},           {-1, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // The 9s show that both results are overwritten: kinds without a line, such as 0, 6 and -1,
    // must give zeros and not leave the caller's values.
    TUnderlineLine first{9, 9}, second{9, 9};
    UnderlineGeometry(c.Kind, first, second);
    EXPECT_EQ(first.Offset, c.First.Offset) << c.Kind;
    EXPECT_EQ(first.HalfWidth, c.First.HalfWidth) << c.Kind;
    EXPECT_EQ(second.Offset, c.Second.Offset) << c.Kind;
    EXPECT_EQ(second.HalfWidth, c.Second.HalfWidth) << c.Kind;
  }
}

TEST(UnderlinePath, ContinuingSegmentsJoinIntoOne) {
  const float w = 0.5f;
  const float wUlps = std::nextafter(std::nextafter(w, 1.0f), 1.0f);
  struct Case {
    const char* Name;
    TPoint2D P0, P1;
    float HalfWidth;
    size_t Segments;
  };
  // The second segment joins the first when it starts where that one ends, runs the same way and
  // has the same half-width. Small deviations pass: a start 0.0005 off joins, one 0.01 off does
  // not.
  const Case cases[] = {
      {"continues", {10, 0}, {20, 0}, w, 1},
      {"within six units in the last place", {10, 0}, {20, 0}, wUlps, 1},
      {"within the join distance", {10.0005f, 0}, {20, 0}, w, 1},
      {"gap", {10.01f, 0}, {20, 0}, w, 2},
      {"other width", {10, 0}, {20, 0}, 0.6f, 2},
      {"turns", {10, 0}, {20, 1}, w, 2},
      {"turns back", {10, 0}, {5, 0}, w, 2},
  };
  for (const Case& c : cases) {
    auto path = MakeRef<TUnderlinePath>();
    path->AddSegment({0, 0}, {10, 0}, w);
    path->AddSegment(c.P0, c.P1, c.HalfWidth);
    EXPECT_EQ(path->Segments().size(), c.Segments) << c.Name;
    if (c.Segments == 1) {
      // Joining moves the end of the existing segment to the new end point.
      EXPECT_EQ(path->Segments()[0].P1.X, c.P1.X) << c.Name;
    }
  }
}

TEST(UnderlinePath, QuadsRunAlongTheLeftNormalFirst) {
  auto path = MakeRef<TUnderlinePath>();
  path->AddSegment({0, 0}, {10, 0}, 1);
  path->AddSegment({5, 5}, {5, 9}, 0.5f);
  path->Finish();
  ASSERT_EQ(path->Polygons().size(), 2u);
  const TTransformedBounds& a = path->Polygons()[0];
  // Each quad has five points, the last repeating the first to close it. The first side is offset
  // by (-dy, dx) times the half-width, so the direction (1, 0) starts at y = 1. For the second
  // segment, running along (0, 1), that side lies at x = 5 - 0.5 = 4.5.
  const TPoint2D expected[] = {{0, 1}, {10, 1}, {10, -1}, {0, -1}, {0, 1}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(a[k].X, expected[k].X) << k;
    EXPECT_FLOAT_EQ(a[k].Y, expected[k].Y) << k;
  }
  const TTransformedBounds& b = path->Polygons()[1];
  EXPECT_FLOAT_EQ(b[0].X, 4.5f);
  EXPECT_FLOAT_EQ(b[0].Y, 5.0f);
  EXPECT_FLOAT_EQ(b[2].X, 5.5f);
  EXPECT_FLOAT_EQ(b[2].Y, 9.0f);
}

template <class F>
void ForRange(TZNTextStream& stream, int32_t first, int32_t last, F&& change) {
  // The range includes its last character.
  for (int32_t i = first; i <= last; ++i) change(*stream.GetChar(i));
}

class UnderlineTest : public TextStreamTest {
 protected:
  // "abcd" at size 10 on the baseline y = 40, 6 mm per character, with
  // the underline kind set on characters 1..4.
  TRef<TZNTextStream> Underlined(int32_t kind) {
    auto stream = MakeStream(u"abcd");
    for (int32_t i = 0; i < stream->GetCharCount(); ++i) {
      stream->GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, 10);
      // Character 0 is the leading paragraph mark; it gets the size but no underline.
      if (i > 0) stream->GetChar(i)->TextStyle()->SetIntVar(kStyleUnderline, kind);
    }
    return stream;
  }
  // Changes to styles have to come before this call, as the underlines are built from them at its
  // end.
  void Layout(TZNTextStream& stream) {
    test::PlaceOnBaseline(stream, 0, 40, 6);
    stream.UpdateBounds();
    stream.UpdateUnderlines();
  }
};

TEST_F(UnderlineTest, AStraightRunGivesOneSegmentPerLine) {
  auto stream = Underlined(1);
  Layout(*stream);
  const TUnderlinePaths& paths = stream->Underlines();
  ASSERT_EQ(paths.Count(), 1);
  const TUnderlinePath& path = *paths.GetPath(0);
  ASSERT_EQ(path.Segments().size(), 1u);
  // The paragraph mark takes the first 6 mm, so the four characters span 6 to 30. At size 10 the
  // line lies 0.1 * 10 = 1 below the baseline at 40, and its half-width is 0.025 * 10 = 0.25.
  EXPECT_FLOAT_EQ(path.Segments()[0].P0.X, 6);
  EXPECT_FLOAT_EQ(path.Segments()[0].P1.X, 30);
  EXPECT_FLOAT_EQ(path.Segments()[0].P0.Y, 41);
  EXPECT_FLOAT_EQ(path.Segments()[0].HalfWidth, 0.25f);
  EXPECT_EQ(path.FillRef, stream->GetChar(1)->FillStyle()->GetFillRef());
  EXPECT_EQ(path.Polygons().size(), 1u);
  EXPECT_EQ(paths.GetPath(1), nullptr);
  EXPECT_EQ(paths.GetPath(-1), nullptr);
}

TEST_F(UnderlineTest, RunsSplitBySizeAndFillAndKindTwoDoubles) {
  struct Case {
    const char* Name;
    int32_t Kind;
    std::function<void(TZNTextStream&)> Change;
    int32_t Paths;
  };
  // The last number is the count of paths. A new size or fill starts another path, and a double
  // underline has one path per line, so a size change within it gives 2 * 2 = 4. A character
  // without underline in the middle also splits the run.
  const Case cases[] = {
      {"size change", 1, [](TZNTextStream& s) { ForRange(s, 3, 4, [](TTextChar& c) { c.TextStyle()->SetFloatVar(kStyleSize, 12); }); }, 2},
      {"fill change", 1, [](TZNTextStream& s) { ForRange(s, 3, 4, [](TTextChar& c) { c.FillStyle()->SetInt(kFillRefSlot, 3); }); }, 2},
      {"double underline", 2, [](TZNTextStream&) {}, 2},
      {"double underline, size change", 2,
       [](TZNTextStream& s) { ForRange(s, 3, 4, [](TTextChar& c) { c.TextStyle()->SetFloatVar(kStyleSize, 12); }); }, 4},
      {"gap without underline", 4, [](TZNTextStream& s) { s.GetChar(2)->TextStyle()->SetIntVar(kStyleUnderline, 0); },
       2},
      {"no underline", 0, [](TZNTextStream&) {}, 0},
  };
  for (const Case& c : cases) {
    auto stream = Underlined(c.Kind);
    c.Change(*stream);
    Layout(*stream);
    EXPECT_EQ(stream->Underlines().Count(), c.Paths) << c.Name;
  }
}

TEST_F(UnderlineTest, CharactersBeyondTheLastPlacedGetNone) {
  auto stream = Underlined(1);
  test::PlaceOnBaseline(*stream, 0, 40, 6);
  // The character is hidden only after it was placed. The line has to end at 24, behind character
  // 3, and not at 30.
  stream->GetChar(4)->SetState(ccHidden, true);
  stream->UpdateBounds();
  stream->UpdateUnderlines();
  ASSERT_EQ(stream->Underlines().Count(), 1);
  EXPECT_FLOAT_EQ(stream->Underlines().GetPath(0)->Segments()[0].P1.X, 24);

  auto copy = stream->Clone();
  ASSERT_EQ(copy->Underlines().Count(), 1);
  // The clone has a path object of its own, not a shared one.
  EXPECT_NE(copy->Underlines().GetPath(0), stream->Underlines().GetPath(0));
}

TEST_F(UnderlineTest, CharactersOnAnArcKeepTheirOwnSegments) {
  auto stream = Underlined(1);
  const auto lines = stream->MakeProxyLines();
  float angle = 0;
  for (TProxyChar* p : (*lines)[0]->Proxies) {
    // The points lie on a circle of radius 20 around (0, 20). A step of 0.3 radians covers an arc
    // of 20 * 0.3 = 6, which matches the advance.
    p->X = 20 * std::sin(angle);
    p->Y = 20 - 20 * std::cos(angle);
    p->Angle = angle;
    p->Advance = 6;
    angle += 0.3f;
  }
  stream->ApplyPlacements(*lines);
  stream->UpdateBounds();
  stream->UpdateUnderlines();
  ASSERT_EQ(stream->Underlines().Count(), 1);
  // Neighbouring segments differ in direction by 0.3 radians and so cannot join, but size, fill
  // and kind are equal, so all four stay in one path.
  EXPECT_EQ(stream->Underlines().GetPath(0)->Segments().size(), 4u);
}

}  // namespace
}  // namespace zn
