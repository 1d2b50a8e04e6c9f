// Weld lists: building, copying, contours, the invariant checks, gap closing
// and junction finding.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <iomanip>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "curves/weld_test_support.h"
#include "foundation/assertion.h"
#include "foundation/undo/debug_log.h"

namespace zn::weld {
namespace {

using test::Box;
using test::MakeList;

// Captures the welder's diagnostics in a process-wide debug log.
class WeldLogTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDebugger(std::make_unique<TDebugger>()); }
  void TearDown() override { SetDebugger(nullptr); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TLogEvent& e : Debugger()->Entries()) texts.push_back(e.Text);
    return texts;
  }
};

// Contours cleared away come back for the next build, also in the list a
// copy renews: each must start as a new one, whatever the earlier one held
// or had cached.
TEST(WeldList, ContoursBuiltAgainStartClean) {
  const auto spoil = [](TCurveList& list) {
    for (auto& contour : list.Contours) {
      EXPECT_GT(contour->GetArea(), 0);
      contour->Level = 3;
      contour->AllRemovable = true;
      contour->IndexJunctions();
    }
  };
  const auto expectFresh = [](const TCurveList& list) {
    ASSERT_EQ(list.Contours.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      TCurveContour& c = *list.Contours[i];
      EXPECT_EQ(c.Index, static_cast<int32_t>(i));
      EXPECT_EQ(c.Level, 0);
      EXPECT_FALSE(c.AllRemovable);
      EXPECT_EQ(c.SampleSeg, nullptr);
      EXPECT_TRUE(c.JunctionSegs.empty() && c.JunctionIndex.empty());
      EXPECT_EQ(c.GetSegmentCount(), 4);
      for (const TQSegment* s : c.Segments) EXPECT_EQ(s->Group, static_cast<int32_t>(i));
      // Measured afresh: both boxes cover a million square units.
      EXPECT_DOUBLE_EQ(c.GetArea(), 1e6);
    }
  };
  auto list = MakeList({Box(0, 0, 1000, 1000), Box(5000, 0, 7000, 500)});
  spoil(*list);
  auto renewed = TCurveList::CopyOf(std::move(list));
  renewed->BuildContours();
  expectFresh(*renewed);
  spoil(*renewed);
  renewed->BuildContours();
  expectFresh(*renewed);
}

TEST(WeldList, BuildsRingsAndContours) {
  TCurveList list;
  EXPECT_EQ(list.AddLine({0, 0}, {0.5f, 0.5f}, 1), nullptr);  // degenerate: dropped
  EXPECT_TRUE(list.Segments.empty());
  list.CloseContour();  // nothing to close
  TQSegment* a = list.AddLine({0, 0}, {1000, 0}, 1);
  TQSegment* b = list.AddCurve({1000, 0}, {1000, 1000}, {0, 1000}, 1);
  TQSegment* c = list.AddLine({0, 1000}, {0, 0}, 1);
  EXPECT_EQ(list.ChainFirst, a);
  EXPECT_EQ(list.ChainLast, c);
  EXPECT_FALSE(list.IsLinked());
  list.CloseContour();
  EXPECT_EQ(list.ChainFirst, nullptr);
  EXPECT_TRUE(list.IsLinked());
  EXPECT_TRUE(TQSegment::IsLinkedPair(c, a));
  EXPECT_FALSE(b->IsLine);
  EXPECT_THROW(list.AddSegment(TQSegment::CreateLine({0, 0}, 1, {0.5f, 0})), EAssertionFailed);
  EXPECT_EQ(list.AddSegment(TQSegment::CreateLine({5000, 0}, 1, {6000, 0})), 3);
  list.AddLine({6000, 0}, {5000, 0}, 1);
  list.CloseContour();

  list.BuildContours();
  ASSERT_EQ(list.Contours.size(), 2u);
  EXPECT_EQ(list.Contours[0]->Segments, (std::vector<TQSegment*>{a, b, c}));
  EXPECT_EQ(list.Contours[1]->Segments[0]->Group, 1);
  EXPECT_FLOAT_EQ(list.Contours[0]->GetArea(), 500000 + 2.0f / 3 * 500000);
  EXPECT_EQ(list.Contours[0]->GetBounds(), (TRect2D{0, 0, 1000, 1000}));
  TRect2D r;
  list.GetBounds(r);
  EXPECT_EQ(r, (TRect2D{0, 0, 6000, 1000}));

  // The rebuild indexes each ring's junction segments as it gathers it.
  a->EndJunction = b->StartJunction = 7;
  for (auto& contour : list.Contours) contour->Clear();
  list.RebuildContours();
  EXPECT_EQ(list.Contours[0]->Segments, (std::vector<TQSegment*>{a, b, c}));
  EXPECT_EQ(list.Contours[0]->JunctionSegs, (std::vector<TQSegment*>{b}));
  EXPECT_EQ(list.Contours[0]->SegmentsAtJunction(7).size(), 1u);
  EXPECT_TRUE(list.Contours[1]->JunctionSegs.empty());
  a->EndJunction = b->StartJunction = -1;
  EXPECT_EQ(list.Contours[1]->GetSegmentCount(), 2);
  EXPECT_THROW(list.Contours[1]->GetSegment(2), EAssertionFailed);

  TCurveList empty;
  empty.GetBounds(r);
  EXPECT_EQ(r, TRect2D{});
  EXPECT_EQ(empty.Copy(), nullptr);
  EXPECT_EQ(empty.MapToBox({0, 0, 4, 4}), 16777216.0 / 4);
  EXPECT_EQ(list.MapToBox({5, 5, 5, 5}), 0);  // a box without size maps nothing
  EXPECT_EQ(list.Segments[0]->EndPt, (TPoint2D{1000, 0}));
}

// A ring's bounds take, of two equal sides, the later piece's, so that the
// signs of zeros come out as they always did; a coordinate that is no number
// gives way to the other end's, while the area keeps it.
TEST(WeldList, RingBoundsKeepTheirSignsOfZeroAndPassOverNaN) {
  const float nan = std::nanf("");
  struct {
    const char* Name;
    std::vector<TPoint2D> Ring;
    TRect2D Bounds;
    bool AreaIsNumber;
  } const cases[] = {
      {"zeros of both signs", {{0, 1000}, {-0.0f, 0}, {1000, -0.0f}}, {0, -0.0f, 1000, 1000}, true},
      {"zeros of both signs the other way round", {{0, 1000}, {-0.0f, -0.0f}, {1000, 0}}, {0, 0, 1000, 1000}, true},
      {"a height that is no number", {{0, 0}, {0, 1000}, {1000, nan}}, {0, 0, 1000, 1000}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCurveList list;
    for (size_t i = 0; i < c.Ring.size(); ++i) list.AddLine(c.Ring[i], c.Ring[(i + 1) % c.Ring.size()], 1);
    list.CloseContour();
    list.BuildContours();
    ASSERT_EQ(list.Contours.size(), 1u);
    TCurveContour& ring = *list.Contours.front();
    ASSERT_EQ(ring.GetSegmentCount(), static_cast<int32_t>(c.Ring.size()));
    const TRect2D b = ring.GetBounds();
    const auto bits = [](const TRect2D& r) {
      return std::vector<uint32_t>{std::bit_cast<uint32_t>(r.Left), std::bit_cast<uint32_t>(r.Top),
                                   std::bit_cast<uint32_t>(r.Right), std::bit_cast<uint32_t>(r.Bottom)};
    };
    EXPECT_EQ(bits(b), bits(c.Bounds));
    EXPECT_EQ(!std::isnan(ring.GetArea()), c.AreaIsNumber);
  }
}

TEST(WeldList, CopiesRingsWithFreshSegments) {
  auto list = MakeList({Box(0, 0, 10000, 10000), "M 20000 0 L 30000 0 Q 30000 10000 20000 10000"});
  list->Segments[0]->Tag = 7;
  list->Segments[0]->Degenerate = true;  // left out of copies
  const auto copy = list->Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Segments.size(), list->Segments.size() - 1);
  EXPECT_TRUE(copy->Contours.empty());
  EXPECT_TRUE(copy->IsLinked());
  for (const auto& s : copy->Segments) {
    EXPECT_EQ(s->StartJunction, -1);
    EXPECT_EQ(s->Tag, 0);
  }

  // Without contours the single ring of the first segment is copied with
  // its marks.
  list->ClearContours();
  list->Segments[0]->Degenerate = false;
  const auto ring = list->Copy();
  ASSERT_EQ(ring->Segments.size(), 4u);
  EXPECT_EQ(ring->Segments[0]->Tag, 7);
  EXPECT_EQ(ring->Segments[0]->StartJunction, 0);

  // AppendContour copies a contour's ring, Tags kept.
  list->BuildContours();
  TCurveList appended;
  appended.AppendContour(*list->Contours[0]);
  appended.CloseContour();
  ASSERT_EQ(appended.Contours.size(), 1u);
  EXPECT_EQ(appended.Segments[0]->Tag, 7);
  EXPECT_EQ(appended.Segments[3]->Index, 3);
  EXPECT_TRUE(appended.IsLinked());
}

// Every segment of a list in list order: kind, points, marks, and the
// place of its successor.
std::string Describe(const TCurveList& list) {
  std::map<const TQSegment*, size_t> place;
  for (size_t i = 0; i < list.Segments.size(); ++i) place[list.Segments[i].get()] = i;
  std::ostringstream out;
  for (const auto& s : list.Segments) {
    out << (s->IsLine ? 'L' : 'Q') << ' ' << s->StartPt.X << ',' << s->StartPt.Y << ' ' << s->CtrlPt.X << ','
        << s->CtrlPt.Y << ' ' << s->EndPt.X << ',' << s->EndPt.Y << " tag " << s->Tag << " j " << s->StartJunction
        << '/' << s->EndJunction << " i " << s->Index << " g " << s->Group << " next "
        << (s->Next ? static_cast<int64_t>(place[s->Next]) : -1) << '\n';
  }
  return out.str();
}

// A list the caller is done with becomes the copy the weld would make of it,
// and its weld the same weld, whatever its rings and marks.
TEST(WeldList, TakingOverAListGivesTheCopyAndTheWeldOfIt) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Rings;
    int32_t DegenerateAt;  // a segment marked degenerate, or -1
  };
  const TCase cases[] = {
      {"overlapping boxes", {Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000)}, -1},
      {"a box beside a ring with a curve",
       {Box(0, 0, 10000, 10000), "M 5000 2000 L 30000 2000 Q 30000 12000 5000 12000"},
       -1},
      {"a box and its copy", {Box(0, 0, 10000, 10000), Box(0, 0, 10000, 10000)}, -1},
      {"a degenerate segment left out", {Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000)}, 2},
      {"a ring of one segment beside a box", {Box(0, 0, 10000, 10000), "M 20000 0 L 30000 0"}, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto prepared = [&c] {
      auto list = MakeList(c.Rings);
      if (c.DegenerateAt >= 0) list->Segments[static_cast<size_t>(c.DegenerateAt)]->Degenerate = true;
      return list;
    };
    const auto copy = prepared()->Copy();
    const auto taken = TCurveList::CopyOf(prepared());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(taken, nullptr);
    // Renewed rings come as the contours that BuildContours makes of the copy.
    copy->BuildContours();
    EXPECT_EQ(Describe(*taken), Describe(*copy));
    auto contours = [](const TCurveList& list) {
      std::vector<std::vector<int32_t>> rings;
      for (const auto& contour : list.Contours) {
        std::vector<int32_t>& ring = rings.emplace_back();
        for (const TQSegment* s : contour->Segments)
          for (size_t i = 0; i < list.Segments.size(); ++i)
            if (list.Segments[i].get() == s) ring.push_back(static_cast<int32_t>(i));
      }
      return rings;
    };
    EXPECT_EQ(contours(*taken), contours(*copy));
    EXPECT_TRUE(std::is_sorted(taken->Segments.begin(), taken->Segments.end(),
                               [](const TQSegmentPtr& a, const TQSegmentPtr& b) { return a->Serial() < b->Serial(); }));

    // A gap left by a degenerate segment fails both welds alike.
    auto outcome = [](auto weld) -> std::string {
      TCurveWelder welder;
      welder.Cleanup = true;
      try {
        const auto result = weld(welder);
        return result ? Describe(*result) : "none";
      } catch (const EAssertionFailed& e) {
        return e.what();
      }
    };
    const std::string welded = outcome([&](TCurveWelder& w) { return w.Weld(prepared().get()); });
    EXPECT_EQ(outcome([&](TCurveWelder& w) { return w.WeldInPlace(prepared()); }), welded);
    EXPECT_NE(welded, "none");
  }
  EXPECT_EQ(TCurveList::CopyOf(nullptr), nullptr);
}

TEST(WeldList, ChainsByDistanceAndDeletesSegmentsFromContours) {
  TCurveList list;
  list.AddSegment(TQSegment::CreateLine({0, 0}, 1, {1000, 0}));
  list.AddSegment(TQSegment::CreateLine({1100, 0}, 1, {2000, 0}));  // 100 away: same chain
  list.AddSegment(TQSegment::CreateLine({2200, 0}, 1, {3000, 0}));  // 200 away: a new chain
  list.ChainByDistance();
  ASSERT_EQ(list.Contours.size(), 2u);
  EXPECT_EQ(list.Segments[0]->Prev, nullptr);
  EXPECT_EQ(list.Segments[0]->Next, list.Segments[1].get());
  EXPECT_EQ(list.Segments[1]->Next, nullptr);
  EXPECT_EQ(list.Segments[2]->Group, 1);

  auto ring = MakeList({Box(0, 0, 1000, 1000)});
  TQSegment* gone = ring->Segments[1].get();
  gone->Group = kMarkedForDeletion;
  ring->DeleteMarked(kMarkedForDeletion);
  EXPECT_EQ(ring->Segments.size(), 3u);
  EXPECT_EQ(ring->Contours[0]->GetSegmentCount(), 3);
  EXPECT_TRUE(ring->IsLinked());
  ring->Segments[0]->Degenerate = true;
  ring->DeleteDegenerate();
  EXPECT_EQ(ring->Contours[0]->GetSegmentCount(), 2);
}

TEST_F(WeldLogTest, CheckEndsLogsTheMismatchAndFails) {
  TCurveList list;
  list.AddLine({0, 0}, {10000, 0}, 1);
  list.AddLine({10000, 5}, {0, 0}, 1);
  list.CloseContour();
  try {
    list.CheckEnds();
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure");
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{"y<> 0 vs 5"}));
  list.Segments[1]->SetStart(10000, 0, 0);
  EXPECT_TRUE(list.CheckEnds());
}

TEST(WeldList, CloseGapsMeetsAtTheMiddleAndStraightensFlatCurves) {
  TCurveList list;
  list.AddLine({0, 0}, {10000, 0}, 1);
  list.AddCurve({10000, 10}, {10000, 5000}, {0, 10000}, kDrawingTol);
  list.AddCurve({0, 10000}, {-100, 5000}, {0, 0}, kDrawingTol);  // within 128 of its chord
  list.CloseContour();
  list.CloseGaps();
  EXPECT_EQ(list.Segments[0]->EndPt, (TPoint2D{10000, 5}));
  EXPECT_EQ(list.Segments[1]->StartPt, (TPoint2D{10000, 5}));
  EXPECT_FALSE(list.Segments[1]->IsLine);
  EXPECT_TRUE(list.Segments[2]->IsLine);
  EXPECT_TRUE(list.CheckEnds());
}

// The walk along the rings closes what CloseGaps closes, ring by ring, and
// tells whether its contours hold every segment once, each in the contour
// its Group names, none degenerate: the quiet-ring search trusts that word.
TEST(WeldList, SettleRingsStraightensFlatCurvesAndTellsWhetherTheRingsHoldEverySegment) {
  enum TChange { kNone, kRingOutsideContours, kGroupOfAnotherRing, kDegenerate };
  struct TCase {
    const char* Name;
    TChange Change;
    bool Whole;
  };
  const TCase cases[] = {
      {"rings as gathered", kNone, true},
      {"a ring outside the contours", kRingOutsideContours, false},
      {"a segment naming another ring", kGroupOfAnotherRing, false},
      {"a degenerate segment", kDegenerate, false},
  };
  // A square whose right side is a curve within 128 of its chord.
  auto addSquare = [](TCurveList& list, float x) {
    list.AddLine({x, 0}, {x + 10000, 0}, 1);
    list.AddCurve({x + 10000, 0}, {x + 10050, 5000}, {x + 10000, 10000}, kDrawingTol);
    list.AddLine({x + 10000, 10000}, {x, 10000}, 1);
    list.AddLine({x, 10000}, {x, 0}, 1);
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCurveList list;
    addSquare(list, 0);
    list.CloseRing();
    addSquare(list, 20000);
    if (c.Change == kRingOutsideContours)
      list.CloseContour();
    else
      list.CloseRing();
    if (c.Change == kGroupOfAnotherRing) list.Segments[5]->Group = 0;
    if (c.Change == kDegenerate) list.Segments[6]->Degenerate = true;
    EXPECT_EQ(list.SettleRings(), c.Whole);
    EXPECT_TRUE(list.Segments[1]->IsLine);
    // Beside a degenerate piece the gap closes first, and the moved curve
    // stays one.
    EXPECT_EQ(list.Segments[5]->IsLine, c.Change != kDegenerate);
    EXPECT_EQ(list.Contours[0]->GetBounds(), (TRect2D{0, 0, 10000, 10000}));
  }
}

// Every junction id at a segment end sits exactly on its junction point.
void ExpectLinkedJunctions(const TCurveList& list, const TJunctionPtList& pts, const TCrossingPairList& pairs) {
  EXPECT_TRUE(list.IsLinked());
  EXPECT_TRUE(list.CheckEnds());
  EXPECT_TRUE(list.NoneDegenerate());
  EXPECT_TRUE(list.SegsAtJunctions(pts));
  EXPECT_TRUE(TCurveList::JunctionPtsSorted(pts));
  EXPECT_TRUE(TCurveList::PairsValid(pts, pairs));
  for (const TJunctionPt& p : pts) {
    const TCrossingPair& pair = pairs[static_cast<size_t>(p.Index)];
    if (!pair.SegA) continue;
    for (const TQSegment* s : {pair.SegA, pair.SegB}) {
      EXPECT_EQ(s->EndJunction, p.Group);
      EXPECT_EQ(s->Next->StartJunction, p.Group);
      EXPECT_EQ(s->EndPt, PointToPoint2D({p.X, p.Y}));
    }
  }
}

std::set<int32_t> Ids(const TJunctionPtList& pts) {
  std::set<int32_t> ids;
  for (const TJunctionPt& p : pts) ids.insert(p.Group);
  return ids;
}

TEST(WeldJunctions, ABrokenRingIsRefused) {
  // Rings never closed, without a crossing and with one (the first line
  // crosses the last), so that the search is refused whether or not it
  // finds anything to cut.
  const std::vector<std::vector<TPoint2D>> cases = {
      {{0, 0}, {10000, 0}, {0, 10000}},
      {{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}},
  };
  for (const auto& points : cases) {
    TCurveList list;
    for (size_t k = 1; k < points.size(); ++k) list.AddLine(points[k - 1], points[k], 1);
    TCrossingPairList pairs;
    TJunctionPtList pts;
    EXPECT_THROW(list.FindJunctions(pairs, pts), EAssertionFailed) << points.size();
    EXPECT_THROW(list.BuildContours(), EAssertionFailed) << points.size();
  }
}

TEST(WeldJunctions, CrossingSquaresMeetAtTwoJunctions) {
  test::TWeldRun run = test::ContourJunctions({Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000)});
  TCrossingPairList& pairs = run.Pairs;
  TJunctionPtList& pts = run.JunctionPts;
  ASSERT_EQ(Ids(pts).size(), 2u);
  EXPECT_EQ(run.Result->Segments.size(), 12u);
  ExpectLinkedJunctions(*run.Result, pts, pairs);
  for (const TJunctionPt& p : pts) {
    const TPoint2D at = PointToPoint2D({p.X, p.Y});
    EXPECT_TRUE(at == (TPoint2D{10000, 5000}) || at == (TPoint2D{5000, 10000}));
  }

  // The contour steps leave a ring's own crossing alone; FindJunctions does not.
  auto eight = MakeList({"M 0 0 L 10000 10000 L 10000 0 L 0 10000"})->Copy();
  eight->BuildContours();
  eight->FindContourJunctions(pairs, pts);
  EXPECT_TRUE(pts.empty());
  eight->FindJunctions(pairs, pts);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_EQ(PointToPoint2D({pts[0].X, pts[0].Y}), (TPoint2D{5000, 5000}));
  ExpectLinkedJunctions(*eight, pts, pairs);
}

TEST(WeldJunctions, ThreeSegmentsNearOneCrossingShareOneJunction) {
  const test::TWeldRun run = test::ContourJunctions(
      {Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000), "M 9000 4000 L 11050 6000 L 9000 8000"});
  std::set<int32_t> near;
  for (const TJunctionPt& p : run.JunctionPts)
    if (PtDistSqr(PointToPoint2D({p.X, p.Y}), {10000, 5000}) < 200 * 200) near.insert(p.Group);
  EXPECT_EQ(near.size(), 1u);
  EXPECT_EQ(Ids(run.JunctionPts).size(), 4u);
  ExpectLinkedJunctions(*run.Result, run.JunctionPts, run.Pairs);
}

TEST(WeldJunctions, CrossingsCloseTogetherSnapToTheirMeanAndShortPiecesGo) {
  // The thin bar crosses the square's right edge twice, 100 units apart.
  const test::TWeldRun run = test::ContourJunctions({Box(0, 0, 10000, 10000), Box(9000, 5000, 11000, 5100)});
  const TJunctionPtList& pts = run.JunctionPts;
  ASSERT_EQ(Ids(pts).size(), 1u);
  // Five crossing pairs (the bar's edges also pass within 128 of each
  // other's crossing): three at y 5000, two at 5100, and their mean.
  ASSERT_EQ(pts.size(), 5u);
  for (const TJunctionPt& p : pts) EXPECT_EQ(PointToPoint2D({p.X, p.Y}), (TPoint2D{10000, 5040}));
  ExpectLinkedJunctions(*run.Result, pts, run.Pairs);
  // The square's right edge now runs in two pieces through the junction;
  // its 100-unit middle piece collapsed and is gone.
  int32_t onRightEdge = 0;
  for (const auto& s : run.Result->Segments) onRightEdge += s->StartPt.X == 10000 && s->EndPt.X == 10000;
  EXPECT_EQ(onRightEdge, 2);
}

TEST(WeldJunctions, ASegmentPassingATangleOfCrossingsJoinsItOnce) {
  // Slivers whose long edges all pass within 40 units of one point: their
  // crossings crowd one junction, and every edge passes the others'
  // crossings there. Joining each passing edge to every one of them would
  // give a number of pairs growing with the cube of the edges.
  constexpr int kSlivers = 16;
  const TPoint2D c{500000, 500000};
  std::vector<std::string> rings;
  for (int k = 0; k < kSlivers; ++k) {
    const double a = std::numbers::pi * (k + 0.3) / kSlivers;
    const double ux = std::cos(a), uy = std::sin(a), shift = (k * 37 % 80) - 40;
    const double ox = c.X - shift * uy, oy = c.Y + shift * ux;
    std::ostringstream ring;
    ring << std::fixed << std::setprecision(0) << "M " << ox - 30000 * ux << ' ' << oy - 30000 * uy << " L "
         << ox + 30000 * ux << ' ' << oy + 30000 * uy << " L " << ox + 30000 * ux - 8000 * uy << ' '
         << oy + 30000 * uy + 8000 * ux;
    rings.push_back(ring.str());
  }
  const test::TWeldRun run = test::ContourJunctions(rings);
  std::set<int32_t> central;
  size_t centralPairs = 0;
  for (const TJunctionPt& p : run.JunctionPts) {
    if (PtDistSqr(PointToPoint2D({p.X, p.Y}), c) >= 200 * 200) continue;
    central.insert(p.Group);
    ++centralPairs;
  }
  EXPECT_EQ(central.size(), 1u);
  EXPECT_LT(centralPairs, 2u * kSlivers * kSlivers);
  ExpectLinkedJunctions(*run.Result, run.JunctionPts, run.Pairs);
}

// A closed polygon of N corners around (CX, CY), each corner's radius
// scaled by Wobble(k) and its coordinates rounded to multiples of Grid.
template <class Wobble>
std::string Polygon(double cx, double cy, double r, int n, double grid, Wobble wobble) {
  std::ostringstream ring;
  ring << std::fixed << std::setprecision(0);
  for (int k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * k / n, rk = r * wobble(k);
    ring << (k == 0 ? "M " : " L ") << std::round((cx + rk * std::cos(a)) / grid) * grid << ' '
         << std::round((cy + rk * std::sin(a)) / grid) * grid;
  }
  return ring.str();
}

// Between rings the crossing search pairs runs of segments along them before
// the segments themselves, and between long rings (flattened circles)
// without sorting the list; it must find what the search over every segment
// finds, and number the segments between two junctions alike in order, as
// the clean-up of opposite edges takes them. The search goes over every
// segment where the list does not hold the rings one after another: two
// segments of a ring swapped in the list take it there. That ring is one of
// small far rings added on the right, which make the rings short on average
// and leave the order of the others' left edges as it was.
TEST(WeldJunctions, RunsOfRingsMeetWhereTheSearchOverEverySegmentMeetsThem) {
  const auto round = [](int) { return 1.0; };
  const auto wavy = [](int k) { return 1 + 0.004 * ((k * 7) % 5); };
  std::vector<std::string> grid, tangle, touching;
  for (int i = 0; i < 6; ++i)
    grid.push_back(Polygon(200000 + 140000 * (i % 3), 200000 + 140000 * (i / 3), 100000, 90 + i, 1, round));
  // Rings crowding one spot: crossings close together, segments passing
  // near others' crossings.
  for (int i = 0; i < 5; ++i)
    tangle.push_back(Polygon(300000 + 900 * i, 300000 + 700 * (i % 2), 60000 + 150 * i, 100 + 3 * i, 1, wavy));
  // Corners on a coarse grid: rings sharing corners and lying along one
  // another's edges.
  for (int i = 0; i < 4; ++i)
    touching.push_back(Polygon(400000 + 20000 * i, 400000, 50000, 72, 5000, round));
  // Short rings side by side as letters stand, each one run: overlapping,
  // touching, within 128 of one another without touching (60 units apart:
  // they meet), and a little further (200 apart: their boxes pair, but they
  // do not meet); then with a ring of two runs crossing a box.
  const std::vector<std::string> letters{Box(0, 0, 10000, 10000),
                                         Box(10060, 2000, 20000, 8000),
                                         Box(20200, 0, 30000, 10000),
                                         "M 28000 3000 L 36000 3000 L 36000 5000 L 30000 5000 L 30000 9000 L 28000 9000",
                                         Box(36000, 1000, 40000, 10000),
                                         "M 40060 500 L 44000 500 L 44000 9000 L 40060 9000 L 42000 5000",
                                         Polygon(50000, 5000, 5000, 8, 1, round),
                                         Box(53000, 0, 60000, 10000)};
  std::vector<std::string> twoRuns = letters;
  twoRuns.push_back(Polygon(72000, 5000, 5000, 12, 1, round));
  twoRuns.push_back(Box(75000, 0, 82000, 10000));
  const struct {
    const char* Name;
    std::vector<std::string> Rings;
  } cases[] = {{"grid", grid},       {"tangle", tangle},         {"touching", touching},
               {"letters", letters}, {"two-run rings", twoRuns}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> withShort = c.Rings;
    for (int i = 0; i < 400; ++i)
      withShort.push_back(Polygon(4000000 + 1000 * i, 4000000, 100, 3, 1, round));
    const test::TWeldRun inRuns = test::ContourJunctions(c.Rings);
    test::TWeldRun everySegment;
    everySegment.Result = test::MakeList(withShort)->Copy();
    everySegment.Result->BuildContours();
    auto& segs = everySegment.Result->Segments;
    std::swap(segs[segs.size() - 1], segs[segs.size() - 2]);
    everySegment.Result->FindContourJunctions(everySegment.Pairs, everySegment.JunctionPts);
    ASSERT_FALSE(inRuns.JunctionPts.empty());
    ASSERT_EQ(inRuns.JunctionPts.size(), everySegment.JunctionPts.size());
    for (size_t k = 0; k < inRuns.JunctionPts.size(); ++k) {
      const TJunctionPt& a = inRuns.JunctionPts[k];
      const TJunctionPt& b = everySegment.JunctionPts[k];
      EXPECT_EQ(std::tie(a.X, a.Y, a.Group), std::tie(b.X, b.Y, b.Group)) << k;
    }
    std::multiset<std::tuple<float, float, float, float>> pieces, expected;
    for (const auto& s : inRuns.Result->Segments) pieces.emplace(s->StartPt.X, s->StartPt.Y, s->EndPt.X, s->EndPt.Y);
    for (const auto& s : everySegment.Result->Segments)
      if (s->Bounds.Left < 3000000) expected.emplace(s->StartPt.X, s->StartPt.Y, s->EndPt.X, s->EndPt.Y);
    EXPECT_EQ(pieces, expected);
    const auto between = [](const test::TWeldRun& run) {
      std::vector<std::pair<int32_t, std::tuple<float, float, float, float>>> numbered;
      for (const auto& s : run.Result->Segments)
        if (s->StartJunction >= 0 && s->EndJunction >= 0)
          numbered.emplace_back(s->Index, std::tuple{s->StartPt.X, s->StartPt.Y, s->EndPt.X, s->EndPt.Y});
      std::sort(numbered.begin(), numbered.end());
      std::vector<std::tuple<float, float, float, float>> inOrder;
      for (const auto& [index, ends] : numbered) inOrder.push_back(ends);
      return inOrder;
    };
    EXPECT_EQ(between(inRuns), between(everySegment));
  }
}

// A path through the points.
std::string Path(const std::vector<TPoint2D>& points) {
  std::ostringstream ring;
  ring << std::fixed << std::setprecision(0);
  for (size_t k = 0; k < points.size(); ++k) ring << (k == 0 ? "M " : " L ") << points[k].X << ' ' << points[k].Y;
  return ring.str();
}

// A ring that never comes near itself is told without the junction
// search, which would find nothing on it and list its leftmost segment
// first; a ring two pieces of which come near, or that folds back on
// itself, is left to the search.
TEST(WeldJunctions, ARingNeverNearItselfIsToldWithoutTheSearch) {
  constexpr int kCorners = 40;
  std::vector<TPoint2D> round;
  for (int k = 0; k < kCorners; ++k) {
    const double a = 2 * std::numbers::pi * k / kCorners;
    round.push_back({static_cast<float>(std::round(500000 + 100000 * std::cos(a))),
                     static_cast<float>(std::round(500000 + 100000 * std::sin(a)))});
  }
  // Corner K moved to 100 units beside corner M.
  const auto pinched = [&](size_t k, size_t m) {
    std::vector<TPoint2D> points = round;
    points[k] = {points[m].X + 100, points[m].Y};
    return points;
  };
  // A spike out from corner 10 and straight back beside it.
  std::vector<TPoint2D> spike = round;
  spike.insert(spike.begin() + 11, {{round[10].X + 60000, round[10].Y}, {round[10].X + 30, round[10].Y}});
  // The left side straight and cut into several pieces on one edge.
  std::vector<TPoint2D> flatSide;
  for (const TPoint2D& p : round) flatSide.push_back({std::max(p.X, 420000.0f), p.Y});
  const struct {
    const char* Name;
    std::vector<TPoint2D> Points;
    bool Lone;
  } cases[] = {
      {"round", round, true},
      {"flat left side", flatSide, true},
      {"pinched within a run", pinched(3, 6), false},
      {"pinched across runs", pinched(5, 13), false},
      {"pinched across the start", pinched(2, 39), false},
      {"folding back", spike, false},
  };
  const auto check = [](const std::vector<TPoint2D>& points, bool lone) {
    const auto list = MakeList({Path(points)})->Copy();
    const TQSegment* start = list->LoneRingStart();
    ASSERT_EQ(start != nullptr, lone);
    if (!start) return;
    const auto searched = MakeList({Path(points)})->Copy();
    TCrossingPairList pairs;
    TJunctionPtList pts;
    searched->FindJunctions(pairs, pts);
    EXPECT_TRUE(pairs.empty() && pts.empty());
    EXPECT_EQ(start->StartPt, searched->Segments.front()->StartPt);
    EXPECT_EQ(start->EndPt, searched->Segments.front()->EndPt);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    check(c.Points, c.Lone);
  }
  // Star-shaped rings of short pieces on a grid of 100 units, whose pieces
  // now and then come near one another anywhere along the ring: lone when
  // no two pieces but neighbours have bounds within 128 units.
  std::mt19937 random(11);
  int lone = 0;
  for (int ring = 0; ring < 300; ++ring) {
    const int corners = std::uniform_int_distribution<int>(17, 90)(random);
    std::uniform_real_distribution<double> radius(2000, 4000);
    std::vector<TPoint2D> points;
    for (int k = 0; k < corners; ++k) {
      const double a = 2 * std::numbers::pi * k / corners, r = radius(random);
      points.push_back({static_cast<float>(100 * std::round((500000 + r * std::cos(a)) / 100)),
                        static_cast<float>(100 * std::round((500000 + r * std::sin(a)) / 100))});
    }
    const auto list = MakeList({Path(points)})->Copy();
    const auto& segs = list->Segments;
    bool apart = segs.size() == points.size();
    for (size_t i = 0; i < segs.size() && apart; ++i)
      for (size_t j = i + 2; j < segs.size() && apart; ++j)
        apart = (i == 0 && j + 1 == segs.size()) || !RectsOverlap(segs[i]->Bounds, segs[j]->Bounds, kNearDist);
    for (size_t i = 0; i < segs.size() && apart; ++i) apart = !TQSegment::FoldsBack(segs[i].get(), segs[i]->Next);
    SCOPED_TRACE(ring);
    check(points, apart);
    lone += apart;
  }
  // Both kinds come up often.
  EXPECT_GT(lone, 30);
  EXPECT_LT(lone, 270);
}

// A T-junction pairs a crossing with the nearest point of a passing
// segment, so the two pieces of a pair may end in cells that snap into
// separate groups; when another group names one of those piece ends too,
// the groups become one junction.
void ExpectJoinedGroups(const TCurveList& list, const TJunctionPtList& pts, const TCrossingPairList& pairs) {
  ExpectLinkedJunctions(list, pts, pairs);
  const std::set<int32_t> ids = Ids(pts);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin() + 1, static_cast<int32_t>(ids.size())) << "ids stay dense";
}

TEST(WeldJunctions, GroupsThatNameOnePieceEndBecomeOneJunction) {
  // The raw offset of a sharp tip: many short pieces, crossing themselves.
  auto source = MakeList({test::kSharpTipRing});
  TCurveWelder welder;
  welder.JoinStyle = 4;
  auto ring = welder.BuildOffsetRing(source->Contours.front().get(), test::kSharpTipOffset, test::kSharpTipTolerance);
  ASSERT_TRUE(ring);
  ring->CloseGaps();
  TCrossingPairList pairs;
  TJunctionPtList pts;
  ASSERT_NO_THROW(ring->FindJunctions(pairs, pts));
  ExpectJoinedGroups(*ring, pts, pairs);

  // A small ring welded with copies of itself shifted by up to two cells.
  test::TWeldRun run;
  ASSERT_NO_THROW(run = test::ContourJunctions(
                      {"M 5017538 4310373 Q 4993284 4286772 4971891 4299593 Q 5028535 4264775 5000094 4245653",
                       "M 5017607 4310562 Q 4993353 4286961 4971960 4299782 Q 5028604 4264964 5000163 4245842",
                       "M 5017485 4310371 Q 4993231 4286770 4971838 4299591 Q 5028482 4264773 5000041 4245651",
                       "M 5017776 4310374 Q 4993522 4286773 4972129 4299594 Q 5028773 4264776 5000332 4245654"}));
  ExpectJoinedGroups(*run.Result, run.JunctionPts, run.Pairs);
}

}  // namespace
}  // namespace zn::weld
