// Winding classification, clean-up of coincident edges and spikes, and the
// tracing of result contours.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld_test_support.h"
#include "foundation/assertion.h"
#include "foundation/undo/debug_log.h"

namespace zn::weld {
namespace {

using test::Box;
using test::MakeList;

TEST(WeldClassify, WindingCountsQuarterTurnsAroundAPoint) {
  auto list = MakeList({"M 0 0 L 10000 0 L 10000 10000 Q 5000 14000 0 10000", "M 20000 0 L 20000 100 L 30000 0"});
  TCurveContour& ring = *list->Contours[0];
  EXPECT_EQ(ring.Winding({5000, 5000}), 4);
  EXPECT_EQ(ring.Winding({5000, 11500}), 4);  // inside the bulge, above the chord
  EXPECT_EQ(ring.Winding({5000, 12500}), 0);
  EXPECT_EQ(ring.Winding({12000, 5000}), 0);
  EXPECT_EQ(list->Contours[1]->Winding({25000, 20}), -4);  // clockwise
  EXPECT_EQ(list->Contours[1]->Winding({25000, 10000}), 0);

  EXPECT_EQ(ring.SamplePoint(), (TPoint2D{5000, 0}));
  for (TQSegment* s : ring.Segments) s->OverlapCount = 1;
  EXPECT_EQ(ring.SamplePoint(), (TPoint2D{5000, 10}));  // 10 units inside the first segment
  TCurveContour empty;
  EXPECT_EQ(empty.SamplePoint(), TPoint2D{});
  EXPECT_EQ(empty.Winding({0, 0}), 0);
  EXPECT_EQ(empty.GetClass(), 0);
}

TEST(WeldClassify, NestedContoursGetLevels) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Rings;
    std::vector<int32_t> Classes;
  };
  const std::string hole = "M 10000 10000 L 10000 20000 L 20000 20000 L 20000 10000";
  const TCase cases[] = {
      {"apart", {Box(0, 0, 10000, 10000), Box(20000, 0, 30000, 10000)}, {0, 0}},
      {"inside", {Box(0, 0, 30000, 30000), Box(10000, 10000, 20000, 20000)}, {0, 2}},
      {"hole", {Box(0, 0, 30000, 30000), hole}, {0, 0}},
      {"duplicate", {Box(0, 0, 30000, 30000), Box(0, 0, 30000, 30000)}, {0, 2}},
      {"near copy inside", {Box(5, 5, 29995, 29995), Box(0, 0, 30000, 30000)}, {2, 0}},
      // Copies moved by up to the copy distance on either axis are near
      // copies; a unit further they are rings side by side.
      {"copy moved by the copy distance", {Box(10, -10, 30010, 29990), Box(0, 0, 30000, 30000)}, {0, 2}},
      {"copy moved up by the copy distance", {Box(0, 10, 30000, 30010), Box(0, 0, 30000, 30000)}, {0, 2}},
      {"copy moved a unit beyond it", {Box(11, 0, 30011, 30000), Box(0, 0, 30000, 30000)}, {0, 0}},
      {"copy moved down a unit beyond it", {Box(0, -11, 30000, 29989), Box(0, 0, 30000, 30000)}, {0, 0}},
      {"lone hole", {hole}, {-2}},
  };
  for (const TCase& c : cases) {
    auto list = MakeList(c.Rings)->Copy();
    list->BuildContours();
    list->IndexJunctionSegments();
    // Classed again, the list comes out the same: nothing of the first
    // classes is left to add to; nor does it differ classed among the
    // pairs of a pairing at a wider margin.
    std::vector<TRect2D> bounds;
    for (const auto& contour : list->Contours) bounds.push_back(contour->GetBounds());
    TIndexPairs wider;
    NearGroups(bounds, kApartMargin, &wider);
    for (const int pass : {1, 2, 3}) {
      list->Classify(pass == 3 ? &wider : nullptr);
      for (size_t i = 0; i < c.Classes.size(); ++i) {
        EXPECT_EQ(list->Contours[i]->GetClass(), c.Classes[i]) << c.Name << " contour " << i << " pass " << pass;
        for (const TQSegment* s : list->Contours[i]->Segments) EXPECT_EQ(s->WindingClass, c.Classes[i]) << c.Name;
      }
    }
  }
}

// Path text with every coordinate moved by (Dx, Dy).
std::string Shifted(const std::string& path, float dx, float dy) {
  std::istringstream in(path);
  std::ostringstream out;
  std::string token;
  bool atX = true;
  while (in >> token) {
    if (token == "M" || token == "L" || token == "Q") {
      out << token << ' ';
      atX = true;
      continue;
    }
    out << std::stof(token) + (atX ? dx : dy) << ' ';
    atX = !atX;
  }
  return out.str();
}

// Copies shifted by less than the coincidence tolerance give the junction
// finding no crossing; whatever the order the tracing leaves the contours
// in, exactly one of them is the outline of the weld.
TEST(WeldClassify, NearCopiesOfARingKeepOneOutline) {
  struct TCase {
    const char* Name;
    std::string Ring;
    std::vector<TPoint2D> Shifts;
  };
  const std::string curved =
      "M 1591657 3998107 Q 1437936 4091968 1419594 4056689 Q 1309516 4009024 1193324 4109957 "
      "Q 1372495 3935675 1287431 3950610 L 1365894 3832855 Q 1641297 3873022 1544409 3898369 "
      "Q 1486284 4043518 1591657 3998107";
  const TCase cases[] = {
      {"one copy", curved, {{0, -5}}},
      {"two copies", curved, {{2, 0}, {0, -5}}},
      {"three copies", curved, {{2, 0}, {0, -5}, {0, 1}}},
      {"bulging box", "M 0 0 L 40000 0 Q 50000 20000 40000 40000 L 0 40000", {{6, 0}, {0, -8}}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> rings{c.Ring};
    for (const TPoint2D& d : c.Shifts) rings.push_back(Shifted(c.Ring, d.X, d.Y));
    const auto list = MakeList(rings);
    const double area = list->Contours.front()->GetArea();
    for (const uint32_t seed : {6u, 7u, 1353u}) {
      for (const bool cleanup : {false, true}) {
        const auto result = test::Weld(*list, cleanup, seed);
        EXPECT_EQ(test::OutlineCount(*result), 1) << c.Name << " seed " << seed << " cleanup " << cleanup;
        EXPECT_NEAR(test::OutlineArea(*result), area, area * 1e-6) << c.Name << " seed " << seed;
      }
    }
  }
}

TEST(WeldClassify, CrossingAnalysisTellsCrossingsFromTouches) {
  // Two squares crossing at (10000, 5000) and (5000, 10000).
  test::TWeldRun crossing = test::ContourJunctions({Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000)});
  ASSERT_EQ(crossing.Pairs.size(), 2u);
  for (const TCrossingPair& pair : crossing.Pairs) {
    EXPECT_TRUE(TCurveList::CrossingAnalysis(pair.SegA, pair.SegB));
    // The rings swap sides: one departs inwards (+2), the other outwards.
    EXPECT_EQ(pair.SegA->Next->WindingDelta + pair.SegB->Next->WindingDelta, 0);
    EXPECT_EQ(std::abs(pair.SegA->Next->WindingDelta), 2);
  }
  EXPECT_TRUE(crossing.Result->CrossingDeltas(crossing.Pairs, crossing.JunctionPts));

  // Squares touching at one corner only touch.
  test::TWeldRun touching = test::ContourJunctions({Box(0, 0, 10000, 10000), Box(10000, 10000, 20000, 20000)});
  const TJunctionPtList& pts = touching.JunctionPts;
  ASSERT_FALSE(pts.empty());
  EXPECT_EQ(pts.front().Group, pts.back().Group);
  EXPECT_FALSE(touching.Result->CrossingDeltas(touching.Pairs, pts));
  for (const auto& s : touching.Result->Segments) EXPECT_EQ(s->WindingDelta, 0);
}

TEST(WeldClassify, OverlapsCountExactDuplicatesAndReverses) {
  auto list = MakeList({Box(0, 0, 10000, 10000), Box(0, 0, 10000, 10000), "M 0 0 L 0 10000 L -5000 5000"});
  list->CountOverlaps();
  for (const auto& s : list->Segments) {
    const bool leftEdge = s->StartPt.X == 0 && s->EndPt.X == 0;
    const bool shared = s->Group < 2 || leftEdge;
    EXPECT_EQ(s->OverlapCount, shared ? (leftEdge ? 2 : 1) : 0) << s->StartPt.X << "," << s->StartPt.Y;
  }
}

// Rings taken from a list, as the quiet rings are, count the copies among
// their own segments as the search over the whole list counts them: a spike
// out and back along an edge, a curve traced forth and back, near copies a
// few units apart, and a ring too long to compare pair by pair.
TEST(WeldClassify, RingOverlapsCountWhatTheWholeListCounts) {
  std::string longRing = "M 0 0";
  for (int k = 1; k <= 40; ++k) longRing += " L " + std::to_string(1000 * k) + " " + std::to_string(k % 2 * 500);
  longRing += " L 40000 20000 L 30000 20000 L 30000 30000 L 30000 20000 L 0 20000";
  const struct {
    const char* Name;
    std::string Ring;
  } cases[] = {
      {"spike", "M 0 0 L 10000 0 L 10000 8000 L 10000 0 L 20000 0 L 20000 20000 L 0 20000"},
      {"curve forth and back", "M 0 0 Q 5000 5000 10000 0 Q 5000 5000 0 0"},
      {"near copies", "M 0 0 L 10000 0 L 10000 8000 L 10004 3 L 20000 0 L 20000 20000 L 0 20000"},
      {"copies as far apart as copies go", "M 0 0 L 10000 0 L 10000 8000 L 10010 10 L 20000 0 L 20000 20000 L 0 20000"},
      {"long ring", longRing},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> rings{c.Ring, Box(100000, 100000, 110000, 110000), Shifted(c.Ring, 300000, 0)};
    const auto whole = MakeList(rings);
    whole->CountOverlaps();
    const auto byRing = MakeList(rings)->TakeRings(std::vector<char>(rings.size(), 1));
    ASSERT_EQ(whole->Segments.size(), byRing->Segments.size());
    int32_t counted = 0;
    for (size_t k = 0; k < whole->Segments.size(); ++k) {
      EXPECT_EQ(byRing->Segments[k]->OverlapCount, whole->Segments[k]->OverlapCount) << c.Name << " " << k;
      counted += whole->Segments[k]->OverlapCount;
    }
    EXPECT_GT(counted, 0) << c.Name;
  }
}

TEST(WeldClassify, OverlapsFindNearCopiesWhoseMiddlesLieAcrossCellBorders) {
  // Squares whose edges' middles lie a few units off multiples of 32 (on
  // both sides, at negative places too), beside copies moved by up to the
  // tolerance of 10 on each axis, so that each copy's middles lie across
  // the border on one axis, the other or both; a copy moved by 11 is none.
  struct TCase {
    float X, Y, Dx, Dy;
    int Count;
  };
  const TCase cases[] = {
      {3204, 3196, -10, 10, 1},  {3196, 3204, 10, -10, 1}, {3204, 3204, -10, -10, 1}, {3196, 3196, 10, 10, 1},
      {-3204, -3196, 10, -10, 1}, {-3196, -3204, -10, 10, 1}, {3204, 3196, 0, 10, 1},   {3196, 3196, 11, 0, 0},
  };
  for (const TCase& c : cases) {
    auto list = MakeList({Box(c.X, c.Y, c.X + 64, c.Y + 64), Box(c.X + c.Dx, c.Y + c.Dy, c.X + c.Dx + 64, c.Y + c.Dy + 64)});
    list->CountOverlaps();
    for (const auto& s : list->Segments)
      EXPECT_EQ(s->OverlapCount, c.Count) << c.X << ',' << c.Y << " moved " << c.Dx << ',' << c.Dy;
  }
}

// Thousands of short rings on a grid of a few work units, dense enough that
// many segments share cells and their neighbours, beside copies of some of
// them moved by up to 11 on each axis, some reversed: the count through the
// cell marks is the count over every pair of segments.
TEST(WeldClassify, OverlapsCountWhatEveryPairCounts) {
  for (const float spacing : {16.0f, 700.0f}) {
    std::mt19937 random(static_cast<uint32_t>(spacing));
    std::uniform_int_distribution<int> place(-60, 60), step(-3, 3), move(-11, 11);
    // A line from P0 to P1, a line or a curve (through C) on to P2 and the
    // closing line, moved by (DX, DY), either way round.
    auto ring = [](TPoint2D p0, TPoint2D p1, TPoint2D c, TPoint2D p2, bool curve, float dx, float dy, bool reverse) {
      for (TPoint2D* p : {&p0, &p1, &c, &p2}) *p = {p->X + dx, p->Y + dy};
      if (reverse) std::swap(p1, p2);
      std::ostringstream text;
      text << "M " << p0.X << ' ' << p0.Y << " L " << p1.X << ' ' << p1.Y;
      if (curve) text << " Q " << c.X << ' ' << c.Y;
      text << (curve ? " " : " L ") << p2.X << ' ' << p2.Y;
      return text.str();
    };
    std::vector<std::string> rings;
    for (int r = 0; r < 800; ++r) {
      const float x = place(random) * spacing, y = place(random) * spacing;
      const TPoint2D p0{x, y}, p1{x + step(random) * spacing, y + spacing}, p2{x + spacing, y + step(random) * spacing};
      const TPoint2D c{x + 2 * spacing, y + 3 * spacing};
      const bool curve = r % 3 == 0;
      rings.push_back(ring(p0, p1, c, p2, curve, 0, 0, false));
      if (r % 4 == 0)
        rings.push_back(ring(p0, p1, c, p2, curve, static_cast<float>(move(random)), static_cast<float>(move(random)),
                             r % 8 == 0));
    }
    auto list = MakeList(rings);
    list->CountOverlaps();
    std::vector<int32_t> pairwise(list->Segments.size(), 0);
    for (size_t i = 0; i < list->Segments.size(); ++i) {
      const TQSegment* a = list->Segments[i].get();
      for (size_t j = i + 1; j < list->Segments.size() && !a->Degenerate; ++j) {
        const TQSegment* b = list->Segments[j].get();
        if (b->Degenerate || !TQSegment::SameEndsEitherWay(a->StartPt, a->EndPt, b->StartPt, b->EndPt)) continue;
        if (TQSegment::SameSegment(a, b) || TQSegment::SameSegmentReversed(a, b) || TQSegment::SameArc(a, b)) {
          ++pairwise[i];
          ++pairwise[j];
        }
      }
    }
    int32_t counted = 0;
    for (size_t k = 0; k < list->Segments.size(); ++k) {
      EXPECT_EQ(list->Segments[k]->OverlapCount, pairwise[k]) << "spacing " << spacing << " segment " << k;
      counted += pairwise[k];
    }
    EXPECT_GT(counted, 500) << "spacing " << spacing;
  }
}

// A ring from a path, linked, without contours.
std::unique_ptr<TCurveList> Ring(const std::string& path) {
  auto list = std::make_unique<TCurveList>();
  test::AddRing(*list, path);
  return list;
}

TEST(WeldCleanup, SpikesAreCutOut) {
  struct TCase {
    const char* Name;
    std::string Path;
    size_t Marked;
  };
  const TCase cases[] = {
      {"out and back", "M 0 0 L 10000 0 L 10000 5000 L 15000 5000 L 10000 5000 L 10000 10000 L 0 10000", 2},
      {"two out, two back",
       "M 0 0 L 10000 0 L 10000 5000 L 15000 5000 L 15000 8000 L 15000 5000 L 10000 5000 L 10000 10000 L 0 10000", 4},
      {"no spike", Box(0, 0, 10000, 10000), 0},
  };
  for (const TCase& c : cases) {
    auto list = Ring(c.Path);
    const size_t before = list->Segments.size();
    list->RemoveSpikes();
    EXPECT_TRUE(list->IsLinked()) << c.Name;
    list->DeleteMarked(kMarkedForDeletion);
    EXPECT_EQ(list->Segments.size(), before - c.Marked) << c.Name;
    EXPECT_TRUE(list->CheckEnds()) << c.Name;
    double area = 0;
    for (const auto& s : list->Segments) area += s->AreaTerm();
    EXPECT_EQ(area, 1e8) << c.Name;
  }
}

TEST(WeldCleanup, OppositeEdgesBetweenTwoJunctionsAreCutOut) {
  TCurveList list;
  test::AddRing(list, Box(0, 0, 10000, 10000));
  test::AddRing(list, Box(10000, 0, 20000, 10000));
  // The shared edge runs up in the first square and down in the second.
  TQSegment* up = list.Segments[1].get();
  TQSegment* down = list.Segments[7].get();
  ASSERT_FALSE(TQSegment::DiffersReversed(up, down));
  up->StartJunction = down->EndJunction = 0;
  up->EndJunction = down->StartJunction = 1;
  list.RemoveOppositeEdges();
  EXPECT_EQ(up->Group, kMarkedForDeletion);
  EXPECT_EQ(down->Group, kMarkedForDeletion);
  EXPECT_TRUE(TQSegment::IsLinkedPair(up, down) && TQSegment::IsLinkedPair(down, up));
  list.DeleteMarked(kMarkedForDeletion);
  EXPECT_TRUE(list.IsLinked());
  EXPECT_TRUE(list.CheckEnds());
  // One ring now runs around both squares.
  int32_t steps = 0;
  const TQSegment* first = list.Segments[0].get();
  const TQSegment* s = first;
  do {
    s = s->Next;
    ++steps;
  } while (s != first);
  EXPECT_EQ(steps, 6);
}

TEST(WeldTrace, BucketsSortClassesAndSetAsideOverlaps) {
  auto list = MakeList({Box(0, 0, 10000, 10000)});
  list->Segments[0]->WindingClass = 2;
  list->Segments[1]->OverlapCount = 1;
  list->Segments[2]->Group = kMarkedForDeletion;
  const auto buckets = list->BucketByClass(true);
  ASSERT_EQ(buckets->Count(), 3);
  EXPECT_EQ(buckets->KeyAt(0), 0);
  EXPECT_EQ(buckets->KeyAt(1), 2);
  EXPECT_EQ(buckets->KeyAt(2), kOverlapClass);
  EXPECT_EQ(list->Segments[1]->WindingClass, kOverlapClass);
  EXPECT_EQ(list->Segments[0]->Group, -1);
  EXPECT_EQ(list->Segments[2]->Group, kMarkedForDeletion);
  EXPECT_TRUE(buckets->Holds(list->Segments[3].get()));
  EXPECT_FALSE(buckets->Holds(list->Segments[2].get()));
}

// Each traced contour, and each loop cut off a ring that comes back to a
// junction, carries the marks of its own pieces: whether all are bridges
// (Tag -1), whether it repeats a junction, and its bounds.
TEST(WeldTrace, TracedContoursAndTheirLoopsCarryTheMarksOfTheirPieces) {
  struct TCase {
    const char* Name;
    std::vector<int32_t> Tags;       // of the first square's four sides
    std::vector<int32_t> Junctions;  // StartJunction of its sides
    std::vector<bool> Removable;  // per contour
    std::vector<TRect2D> Bounds;
  };
  const TRect2D first{0, 0, 10000, 10000}, second{30000, 0, 40000, 10000};
  const TCase cases[] = {
      {"a square of bridges", {-1, -1, -1, -1}, {-1, -1, -1, -1}, {true, false}, {first, second}},
      {"a square with one bridge", {-1, 0, -1, -1}, {-1, -1, -1, -1}, {false, false}, {first, second}},
      {"a square passing a junction twice, cut in two loops",
       {-1, -1, 0, 0},
       {3, -1, 3, -1},
       {true, false, false},
       {first, second, first}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto list = MakeList({Box(0, 0, 10000, 10000), Box(30000, 0, 40000, 10000)});
    for (size_t k = 0; k < list->Segments.size(); ++k) {
      TQSegment& s = *list->Segments[k];
      s.Tag = k < 4 ? c.Tags[k] : 0;
      s.StartJunction = k < 4 ? c.Junctions[k] : -1;
      s.EndJunction = -1;
    }
    TLcgRandom random(kWeldSeed);
    auto buckets = list->BucketByClass(true);
    list->ClearContours();
    list->Trace(*buckets, {}, {}, random);
    list->SplitPinchedContours();
    ASSERT_EQ(list->Contours.size(), c.Bounds.size());
    // The draws decide the order of the contours: they are compared by
    // their bounds' left sides and their marks.
    std::vector<std::pair<float, bool>> found, wanted;
    for (const auto& contour : list->Contours) {
      EXPECT_TRUE(contour->CacheValid);
      found.emplace_back(contour->Bounds.Left, contour->AllRemovable);
      EXPECT_TRUE(contour->Bounds == first || contour->Bounds == second);
    }
    for (size_t i = 0; i < c.Bounds.size(); ++i) wanted.emplace_back(c.Bounds[i].Left, c.Removable[i]);
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted);
  }
}

// The start points of the traced contours of a weld of four overlapping
// squares, contour by contour.
std::vector<TPoint2D> TracedStarts(uint32_t seed, double& area) {
  auto list = MakeList({Box(0, 0, 10000, 10000), Box(5000, 5000, 15000, 15000), Box(2000, 8000, 4000, 20000),
                        Box(12000, -3000, 13000, 9000)});
  const auto result = test::Weld(*list, true, seed);
  size_t traced = 0;
  std::vector<TPoint2D> starts;
  for (const auto& c : result->Contours) {
    starts.push_back(c->Segments.front()->StartPt);
    traced += c->Segments.size();
  }
  EXPECT_EQ(traced, result->Segments.size());  // every segment in exactly one contour
  area = test::OutlineArea(*result);
  return starts;
}

TEST(WeldTrace, AFixedSeedRepeatsTheResult) {
  double area1, area2, area3;
  const auto first = TracedStarts(7, area1);
  EXPECT_EQ(TracedStarts(7, area2), first);
  EXPECT_EQ(area2, area1);
  bool differs = false;
  for (uint32_t seed = 8; seed < 40 && !differs; ++seed) {
    differs = TracedStarts(seed, area3) != first;
    EXPECT_NEAR(area3, area1, 1);
  }
  EXPECT_TRUE(differs);  // other seeds start the contours elsewhere
  EXPECT_NEAR(area1, 203000000, 1);
}

class WeldTraceDeadEnds : public ::testing::Test {
 protected:
  void SetUp() override { SetDebugger(std::make_unique<TDebugger>()); }
  void TearDown() override { SetDebugger(nullptr); }
  bool Logged(const std::string& prefix) const {
    for (const TLogEvent& e : Debugger()->Entries())
      if (e.Text.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // A seed whose first draw from Count segments is Index.
  static uint32_t SeedDrawing(int32_t index, int32_t count) {
    for (uint32_t seed = 1;; ++seed)
      if (TLcgRandom(seed).Random(count) == index) return seed;
  }
};

TEST_F(WeldTraceDeadEnds, AWalkIntoATakenSegmentFails) {
  auto list = Ring("M 0 0 L 10000 0 L 10000 10000");
  list->Segments[1]->Group = 42;  // as if another contour held them
  list->Segments[2]->Group = 42;
  auto buckets = list->BucketByClass(false);
  TLcgRandom random(SeedDrawing(0, 3));
  EXPECT_THROW(list->Trace(*buckets, {}, {}, random), EAssertionFailed);
  EXPECT_TRUE(Logged("Err1   0, -1"));
}

TEST_F(WeldTraceDeadEnds, AJunctionWithoutAWayOnFails) {
  auto list = Ring("M 0 0 L 10000 0 L 10000 10000");
  TQSegment* a = list->Segments[0].get();
  a->EndJunction = 0;
  list->Segments[1]->Group = 42;
  list->Segments[2]->Group = 42;
  const TCrossingPairList pairs{{a, a, 0}};
  const TJunctionPtList pts{{10000, 0, 0, 0}};
  auto buckets = list->BucketByClass(false);
  TLcgRandom random(SeedDrawing(0, 3));
  EXPECT_THROW(list->Trace(*buckets, pts, pairs, random), EAssertionFailed);
  EXPECT_TRUE(Logged("No Options, Next used:   0, -1"));
}

}  // namespace
}  // namespace zn::weld
