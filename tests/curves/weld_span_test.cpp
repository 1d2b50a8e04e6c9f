// The span table of the normalisation: spans from the junctions, pairing of
// loops and coincident spans, chaining by the smallest turn, nesting parity
// and emission.
#include <gtest/gtest.h>

#include "curves/weld/curve_welder.h"
#include "curves/weld/span_list.h"
#include "curves/weld_test_support.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

using test::Box;

// The normalisation's steps up to the nesting, keeping the span table.
struct TSpanRun {
  explicit TSpanRun(const std::vector<std::string>& rings, bool cleanup) : Work(test::MakeList(rings)->Copy()) {
    Work->FindJunctions(Pairs, JunctionPts);
    Spans = std::make_unique<TSpanList>(Work->Segments, Pairs, JunctionPts);
    Spans->Cleanup = cleanup;
    Spans->BuildSpans();
    Spans->JunctionTable();
    Spans->PairCoincident();
  }
  void Finish() {
    Spans->ChainSpans();
    Spans->LoneRings();
    Spans->BuildSpanContours();
    Spans->Nest();
  }

  std::unique_ptr<TCurveList> Work;
  TCrossingPairList Pairs;
  TJunctionPtList JunctionPts;
  std::unique_ptr<TSpanList> Spans;
};

TEST(WeldSpans, FigureEightLoopsPairWithThemselves) {
  TSpanRun run({"M 0 0 L 10000 10000 L 10000 0 L 0 10000"}, true);
  ASSERT_EQ(run.Spans->Spans.size(), 2u);
  for (const auto& span : run.Spans->Spans) {
    EXPECT_EQ(span->StartJunction, span->EndJunction);
    EXPECT_TRUE(span->IsHead);
    EXPECT_TRUE(span->Backward);
    EXPECT_EQ(span->NextSpan, span->Index);
    EXPECT_EQ(span->PrevSpan, span->Index);
  }
  ASSERT_EQ(run.Spans->JunctionSpans.size(), 1u);
  EXPECT_EQ(run.Spans->JunctionSpans[0].size(), 4u);  // each loop listed at both ends
  run.Finish();
  ASSERT_EQ(run.Spans->Contours.size(), 2u);
  // The lobes turn opposite ways; both are outlines.
  EXPECT_NEAR(run.Spans->Contours[0]->GetArea(), -run.Spans->Contours[1]->GetArea(), 1);
  for (const auto& c : run.Spans->Contours) EXPECT_TRUE(c->Parity);
  const std::vector<TQSegmentPtr> out = run.Spans->OutputSegments();
  ASSERT_EQ(out.size(), 6u);
  double area = 0;
  for (const auto& s : out) area += s->AreaTerm();
  EXPECT_NEAR(area, 50000000, 1);
}

TEST(WeldSpans, CoincidentSpansPairIntoAContourOfNoArea) {
  for (const bool cleanup : {true, false}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "keep");
    TSpanRun run({Box(0, 0, 10000, 10000), Box(10000, 0, 20000, 10000)}, cleanup);
    ASSERT_EQ(run.Spans->Spans.size(), 4u);  // the shared edge twice, the rest of each square
    int32_t paired = 0;
    for (const auto& span : run.Spans->Spans) paired += !span->IsUnlinked();
    EXPECT_EQ(paired, 2);
    run.Finish();
    ASSERT_EQ(run.Spans->Contours.size(), 2u);
    int32_t dropped = 0;
    for (const auto& c : run.Spans->Contours) {
      dropped += c->Dropped;
      EXPECT_EQ(c->Spans.size(), 2u);
    }
    EXPECT_EQ(dropped, cleanup ? 1 : 0);
  }
}

// A ring met by no junction skips the span table: it must come out from the
// same segment and run the same way as the table would emit it, and leave
// to the table every list it would treat otherwise.
TEST(WeldSpans, ASimpleRingIsEmittedAsTheSpanTableWouldEmitIt) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Rings;
    bool Cleanup;
    bool Direct;
  };
  const TCase cases[] = {
      {"turning positive", {"M 0 0 L 10000 0 L 10000 10000 L 0 10000"}, true, true},
      {"turning negative", {"M 0 0 L 0 10000 L 10000 10000 L 10000 0"}, true, true},
      {"listed from its right side", {"M 20000 0 L 20000 10000 L 0 10000 L 5000 4000"}, false, true},
      {"too small to keep", {"M 0 0 L 2 0 L 1 0.4"}, true, false},
      {"two rings", {Box(0, 0, 10000, 10000), Box(30000, 0, 40000, 10000)}, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpanRun run(c.Rings, c.Cleanup);
    bool reverse = false;
    const std::vector<TQSegment*> direct = run.Work->SimpleRingEmission(c.Cleanup, reverse);
    EXPECT_EQ(!direct.empty(), c.Direct);
    run.Finish();
    ASSERT_EQ(run.Spans->KeepsOneLoneRing(), !direct.empty());
    if (direct.empty()) continue;
    std::vector<TQSegment*> emitted;
    bool reversed = false;
    run.Spans->Contours.front()->ForEachEmitted([&](TQSegment* s, bool r) {
      emitted.push_back(s);
      reversed = r;
    });
    EXPECT_EQ(direct, emitted);
    EXPECT_EQ(reverse, reversed);
  }
}

TEST(WeldSpans, NestingParityAlternatesInward) {
  TSpanRun run({Box(0, 0, 50000, 50000), Box(10000, 10000, 40000, 40000), Box(20000, 20000, 30000, 30000)}, true);
  EXPECT_TRUE(run.Spans->Spans.empty());  // no junctions: each ring becomes a span of its own
  run.Finish();
  ASSERT_EQ(run.Spans->Contours.size(), 3u);
  const bool expected[] = {true, false, true};
  double area = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(run.Spans->Contours[i]->Parity, expected[i]) << i;
    EXPECT_EQ(run.Spans->Contours[i]->Spans.front()->StartJunction, -1);
  }
  for (const auto& s : run.Spans->OutputSegments()) area += s->AreaTerm();
  EXPECT_NEAR(area, 2.5e9 - 9e8 + 1e8, 1);
}

// Spans of single pieces made by hand, so that the chaining sees exactly
// the turns it is given. Junction 0 lies at (0, 0), 1 at (10000, 0) and 2
// at (20000, 0).
class WeldSpanChain : public ::testing::Test {
 protected:
  // A span of Seg, which runs from junction From to junction To.
  void AddSpan(TQSegmentPtr seg, int32_t from = 0, int32_t to = 1) {
    auto span = std::make_unique<TSegSpan>();
    span->First = span->Last = seg.get();
    span->StartJunction = std::min(from, to);
    span->EndJunction = std::max(from, to);
    span->Reversed = to < from;
    span->Index = static_cast<int32_t>(table_.Spans.size());
    table_.Spans.push_back(std::move(span));
    segments_.push_back(std::move(seg));
  }
  void Chain() {
    table_.JunctionSpans.assign(3, {});
    for (const auto& span : table_.Spans)
      for (const int32_t id : {span->StartJunction, span->EndJunction})
        table_.JunctionSpans[static_cast<size_t>(id)].push_back(span.get());
    table_.ChainSpans();
  }
  static TQSegmentPtr Arc(float bulge) { return TQSegment::CreateCurve({0, 0}, 1, {5000, bulge}, {10000, 0}); }
  std::vector<TSegSpan*> SpansAt(std::initializer_list<int> indices) const {
    std::vector<TSegSpan*> spans;
    for (const int i : indices) spans.push_back(table_.Spans[static_cast<size_t>(i)].get());
    return spans;
  }

  std::vector<TQSegmentPtr> segments_;
  TCrossingPairList pairs_;
  TJunctionPtList pts_;
  TSpanList table_{segments_, pairs_, pts_};
};

TEST_F(WeldSpanChain, EachJunctionTakesTheSmallestTurn) {
  AddSpan(TQSegment::CreateLine({0, 0}, 1, {10000, 0}));
  AddSpan(Arc(5000));
  AddSpan(Arc(-5000));
  AddSpan(Arc(10000));
  Chain();
  table_.BuildSpanContours();
  ASSERT_EQ(table_.Contours.size(), 2u);
  // Along the line to junction 1, the sharpest right turn goes back under it.
  EXPECT_EQ(table_.Contours[0]->Spans, SpansAt({0, 2}));
  EXPECT_TRUE(table_.Spans[2]->Backward);
  EXPECT_EQ(table_.Contours[1]->Spans.size(), 2u);
}

TEST_F(WeldSpanChain, TheHeadIsNeverTakenFromItsFarEnd) {
  AddSpan(TQSegment::CreateLine({0, 0}, 1, {10000, 0}), 0, 1);
  AddSpan(TQSegment::CreateCurve({10000, 0}, 1, {15000, 5000}, {20000, 0}), 1, 2);
  AddSpan(TQSegment::CreateCurve({20000, 0}, 1, {15000, -5000}, {10000, 0}), 2, 1);
  AddSpan(TQSegment::CreateCurve({10000, 0}, 1, {15000, 2000}, {0, 0}), 1, 0);
  Chain();
  // Back at junction 1 over the upper arc, running back over the head is
  // the smaller turn; the chain goes on to junction 0 instead.
  table_.BuildSpanContours();
  ASSERT_EQ(table_.Contours.size(), 1u);
  EXPECT_EQ(table_.Contours[0]->Spans, SpansAt({0, 2, 1, 3}));
}

TEST_F(WeldSpanChain, AChainThatCannotCloseRaisesTheWelderError) {
  // Three spans between two junctions: the third finds no way back.
  AddSpan(TQSegment::CreateLine({0, 0}, 1, {10000, 0}));
  AddSpan(Arc(5000));
  AddSpan(Arc(-5000));
  Chain();
  EXPECT_EQ(table_.Spans[1]->NextSpan, -1);
  EXPECT_THROW(table_.BuildSpanContours(), EAssertionFailed);
}

TEST(WeldSpans, ContoursAreGatheredThroughTheJunctions) {
  // Two squares crossing: the outline and the overlap (a hole) touch at
  // both junctions and still come out as two contours.
  auto list = test::MakeList({Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000)});
  TCurveWelder welder;
  welder.Cleanup = true;
  const auto result = welder.Normalize(list.get());
  ASSERT_EQ(result->Contours.size(), 2u);
  EXPECT_NEAR(result->Contours[0]->GetArea(), 175000000, 1);
  EXPECT_NEAR(result->Contours[1]->GetArea(), -25000000, 1);
  size_t gathered = 0;
  for (const auto& c : result->Contours) {
    gathered += c->Segments.size();
    for (const TQSegment* s : c->Segments) EXPECT_TRUE(TQSegment::IsLinkedPair(s, s->Next));
  }
  EXPECT_EQ(gathered, result->Segments.size());
  EXPECT_TRUE(result->CheckEnds());
  // The input list is left as it was.
  EXPECT_EQ(list->Segments.size(), 8u);
  EXPECT_EQ(list->Contours.size(), 2u);
}

}  // namespace
}  // namespace zn::weld
