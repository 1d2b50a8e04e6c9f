// The contour offset of whole rings: pieces and join codes, the repairs,
// the untangled outline and the loops kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "curves/weld/curve_welder.h"
#include "curves/weld_test_support.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// The outline of the first contour of Source at Distance.
std::unique_ptr<TCurveList> Outline(TCurveWelder& welder, TCurveList& source, float distance, float tol,
                                    bool openOutline = false) {
  return welder.OffsetContour(source.Contours.front().get(), openOutline, distance, tol);
}

double TotalArea(TCurveList& list) {
  double area = 0;
  for (auto& c : list.Contours) area += c->GetArea();
  return area;
}

TEST(WeldOffsetContour, SquareOutwardsSharpByDefaultRoundWithStyleThree) {
  auto square = test::MakeList({test::Box(100000, 100000, 200000, 200000)});
  TCurveWelder welder;
  auto sharp = Outline(welder, *square, 10000, 25);
  ASSERT_TRUE(sharp);
  ASSERT_EQ(sharp->Contours.size(), 1u);
  EXPECT_EQ(sharp->Segments.size(), 4u);
  EXPECT_DOUBLE_EQ(TotalArea(*sharp), 120000.0 * 120000.0);
  TRect2D bounds;
  sharp->GetBounds(bounds);
  EXPECT_EQ(bounds, (TRect2D{90000, 90000, 210000, 210000}));

  welder.JoinStyle = 3;
  auto round = Outline(welder, *square, 10000, 25);
  ASSERT_TRUE(round);
  ASSERT_EQ(round->Contours.size(), 1u);
  // Quarter arcs of radius 10000 in quadratic pieces that stay within the
  // tolerance of the circle (on its outer side).
  const double expected = 120000.0 * 120000.0 - (4 - std::numbers::pi) * 10000.0 * 10000.0;
  EXPECT_NEAR(TotalArea(*round), expected, expected * 3e-5);
  EXPECT_EQ(round->Segments.size(), 4u + 4 * 3);
  for (auto& s : round->Segments) {
    if (s->IsLine) continue;
    const TPoint2D mid = s->PointAt(0.5f);
    const TPoint2D corner{mid.X < 150000 ? 100000.0f : 200000.0f, mid.Y < 150000 ? 100000.0f : 200000.0f};
    EXPECT_NEAR(VecLength(VecFromTo(corner, mid)), 10000, 25);
  }
}

TQSegment* PieceWithTag(TCurveList& list, int32_t tag) {
  for (auto& s : list.Segments)
    if (s->Tag == tag) return s.get();
  return nullptr;
}

bool HasVertexNear(const TCurveList& list, const TPoint2D& p, float tol) {
  for (const auto& s : list.Segments)
    if (SamePoint(s->EndPt, p, tol)) return true;
  return false;
}

// Smallest distance from P to the ring's pieces, by dense sampling.
double DistanceToRing(const TCurveList& ring, const TPoint2D& p) {
  double best = 1e30;
  for (const auto& s : ring.Segments)
    for (int i = 0; i <= 2000; ++i) best = std::min<double>(best, VecLength(VecFromTo(s->PointAt(i / 2000.0f), p)));
  return best;
}

TEST(WeldOffsetContour, NothingToBuildGivesNil) {
  TCurveWelder welder;
  auto square = test::MakeList({test::Box(100000, 100000, 200000, 200000)});
  EXPECT_FALSE(welder.BuildOffset(nullptr, 1000, 2));
  EXPECT_FALSE(welder.BuildOffset(square->Contours.front().get(), 1.5f, 2));
  EXPECT_FALSE(welder.BuildOffset(square->Contours.front().get(), -1.5f, 2));
  EXPECT_FALSE(welder.BuildOffsetRing(square->Contours.front().get(), 1.5f, 2));
  // One solid segment and a degenerate one.
  auto sliver = test::MakeList({"M 100000 100000 L 100000.4 100000.4"});
  ASSERT_EQ(sliver->Contours.size(), 1u);
  EXPECT_FALSE(welder.BuildOffset(sliver->Contours.front().get(), 1000, 2));
  // Source segments must come unmarked.
  square->Segments.front()->Tag = kOffsetJoinPiece;
  EXPECT_THROW(welder.BuildOffset(square->Contours.front().get(), 1000, 2), EAssertionFailed);
}

TEST(WeldOffsetContour, RawRingCarriesJoinCodesAndJoinPieces) {
  TCurveWelder welder;
  auto square = test::MakeList({test::Box(100000, 100000, 200000, 200000)});
  auto raw = welder.BuildOffset(square->Contours.front().get(), 1000, 2);
  ASSERT_TRUE(raw);
  // Per side: the shifted side, then the two lines of its corner's miter.
  ASSERT_EQ(raw->Segments.size(), 12u);
  EXPECT_TRUE(raw->IsLinked());
  for (size_t i = 0; i < raw->Segments.size(); ++i) {
    const TQSegment& s = *raw->Segments[i];
    const bool source = i % 3 == 0;
    EXPECT_EQ(s.Tag, source ? kOffsetSourcePiece : kOffsetJoinPiece);
    EXPECT_EQ(s.StartJunction, i % 3 == 2 ? -1 : kJoinShaped);
    EXPECT_EQ(s.EndJunction, i % 3 == 1 ? -1 : kJoinShaped);
  }
  EXPECT_EQ(raw->Segments[0]->StartPt, (TPoint2D{100000, 99000}));
  EXPECT_EQ(raw->Segments[1]->EndPt, (TPoint2D{201000, 99000}));
  // A degenerate piece of the source gives no piece and no second join.
  auto withSliver =
      test::MakeList({"M 100000 100000 L 200000 100000 L 200000.3 100000.3 L 200000 200000 L 100000 200000"});
  ASSERT_TRUE(withSliver->Segments[1]->Degenerate);
  auto raw2 = welder.BuildOffset(withSliver->Contours.front().get(), 1000, 2);
  ASSERT_TRUE(raw2);
  EXPECT_EQ(raw2->Segments.size(), 12u);
}

TEST(WeldOffsetContour, ShallowOuterCornersAreExtendedToMeet) {
  // The corner at (200000, 100000) turns outwards by about 11 degrees.
  TCurveWelder welder;
  auto shape = test::MakeList({"M 100000 100000 L 200000 100000 L 300000 120000 L 300000 200000 L 100000 200000"});
  auto raw = welder.BuildOffset(shape->Contours.front().get(), 1000, 2);
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->Segments[0]->EndJunction, kJoinSlight);
  EXPECT_EQ(raw->Segments[1]->Tag, kOffsetSourcePiece);
  EXPECT_EQ(raw->Segments[1]->StartJunction, kJoinSlight);
  // The outline has the two offset lines' crossing as a sharp vertex.
  auto outline = Outline(welder, *shape, 1000, 2);
  ASSERT_TRUE(outline);
  ASSERT_EQ(outline->Contours.size(), 1u);
  const double half = std::atan2(20000.0, 100000.0) / 2;
  const TPoint2D crossing{static_cast<float>(200000 + 1000 * std::tan(half)), 99000};
  EXPECT_TRUE(HasVertexNear(*outline, crossing, 1));
  EXPECT_EQ(outline->Segments.size(), 5u);
}

TEST(WeldOffsetContour, InnerCornersAreTrimmedAtTheCrossing) {
  // An L: the corner at (200000, 200000) is an inner corner for the
  // outward offset.
  TCurveWelder welder;
  auto shape = test::MakeList(
      {"M 100000 100000 L 300000 100000 L 300000 200000 L 200000 200000 L 200000 300000 L 100000 300000"});
  auto raw = welder.BuildOffset(shape->Contours.front().get(), 5000, 2);
  ASSERT_TRUE(raw);
  auto inward = std::count_if(raw->Segments.begin(), raw->Segments.end(),
                              [](const TQSegmentPtr& s) { return s->EndJunction == kJoinInward; });
  EXPECT_EQ(inward, 1);
  auto outline = Outline(welder, *shape, 5000, 2);
  ASSERT_TRUE(outline);
  ASSERT_EQ(outline->Contours.size(), 1u);
  EXPECT_EQ(outline->Segments.size(), 6u);
  EXPECT_TRUE(HasVertexNear(*outline, {205000, 205000}, 0.5f));
  EXPECT_NEAR(TotalArea(*outline), 210000.0 * 210000.0 - 100000.0 * 100000.0, 1e4);  // areas are singles
}

TEST(WeldOffsetContour, InnerPiecesThatDoNotCrossGetABridgeAndVanish) {
  // Inwards by more than half the height: the short sides' offsets miss
  // the long sides' offsets.
  TCurveWelder welder;
  auto thin = test::MakeList({test::Box(100000, 100000, 300000, 110000)});
  auto raw = welder.BuildOffset(thin->Contours.front().get(), -8000, 2);
  ASSERT_TRUE(raw);
  const size_t built = raw->Segments.size();
  welder.JoinOffsetPieces(*raw, 2);
  EXPECT_GT(raw->Segments.size(), built);
  EXPECT_TRUE(PieceWithTag(*raw, kOffsetBridge));
  auto outline = Outline(welder, *thin, -8000, 2);
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->Contours.empty());
  EXPECT_TRUE(outline->Segments.empty());
  EXPECT_FALSE(outline->ChainFirst);
  // Inwards by less leaves the shrunk rectangle.
  auto kept = Outline(welder, *thin, -2000, 2);
  ASSERT_EQ(kept->Contours.size(), 1u);
  EXPECT_NEAR(TotalArea(*kept), 196000.0 * 6000.0, 1e4);
}

TEST(WeldOffsetContour, CurvesOffsetBeyondTheirCurvatureRadiusAreBridged) {
  // The arch's smallest curvature radius, 12500 at its top, lies inside.
  TCurveWelder welder;
  auto arch = test::MakeList({"M 300000 100000 Q 250000 300000 200000 100000"});
  auto raw = welder.BuildOffset(arch->Contours.front().get(), -20000, 20000 / 400.0f);
  ASSERT_TRUE(raw);
  EXPECT_TRUE(PieceWithTag(*raw, kOffsetBridge));
  auto outline = Outline(welder, *arch, -20000, 50);
  ASSERT_TRUE(outline);
  ASSERT_EQ(outline->Contours.size(), 1u);
  EXPECT_GT(TotalArea(*outline), 0);
  // Every point of the outline keeps the distance from the source outline.
  double nearest = 1e30;
  for (const auto& s : outline->Segments)
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) nearest = std::min(nearest, DistanceToRing(*arch, s->PointAt(t)));
  EXPECT_GT(nearest, 20000 - 70);
  EXPECT_LT(nearest, 20000 + 70);
}

TEST(WeldOffsetContour, HolesKeepTheirClassAndOpenOutlinesClassZero) {
  TCurveWelder welder;
  // A hole turns clockwise: a positive distance shrinks it.
  auto hole = test::MakeList({test::Box(100000, 200000, 200000, 100000)});
  TCurveContour& contour = *hole->Contours.front();
  ASSERT_LT(contour.GetArea(), 0);
  EXPECT_EQ(TContourOffset::OffsetLevel(contour, false), -2);
  EXPECT_EQ(TContourOffset::OffsetLevel(contour, true), 0);
  auto outline = Outline(welder, *hole, 1000, 2);
  ASSERT_TRUE(outline);
  ASSERT_EQ(outline->Contours.size(), 1u);
  EXPECT_EQ(outline->Contours.front()->GetClass(), -2);
  EXPECT_NEAR(TotalArea(*outline), -98000.0 * 98000.0, 1e4);
  // As an open outline's contour it keeps class 0 only: the hole's loop
  // is not of that class.
  EXPECT_TRUE(Outline(welder, *hole, 1000, 2, true)->Contours.empty());
  auto square = test::MakeList({test::Box(100000, 100000, 200000, 200000)});
  EXPECT_EQ(TContourOffset::OffsetLevel(*square->Contours.front(), true), 0);
  EXPECT_EQ(Outline(welder, *square, 1000, 2, true)->Contours.size(), 1u);
}

TEST(WeldOffsetContour, CleanOffsetMergesBridgesAndClosesGaps) {
  // A ring: side, bridge, bridge, side, side with gaps and a degenerate
  // piece.
  TCurveList list;
  list.AddLine({100000, 100000}, {200000, 100000}, 1);
  TQSegment* b1 = list.AddLine({200000, 100000}, {210000, 110000}, 1);
  TQSegment* b2 = list.AddLine({210000, 110000}, {200000, 120000}, 1);
  list.AddLine({200002, 120000}, {200000, 200000}, 1);
  TQSegment* dot = list.AddLine({200000, 200000}, {199999, 200001}, 1);
  list.AddLine({199999, 200001}, {100000, 100000}, 1);
  b1->Tag = b2->Tag = kOffsetBridge;
  list.Segments[0]->Tag = kOffsetJoinPiece;
  list.Segments[0]->StartJunction = kJoinShaped;
  list.CloseContour();
  dot->SetEnd(200000, 200000.5f, 0);
  ASSERT_TRUE(dot->Degenerate);
  TContourOffset::CleanOffset(list);
  ASSERT_EQ(list.Segments.size(), 4u);
  EXPECT_TRUE(list.IsLinked());
  EXPECT_TRUE(list.NoneDegenerate());
  EXPECT_TRUE(list.CheckEnds());
  int bridges = 0;
  for (auto& s : list.Segments) {
    EXPECT_LE(s->Tag, 0);
    EXPECT_EQ(s->StartJunction, -1);
    bridges += s->Tag == kOffsetBridge;
  }
  // The merged bridge runs from the first bridge's start to the second's
  // end (its end met the next side halfway).
  EXPECT_EQ(bridges, 1);
  TQSegment* bridge = PieceWithTag(list, kOffsetBridge);
  EXPECT_EQ(bridge->StartPt, (TPoint2D{200000, 100000}));
  EXPECT_EQ(bridge->EndPt, (TPoint2D{200001, 120000}));

  // A bridge between neighbours that cross is trimmed away.
  TCurveList cross;
  cross.AddLine({100000, 100000}, {210000, 100000}, 1);
  TQSegment* bridge2 = cross.AddLine({210000, 100000}, {200000, 90000}, 1);
  cross.AddLine({200000, 90000}, {200000, 200000}, 1);
  cross.AddLine({200000, 200000}, {100000, 100000}, 1);
  cross.CloseContour();
  bridge2->Tag = kOffsetBridge;
  TContourOffset::CleanOffset(cross);
  ASSERT_EQ(cross.Segments.size(), 3u);
  EXPECT_FALSE(PieceWithTag(cross, kOffsetBridge));
  EXPECT_TRUE(HasVertexNear(cross, {200000, 100000}, 0.5f));
  EXPECT_TRUE(cross.CheckEnds());
}

TEST(WeldOffsetContour, ManyShortPiecesAtASharpTipGiveOneLoopBetweenItsNeighbours) {
  auto ring = test::MakeList({test::kSharpTipRing});
  TCurveWelder welder;
  welder.JoinStyle = 4;
  std::vector<double> areas;
  for (const float distance : {-468.0f, test::kSharpTipOffset, -470.0f}) {
    std::unique_ptr<TCurveList> outline;
    ASSERT_NO_THROW(outline = Outline(welder, *ring, distance, test::kSharpTipTolerance)) << distance;
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->Contours.size(), 1u) << distance;
    areas.push_back(TotalArea(*outline));
  }
  // The ring runs clockwise, so a negative distance grows it: the loop's
  // area lies between those of the neighbouring distances.
  EXPECT_LT(areas[1], areas[0]);
  EXPECT_GT(areas[1], areas[2]);
}

TEST(WeldOffsetContour, JoinPiecesUnderAUnitAreLeftOut) {
  // Mitered corners high in the work square whose exact miter points round
  // apart by more than the tolerance but less than a unit: the join's middle
  // pieces collapse and the ring's joins close the gap they leave.
  struct TCase {
    const char* Ring;
    float Distance, Tol;
  };
  const TCase cases[] = {
      {"M 3175290 7387793 L 3136249 7434538 L 2992385 7339655 Q 2891396 7419972 2961600 7332617 "
       "Q 2838983 7258953 2859957 7197037 Q 2982682 7259098 2920241 7199168 L 3046408 7135305 "
       "L 3082222 7275705 Q 3176494 7354760 3175290 7387793",
       1794.24f, 0.506337f},
      {"M 3214408 8315791 Q 3165790 8330441 3171864 8318934 L 3155740 8324814 Q 3155728 8283335 3119481 8267325 "
       "Q 3164177 8247083 3159791 8275641 Q 3186644 8291639 3192241 8278956 Q 3196375 8306692 3214408 8315791",
       -51.7321f, 0.35695f},
  };
  TCurveWelder welder;
  for (const TCase& c : cases) {
    auto ring = test::MakeList({c.Ring});
    TCurveContour* contour = ring->Contours.front().get();
    auto raw = welder.BuildOffset(contour, c.Distance, c.Tol);
    ASSERT_TRUE(raw);
    EXPECT_TRUE(raw->NoneDegenerate());
    EXPECT_TRUE(raw->IsLinked());
    std::unique_ptr<TCurveList> outline;
    ASSERT_NO_THROW(outline = Outline(welder, *ring, c.Distance, c.Tol)) << c.Distance;
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->Contours.size(), 1u) << c.Distance;
    // Both rings run counter-clockwise: a positive distance grows them.
    EXPECT_GT((TotalArea(*outline) - contour->GetArea()) * c.Distance, 0) << c.Distance;
  }
}

TEST(WeldOffsetContour, RingsNearTheTopOfTheWorkSquareOffsetLikeRingsBelow) {
  // Sharp tips where singles lie a unit apart: splitting their pieces must
  // end, and the outline must match the same ring 8,000,000 units further
  // left, where singles are finer.
  const char* high =
      "M 8350947 4866346 L 8422004 5040819 Q 8270556 4930538 8386152 4757610 Q 8385615 4959048 8375430 4750140 "
      "Q 8445388 4869351 8408713 4768066 Q 8484153 5065328 8394616 4775834 Q 8413524 4834179 8301238 4800658 "
      "Q 8334488 4926516 8262996 4909996 L 8350947 4866346";
  const char* low =
      "M 350947 4866346 L 422004 5040819 Q 270556 4930538 386152 4757610 Q 385615 4959048 375430 4750140 "
      "Q 445388 4869351 408713 4768066 Q 484153 5065328 394616 4775834 Q 413524 4834179 301238 4800658 "
      "Q 334488 4926516 262996 4909996 L 350947 4866346";
  TCurveWelder welder;
  welder.JoinStyle = 2;
  auto highRing = test::MakeList({high});
  auto lowRing = test::MakeList({low});
  auto highOutline = Outline(welder, *highRing, 14439.2f, 0.992f);
  auto lowOutline = Outline(welder, *lowRing, 14439.2f, 0.992f);
  ASSERT_TRUE(highOutline && lowOutline);
  EXPECT_EQ(highOutline->Contours.size(), lowOutline->Contours.size());
  // Within a few units along an outline about a million units long.
  EXPECT_NEAR(TotalArea(*highOutline), TotalArea(*lowOutline), 5e-4 * std::fabs(TotalArea(*lowOutline)));
}

TEST(WeldOffsetContour, KeepLevelKeepsLargeLoopsOfTheLevel) {
  auto list = test::MakeList({test::Box(100000, 100000, 200000, 200000),    // kept
                              test::Box(300000, 100000, 300009, 100009),    // too small
                              test::Box(400000, 100000, 500000, 200000),    // wrong class
                              test::Box(600000, 100000, 700000, 200000),    // all bridges
                              test::Box(800000, 100000, 900000, 200000)});  // kept
  for (TQSegment* s : list->Contours[2]->Segments) s->WindingClass = -2;
  list->Contours[3]->AllRemovable = true;
  list->KeepLevel(0, kMinOffsetArea);
  ASSERT_EQ(list->Contours.size(), 2u);
  EXPECT_EQ(list->Segments.size(), 8u);
  EXPECT_TRUE(list->IsLinked());
  EXPECT_EQ(list->Contours[0]->GetBounds().Left, 100000);
  EXPECT_EQ(list->Contours[1]->GetBounds().Left, 800000);
  for (size_t i = 0; i < list->Contours.size(); ++i) {
    EXPECT_EQ(list->Contours[i]->Index, static_cast<int32_t>(i));
    for (TQSegment* s : list->Contours[i]->Segments) EXPECT_EQ(s->Group, static_cast<int32_t>(i));
  }
  // The chain names the last kept ring.
  EXPECT_EQ(list->ChainFirst, list->Contours[1]->Segments.front());
  EXPECT_EQ(list->ChainLast, list->ChainFirst->Prev);
  list->KeepLevel(-2, kMinOffsetArea);
  EXPECT_TRUE(list->Segments.empty());
  EXPECT_FALSE(list->ChainFirst || list->ChainLast);
}

}  // namespace
}  // namespace zn::weld
