// Rings that meet no other ring skip the weld's junction steps: which rings
// count as such, and that the weld comes out the same, contour for contour
// and point for point, whether they skip those steps or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include "curves/weld_test_support.h"

namespace zn::weld {
namespace {

using test::Box;
using test::DescribeContours;
using test::MakeList;

std::string WeldedWith(const std::vector<std::string>& rings, bool skipQuiet) {
  const auto list = MakeList(rings);
  TCurveWelder welder;
  welder.Cleanup = true;
  welder.SkipQuietRings = skipQuiet;
  const auto result = welder.Weld(list.get());
  if (!result) return "none";
  // Each segment names the contour that holds it, a ring taken whole too.
  for (size_t c = 0; c < result->Contours.size(); ++c) {
    EXPECT_EQ(result->Contours[c]->Index, static_cast<int32_t>(c));
    for (const TQSegment* s : result->Contours[c]->Segments) EXPECT_EQ(s->Group, static_cast<int32_t>(c));
  }
  return DescribeContours(*result);
}

TEST(WeldQuietRings, QuietRingsWeldAsEveryRingThroughTheJunctionSteps) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Rings;
    std::vector<char> Quiet;
  };
  const std::string crossingA = Box(0, 0, 10000, 10000);
  const std::string crossingB = Box(5000, 5000, 15000, 15000);
  const TCase cases[] = {
      {"a ring apart from two crossing ones", {crossingA, crossingB, Box(30000, 0, 40000, 10000)}, {0, 0, 1}},
      {"an outline with its hole apart from crossing rings",
       {crossingA, crossingB, Box(30000, 0, 40000, 10000), Box(38000, 2000, 32000, 8000)},
       {0, 0, 1, 1}},
      {"a hole in a ring that crosses another stays with its outline",
       {crossingA, Box(8000, 2000, 2000, 8000), Box(9000, 4000, 20000, 6000), Box(40000, 0, 50000, 10000)},
       {0, 0, 0, 1}},
      {"a ring inside another turning the same way",
       {Box(0, 0, 10000, 10000), Box(3000, 3000, 7000, 7000), Box(30000, 0, 40000, 10000),
        Box(35000, 5000, 45000, 15000)},
       {1, 1, 0, 0}},
      {"rings apart beyond the reach of any junction", {crossingA, Box(11100, 0, 20000, 10000)}, {1, 1}},
      {"neighbours whose pieces stay apart", {crossingA, Box(10500, 0, 20000, 10000)}, {1, 1}},
      {"neighbours whose pieces come near", {crossingA, Box(10200, 0, 20000, 10000)}, {0, 0}},
      {"a reversed ring and a curved one apart from crossing rings",
       {crossingA, crossingB, Box(40000, 0, 30000, 10000), "M 50000 0 L 60000 0 Q 60000 10000 50000 10000"},
       {0, 0, 1, 1}},
      {"a ring crossing itself apart from crossing rings",
       {crossingA, crossingB, "M 30000 0 L 40000 10000 L 40000 0 L 30000 10000"},
       {0, 0, 1}},
      {"rings apart, one going out and back along a piece, among crossing rings",
       {Box(30000, 0, 40000, 10000), crossingA, Box(50000, 0, 60000, 12000),
        "M 70000 0 L 80000 0 L 80000 10000 L 80000 0 L 70000 10000", crossingB, Box(90000, 0, 95000, 10000),
        Box(110000, 0, 100000, 10000), Box(120000, 0, 130000, 20000)},
       {1, 0, 1, 1, 0, 1, 1, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Told from the contours alone, and from what the settling of the rings
    // learnt of them (neighbours in the list compared as they settled).
    TSettledRings fromContours;
    EXPECT_EQ(MakeList(c.Rings)->QuietRings(fromContours), c.Quiet);
    const auto list = MakeList(c.Rings);
    TSettledRings settled;
    ASSERT_TRUE(list->SettleRings(&settled));
    EXPECT_EQ(settled.Bounds, fromContours.Bounds);
    EXPECT_EQ(list->QuietRings(settled), c.Quiet);
    const std::string full = WeldedWith(c.Rings, false);
    EXPECT_EQ(WeldedWith(c.Rings, true), full);
    EXPECT_NE(full, "none");
  }
}

// A list welded as it is may carry tags (the offset marks its bridges so):
// the classification clears them on every ring, quiet or not, before the
// tracing reads them; left on a ring, they would mark it as bridges to drop.
TEST(WeldQuietRings, TaggedQuietRingsWeldAsEveryRing) {
  const std::vector<std::string> rings = {Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000),
                                          Box(30000, 0, 40000, 10000), Box(38000, 2000, 32000, 8000)};
  auto welded = [&rings](bool skipQuiet) {
    auto list = MakeList(rings);
    for (auto& s : list->Segments) {
      s->Tag = -1;
      s->StartJunction = s->EndJunction = -1;
    }
    TCurveWelder welder;
    welder.Cleanup = true;
    welder.SkipQuietRings = skipQuiet;
    const auto result = welder.WeldKnownFresh(std::move(list));
    return result ? DescribeContours(*result) : "none";
  };
  const std::string full = welded(false);
  EXPECT_EQ(welded(true), full);
  EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 4) << full;  // the overlap among them
}

// Quiet rings go back among the others, in their places, only when one of
// the others left its bounds by far (as junctions snapped onto a far mean
// would move it).
TEST(WeldQuietRings, QuietRingsRejoinWhenAnotherRingMovedFar) {
  for (const float reach : {100.0f, 20000.0f}) {
    SCOPED_TRACE(reach);
    auto list = MakeList({Box(0, 0, 10000, 10000), Box(30000, 0, 40000, 10000), Box(5000, 5000, 15000, 15000)});
    std::vector<TQSegment*> firsts;
    for (const auto& contour : list->Contours) firsts.push_back(contour->Segments.front());
    TSettledRings rings;
    const std::vector<char> take = list->QuietRings(rings);
    ASSERT_EQ(take, (std::vector<char>{0, 1, 0}));
    auto quiet = list->TakeRings(take);
    ASSERT_EQ(list->Contours.size(), 2u);
    // The first ring's first corner moves out by Reach.
    TQSegment* moved = list->Contours[0]->Segments.front();
    moved->SetStart(-reach, 0, 0);
    moved->Prev->SetEnd(-reach, 0, 0);
    list->Contours[0]->Clear();
    for (TQSegment* s = moved;; s = s->Next) {
      list->Contours[0]->Add(s);
      if (s->Next == moved) break;
    }
    const bool far = reach > 1000;
    EXPECT_EQ(list->RejoinWhenMoved(*quiet, take, rings.Bounds), far);
    ASSERT_EQ(list->Contours.size(), far ? 3u : 2u);
    ASSERT_EQ(list->Segments.size(), far ? 12u : 8u);
    if (!far) continue;
    for (size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(list->Contours[c]->Segments.front(), firsts[c]);
      EXPECT_EQ(list->Contours[c]->Index, static_cast<int32_t>(c));
      for (const TQSegment* s : list->Contours[c]->Segments) EXPECT_EQ(s->Group, static_cast<int32_t>(c));
    }
    EXPECT_TRUE(quiet->Segments.empty());
  }
}

// Rings taken with the pairs to class them by are classed ring by ring as
// they are taken, exactly as the list of them would be classed whole, or
// are left to that: where two of them are near copies, or one is too long
// to count its copies alone.
TEST(WeldQuietRings, RingsTakenWithTheirPairsAreClassedAsTheirListWouldBe) {
  std::string longRing = "M 0 0";
  for (int k = 1; k <= 40; ++k) longRing += " L " + std::to_string(k * 1000) + " 0";
  longRing += " L 40000 10000 L 0 10000";
  struct TCase {
    const char* Name;
    std::vector<std::string> Rings;
    bool Tagged;
    bool Classified;
  };
  const TCase cases[] = {
      {"an outline with its hole", {Box(0, 0, 10000, 10000), Box(8000, 2000, 2000, 8000)}, false, true},
      {"three rings nested turning the same way",
       {Box(0, 0, 10000, 10000), Box(2000, 2000, 8000, 8000), Box(4000, 4000, 6000, 6000), Box(30000, 0, 40000, 10000)},
       false,
       true},
      {"tagged rings, classed segment by segment", {Box(0, 0, 10000, 10000), Box(8000, 2000, 2000, 8000)}, true, true},
      {"near copies", {Box(0, 0, 10000, 10000), Box(5, 5, 10005, 10005), Box(30000, 0, 40000, 10000)}, false, false},
      {"a ring too long to count alone", {Box(20000, 2000, 30000, 8000), longRing}, false, false},
  };
  auto takeAll = [](const TCase& c, bool byRing, bool& classified) {
    auto list = MakeList(c.Rings);
    for (auto& s : list->Segments) {
      s->StartJunction = s->EndJunction = -1;
      s->Tag = c.Tagged ? 5 : 0;
    }
    std::vector<TRect2D> bounds;
    for (const auto& contour : list->Contours) bounds.push_back(contour->GetBounds());
    TIndexPairs pairs;
    NearGroups(bounds, kApartMargin, &pairs);
    const std::vector<char> take(c.Rings.size(), 1);
    classified = false;
    auto taken = list->TakeRings(take, nullptr, byRing ? &pairs : nullptr, &classified);
    if (!classified) taken->Classify(&pairs);
    std::ostringstream out;
    for (const auto& contour : taken->Contours) {
      out << "level " << contour->Level << " block " << (contour->BlockSerial != kNoBlockSerial) << ':';
      for (const TQSegment* s : contour->Segments) out << ' ' << s->WindingClass << '/' << s->Tag << '/' << s->OverlapCount;
      out << '\n';
    }
    return out.str();
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bool classified = false;
    const std::string whole = takeAll(c, false, classified);
    EXPECT_FALSE(classified);
    EXPECT_EQ(takeAll(c, true, classified), whole);
    EXPECT_EQ(classified, c.Classified);
  }
}

// Taking rings moves exactly their segments, in list order, and numbers
// both lists' contours afresh, whether the rings lie in the list one after
// another (moved run by run) or not.
TEST(WeldQuietRings, TakenRingsMoveWithTheirSegmentsHoweverTheyLie) {
  const std::vector<std::string> rings = {Box(0, 0, 100, 100), Box(300, 0, 400, 100), Box(600, 0, 700, 100),
                                          Box(900, 0, 1000, 100)};
  struct TCase {
    const char* Name;
    void (*Change)(TCurveList&);
    bool InListOrder;
  };
  const TCase cases[] = {
      {"rings as read", [](TCurveList&) {}, true},
      {"a contour starting within its run",
       [](TCurveList& list) {
         std::vector<TQSegment*>& ring = list.Contours[1]->Segments;
         std::rotate(ring.begin(), ring.begin() + 1, ring.end());
       },
       false},
      {"two runs swapped in the list",
       [](TCurveList& list) {
         std::swap_ranges(list.Segments.begin(), list.Segments.begin() + 4, list.Segments.begin() + 4);
       },
       false},
      {"a segment left out of its contour", [](TCurveList& list) { list.Contours[3]->Segments.pop_back(); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto list = MakeList(rings);
    c.Change(*list);
    EXPECT_EQ(list->RingsInListOrder(), c.InListOrder);
    // The settling of the rings tells the same, and the taking goes by it.
    TSettledRings settled;
    list->SettleRings(&settled);
    EXPECT_EQ(settled.InListOrder, c.InListOrder);
    const std::vector<char> take = {1, 0, 1, 0};
    std::vector<const TQSegment*> expectTaken, expectKept;
    for (const auto& s : list->Segments)
      (take[static_cast<size_t>(s->Group)] ? expectTaken : expectKept).push_back(s.get());
    const auto taken = list->TakeRings(take, &settled);
    for (const auto& [part, expected] : {std::pair{taken.get(), &expectTaken}, std::pair{list.get(), &expectKept}}) {
      ASSERT_EQ(part->Segments.size(), expected->size());
      for (size_t i = 0; i < expected->size(); ++i) EXPECT_EQ(part->Segments[i].get(), (*expected)[i]);
      ASSERT_EQ(part->Contours.size(), 2u);
      for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(part->Contours[k]->Index, static_cast<int32_t>(k));
        for (const TQSegment* s : part->Contours[k]->Segments) EXPECT_EQ(s->Group, static_cast<int32_t>(k));
      }
    }
  }
}

}  // namespace
}  // namespace zn::weld
