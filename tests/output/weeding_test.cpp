/*
 * Checks the geometry of weed lines, the extra cuts around and between cut objects. The tests
 * start with the line spans that objects break into pieces, go on to the gaps and lines a box
 * maker derives from a set of curves, and end with whole cut groups built by MakeJob. A weed box
 * comes back as one curve: contour 0 is the closed outline and the contours after it are line
 * pieces, so many checks rest on contour counts. Coordinates are small whole numbers for the most
 * part, so that results can be compared exactly.
 */
#include <gtest/gtest.h>

#include "cut_job_fixtures.h"
#include "output/cutting/weed_box_maker.h"

namespace zn {
namespace {

using test::MakeJob;

// Reduces each span to the coordinate that varies, Y for a vertical span and X for a horizontal
// one. The direction is kept, so a span drawn from 100 to 0 gives the pair {100, 0}.
std::vector<std::pair<float, float>> Ranges(const TLineSpanList& Spans) {
  std::vector<std::pair<float, float>> Result;
  for (const TLineSpan& S : Spans) Result.push_back(S.Vertical ? std::pair{S.A.Y, S.B.Y} : std::pair{S.A.X, S.B.X});
  return Result;
}

using TRanges = std::vector<std::pair<float, float>>;

// Spans run in either direction, and the pieces keep it: 100..0 cut by 20..30 leaves 100..30 and
// 20..0. Touching at an end is not a cut, so 0..100 against 100..120 returns false and stays
// whole, while an interval that covers the span leaves nothing.
TEST(LineSpan, CutsLeavePiecesOutsideTheInterval) {
  struct Case {
    float From, To, Lo, Hi;
    bool Cut;
    TRanges Pieces;
  };
  const Case Cases[] = {
      {0, 100, 20, 30, true, {{0, 20}, {30, 100}}},
      {0, 100, -10, 10, true, {{10, 100}}},
      {0, 100, 100, 120, false, {{0, 100}}},
      {0, 100, -10, 110, true, {}},
      {0, 100, 0, 100, true, {}},
      {100, 0, 20, 30, true, {{100, 30}, {20, 0}}},
      {100, 0, 90, 120, true, {{90, 0}}},
      {100, 0, 100, 120, false, {{100, 0}}},
  };
  for (const Case& C : Cases) {
    for (bool Vertical : {false, true}) {
      TLineSpanList Spans{Vertical ? TLineSpan::CreateV(C.From, C.To, 5) : TLineSpan::CreateH(C.From, C.To, 5)};
      std::optional<TLineSpan> A, B;
      // The direct call tells whether the interval hits the span; the list call below then
      // replaces the span by its pieces.
      EXPECT_EQ(Vertical ? Spans[0].CutV(C.Lo, C.Hi, A, B) : Spans[0].CutH(C.Lo, C.Hi, A, B), C.Cut);
      if (Vertical)
        TWeedBoxMaker::CutSpansV(Spans, C.Lo, C.Hi);
      else
        TWeedBoxMaker::CutSpans(Spans, C.Lo, C.Hi);
      EXPECT_EQ(Ranges(Spans), C.Pieces) << C.From << ".." << C.To << " cut by " << C.Lo << ".." << C.Hi;
      // Cutting must not move a piece off its line, here the fixed coordinate 5.
      for (const TLineSpan& S : Spans) EXPECT_EQ(Vertical ? S.A.X : S.A.Y, 5);
    }
  }
}

// Gaps are what remains of the box after the objects are projected on one axis. On X the objects
// cover 0..10 and 20..30, the third lying within the second, which leaves -5..0, 10..20 and
// 30..40.
TEST(WeedBoxMaker, GapsAndBrokenLinesOnAnIntegerGrid) {
  auto Geo = test::MakeJobGeometry({{{0, 0, 10, 10}}, {{20, 0, 30, 30}}, {{25, 40, 30, 50}}});
  // The list holds plain pointers into Geo, which has to outlive it.
  std::vector<TGeoCurve*> Curves;
  for (int32_t I = 0; I < Geo->GetCount(); ++I) Curves.push_back(Geo->GetCurve(I));
  const TRect2D Box{-5, -5, 40, 55};
  EXPECT_EQ(Ranges(TWeedBoxMaker::HGapSpans(Curves, Box)), (TRanges{{-5, 0}, {10, 20}, {30, 40}}));
  EXPECT_EQ(Ranges(TWeedBoxMaker::VGapSpans(Curves, Box)), (TRanges{{-5, 0}, {30, 40}, {50, 55}}));
  // Lines along an edge and through a corner touch the objects there.
  EXPECT_EQ(Ranges(TWeedBoxMaker::HLineSpans(Curves, -5, 40, 5)), (TRanges{{-5, 0}, {10, 20}, {30, 40}}));
  // No object reaches height 35, which lies between 30 and 40, so the line stays in one piece.
  EXPECT_EQ(Ranges(TWeedBoxMaker::HLineSpans(Curves, -5, 40, 35)), (TRanges{{-5, 40}}));
  EXPECT_EQ(Ranges(TWeedBoxMaker::VLineSpans(Curves, -5, 55, 27)), (TRanges{{-5, 0}, {30, 40}, {50, 55}}));
}

// The switch from one box to two lies between gaps of 12.4 and 13. With equal margins, each
// letter's box thus reaches at least 6.2 and less than 6.5 towards the other.
TEST(Weeding, LettersShareABoxWhenTheirMarginsMeet) {
  struct Case {
    float Gap;
    int32_t Boxes;
  };
  for (const Case& C : {Case{12, 1}, Case{13, 2}, Case{12.4f, 1}, Case{40, 2}}) {
    auto Job = MakeJob({{{0, 0, 10, 20}, 0, 0}, {{10 + C.Gap, 0, 20 + C.Gap, 20}, 0, 1}}, 1, true);
    TGeoCutGroup& Group = *Job->GetGroup(0);
    // The flag has to be set before rebuilding; the plain job below leaves it alone and gets no
    // weed geometry.
    Group.AutoWeed = 1;
    Group.RebuildWeeding();
    ASSERT_NE(Group.WeedGeometry, nullptr);
    EXPECT_EQ(Group.WeedGeometry->GetCount(), C.Boxes) << "gap " << C.Gap;
    const TGeoCurve& First = *Group.WeedGeometry->GetCurve(0);
    EXPECT_EQ(First.Tag, -1);
    // The curve is not flagged closed although its outline contour is: a weed curve can also carry
    // open lines.
    EXPECT_FALSE(First.Closed);
    EXPECT_TRUE(First.GetContour(0)->IsClosed());
  }
  auto Plain = MakeJob({{{0, 0, 10, 20}}}, 1, true);
  Plain->GetGroup(0)->RebuildWeeding();
  EXPECT_EQ(Plain->GetGroup(0)->WeedGeometry, nullptr);
  EXPECT_EQ(Plain->GetGroup(0)->WeedShift, (TPoint2D{0, 0}));
}

TEST(Weeding, EveryObjectLiesInsideOneBoxOnAGrid) {
  // The generator runs on through all rounds, so the number printed as seed is a round count, and
  // repeating one round needs those before it.
  std::mt19937 Rng(5);
  for (int32_t Seed = 0; Seed < 60; ++Seed) {
    const std::vector<test::TJobRect> Rects = test::RandomGridRects(Rng, 1, 10, 5, 12, 4);
    auto Job = MakeJob(Rects, 1, true);
    TGeoCutGroup& Group = *Job->GetGroup(0);
    Group.AutoWeed = 1;
    Group.RebuildWeeding();
    ASSERT_NE(Group.WeedGeometry, nullptr);
    std::vector<TRect2D> Boxes;
    for (int32_t K = 0; K < Group.WeedGeometry->GetCount(); ++K)
      Boxes.push_back(Group.WeedGeometry->GetCurve(K)->GetContour(0)->GetBounds());
    for (const test::TJobRect& R : Rects) {
      int32_t Holding = 0;
      // Adds 1 for each box that holds the object with a margin of 5 around it. A sum of 0 means
      // an object left out, 2 an object claimed by two boxes.
      for (const TRect2D& Box : Boxes) Holding += RectWithin(RectInflate(R.R, 5), Box, -1e-3f);
      EXPECT_EQ(Holding, 1) << "seed " << Seed;
    }
    // Each pair is compared once. Boxes are shrunk by 1.2 on every side first, so neighbours may
    // overlap by up to 2.4 without failing.
    for (size_t I = 0; I < Boxes.size(); ++I)
      for (size_t J = 0; J < I; ++J)
        EXPECT_FALSE(RectIsValid(RectIntersect(RectInflate(Boxes[I], -1.2f), RectInflate(Boxes[J], -1.2f))))
            << "seed " << Seed;
  }
}

// The third box bridges the first two, so one merge creates the overlap for the next: the three
// end as 0..40. The last two share only the corner (110, 10), and that is enough to merge them.
TEST(Weeding, OverlappingBoxesMergeUntilNoneOverlap) {
  std::vector<TBoundingBox> Boxes{{{0, 0, 10, 10}}, {{30, 0, 40, 10}}, {{9, 5, 31, 6}}, {{100, 0, 110, 10}},
                                  {{110, 10, 120, 20}}};
  TGeoCutGroup::MergeOverlappingBoxes(Boxes);
  ASSERT_EQ(Boxes.size(), 2u);
  // Sorted by left edge so that the checks do not depend on the order merging leaves behind.
  std::sort(Boxes.begin(), Boxes.end(), [](auto& A, auto& B) { return A.Box.Left < B.Box.Left; });
  EXPECT_EQ(Boxes[0].Box, (TRect2D{0, 0, 40, 10}));
  EXPECT_EQ(Boxes[1].Box, (TRect2D{100, 0, 120, 20}));
}

// With an offset of 2 the box grows by 4 at left and right but by 2 at top and bottom. After a
// quarter turn the object covers -20..0 by 0..10, and the wide margin turns with it, now lying at
// top and bottom.
TEST(Weeding, DirectionalBoxesGrowAlongTheObject) {
  auto Job = MakeJob({{{0, 0, 10, 20}}}, 1, true);
  auto Boxes = Job->GetGroup(0)->GetCurveBoxes(true, 2);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Box, (TRect2D{-4, -2, 14, 22}));
  Job->Geometry->GetCurve(0)->SetMatrix({0, 0, 0, 1, -1, 0});
  EXPECT_EQ(Job->GetGroup(0)->GetCurveBoxes(true, 2)[0].Box, (TRect2D{-22, -4, 2, 14}));
}

// The gaps between letters in a row yield no lines, so only the outline is left, the area grown by
// 5 on each side.
TEST(Weeding, SingleRowOfLettersGetsNoWeedLines) {
  auto Job = MakeJob({{{0, 0, 10, 20}, 0, 0}, {{20, 0, 30, 20}, 0, 1}, {{40, 0, 50, 20}, 0, 2}}, 1, true);
  auto Box = Job->GetGroup(0)->MakeWeedBox({0, 0, 50, 20}, true, 5);
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->GetContourCount(), 1);
  EXPECT_EQ(Box->GetBounds(), (TRect2D{-5, -5, 55, 25}));
  // An area without width gives no box at all.
  EXPECT_EQ(Job->GetGroup(0)->MakeWeedBox({0, 0, 0, 20}, true, 5), nullptr);
}

TEST(Weeding, TwoRowsGetABandLineAndAGapLine) {
  std::vector<test::TJobRect> Letters;
  for (float Y : {0.0f, 30.0f})
    for (float X : {0.0f, 20.0f, 40.0f}) Letters.push_back({{X, Y, X + 10, Y + 10}});
  auto Job = MakeJob(Letters, 1, true);
  auto Box = Job->GetGroup(0)->MakeWeedBox({0, 0, 50, 40}, true, 5);
  ASSERT_NE(Box, nullptr);
  // Band line at 0.55 x -5 + 0.45 x 10 broken at the three letters, then
  // the gap line at 20 across the whole box.
  ASSERT_EQ(Box->GetContourCount(), 6);
  // Contours 1 to 4 are the band pieces -5..0, 10..20, 30..40 and 50..55.
  for (int32_t K = 1; K < 5; ++K) EXPECT_FLOAT_EQ(Box->GetContour(K)->GetBounds().Top, 1.75f);
  // The rows end at 10 and begin at 30, which puts the gap line halfway, at 20.
  EXPECT_EQ(Box->GetContour(5)->GetBounds(), (TRect2D{-5, 20, 55, 20}));
  EXPECT_FALSE(Box->GetContour(5)->IsClosed());

  // A row gap within Offset + 1 of the top edge gives no line.
  auto Near = MakeJob({{{0, 0, 50, 0.2f}}, {{0, 0.8f, 10, 20}}, {{20, 0.8f, 30, 20}}}, 1, true);
  // The gap 0.2..0.8 lies 5.2 to 5.8 below the box top at -5, less than 5 + 1, so only the outline
  // remains.
  EXPECT_EQ(Near->GetGroup(0)->MakeWeedBox({0, 0, 50, 20}, true, 5)->GetContourCount(), 1);
}

TEST(Weeding, SpeedBoxLineRunsThroughTheMiddleBrokenAtLetters) {
  auto Job = MakeJob({{{0, 0, 10, 20}, 0, 0}, {{20, 0, 30, 20}, 0, 1}, {{40, 0, 50, 20}, 0, 2}}, 1, true);
  auto Box = Job->GetGroup(0)->MakeSpeedBox({0, 0, 50, 20}, 5);
  ASSERT_NE(Box, nullptr);
  ASSERT_EQ(Box->GetContourCount(), 5);
  // The line follows the longer side of the box, 60 by 30 here, at half its height.
  const TRanges Want{{-5, 0}, {10, 20}, {30, 40}, {50, 55}};
  for (int32_t K = 1; K < 5; ++K) {
    const TRect2D B = Box->GetContour(K)->GetBounds();
    EXPECT_EQ(B.Top, 10);
    EXPECT_EQ(B.Bottom, 10);
    EXPECT_EQ((std::pair{B.Left, B.Right}), Want[K - 1]);
  }
  // This box is 20 by 30, higher than wide, so its line is vertical at x = 5.
  auto Tall = Job->GetGroup(0)->MakeSpeedBox({0, 0, 10, 20}, 5);
  EXPECT_EQ(Tall->GetContour(1)->GetBounds().Left, 5);
  EXPECT_EQ(Tall->GetContour(1)->GetBounds().Right, 5);
}

// The second object has the same bounds as the weed box itself. When it is ignored, the count is
// the outline, one vertical line at x = 15 and the two pieces -5..0 and 10..35 at height 12, which
// makes 4.
TEST(Weeding, WeedBoxesPlacedInTheJobDoNotBlockTheirOwnLines) {
  auto Job = MakeJob({{{0, 0, 10, 20}, 0, 0}, {{-5, -5, 35, 25}, 0, 1}}, 1, true);
  TGeoCurve& Placed = *Job->Geometry->GetCurve(1);
  auto Box = Job->GetGroup(0)->MakeWeedBox({0, 0, 30, 20}, false, 5);
  for (int32_t Tag2 : {2, 0}) {
    Placed.Tag2 = Tag2;
    // Toggling returns a new curve, so both rounds start from the same Box; AddWeedLines changes
    // the copy in place.
    auto Copy = Job->GetGroup(0)->ToggleWeedLine(*Box, {15, -4}, 0.1f);
    Job->GetGroup(0)->AddWeedLines(*Copy, {20, 12}, true);
    // Tag2 bit 2: only the letter breaks the lines; otherwise the placed
    // box swallows them.
    EXPECT_EQ(Copy->GetContourCount(), Tag2 ? 4 : 1) << Tag2;
  }
}

TEST(Weeding, ToggleRemovesATouchedLineOrAddsOne) {
  auto Job = MakeJob({{{0, 0, 10, 20}, 0, 0}, {{20, 0, 30, 20}, 0, 1}}, 1, true);
  const TGeoCutGroup& Group = *Job->GetGroup(0);
  auto Box = Group.MakeSpeedBox({0, 0, 30, 20}, 5);
  ASSERT_EQ(Box->GetContourCount(), 4);
  Box->Tag2 = 2;

  // The point is 0.5 from the piece 10..20, within the reach of 1. All three pieces of that line
  // go, not just the touched one, and the outline and Tag2 carry over.
  auto Removed = Group.ToggleWeedLine(*Box, {15, 10.5f}, 1);
  ASSERT_NE(Removed, nullptr);
  EXPECT_EQ(Removed->GetContourCount(), 1);
  EXPECT_EQ(Removed->Tag2, 2);
  EXPECT_EQ(Removed->GetBounds(), Box->GetBounds());

  // Near the left side, away from top and bottom: a horizontal line,
  // broken at the letters.
  auto Added = Group.ToggleWeedLine(*Removed, {-3, 5}, 0.1f);
  // The point is 2 from the left side and 10 from the top. The outline plus the pieces -5..0,
  // 10..20 and 30..35 make 4.
  ASSERT_EQ(Added->GetContourCount(), 4);
  EXPECT_EQ(Added->GetContour(1)->GetBounds(), (TRect2D{-5, 5, 0, 5}));
  // Near the top: a vertical line.
  auto Vertical = Group.ToggleWeedLine(*Removed, {15, -4}, 0.1f);
  // Starting from Removed again gives 2, so the horizontal line added before went into a copy. At
  // x = 15 the line passes between the letters unbroken.
  ASSERT_EQ(Vertical->GetContourCount(), 2);
  EXPECT_EQ(Vertical->GetContour(1)->GetBounds(), (TRect2D{15, -5, 15, 25}));
}

}  // namespace
}  // namespace zn
