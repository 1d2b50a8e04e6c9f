// The welder's search structures: candidate pairs of nearby bounds, the
// band index behind the winding of large contours, and the class buckets
// that tracing draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sstream>

#include "curves/weld/bounds_pairs.h"
#include "curves/weld/weld_bounds.h"
#include "curves/weld_test_support.h"

namespace zn::weld {
namespace {

TEST(WeldIndex, CandidatePairsHoldEveryOverlappingPairOnce) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> where(0, 1000), size(0, 40), wide(0, 1000);
  for (int trial = 0; trial < 30; ++trial) {
    std::vector<TRect2D> rects;
    const int n = 2 + trial * 7;
    for (int i = 0; i < n; ++i) {
      const float x = where(rng), y = where(rng);
      // Some long thin boxes and some points among the small ones.
      const float w = i % 9 == 0 ? wide(rng) : (i % 11 == 0 ? 0 : size(rng));
      const float h = i % 13 == 0 ? wide(rng) : (i % 11 == 0 ? 0 : size(rng));
      rects.push_back({x, y, x + w, y + h});
    }
    const float margin = trial % 2 == 0 ? 5.0f : 0.0f;
    const TIndexPairs pairs = CandidatePairs(rects, margin);
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));
    EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end());
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (!RectsOverlap(rects[static_cast<size_t>(i)], rects[static_cast<size_t>(j)], margin)) continue;
        EXPECT_TRUE(std::binary_search(pairs.begin(), pairs.end(), std::pair{i, j})) << i << ", " << j;
      }
    }
    // Split into two sets: exactly the pairs across them, in the same order.
    const int split = 1 + trial % (n - 1);
    TIndexPairs across;
    std::copy_if(pairs.begin(), pairs.end(), std::back_inserter(across),
                 [&](const auto& p) { return p.first < split && p.second >= split; });
    EXPECT_EQ(CandidatePairs(rects, margin, split), across) << "split " << split;
    // The boxes near another one (across the split with one): exactly those
    // of an overlapping pair.
    for (const int32_t within : {0, split}) {
      const std::vector<char> near = NearOthers(rects, margin, within);
      for (int i = 0; i < n; ++i) {
        bool expected = false;
        for (int j = 0; j < n; ++j)
          expected = expected || (j != i && (within == 0 || (i < within) != (j < within)) &&
                                  RectsOverlap(rects[static_cast<size_t>(i)], rects[static_cast<size_t>(j)], margin));
        EXPECT_EQ(near[static_cast<size_t>(i)] != 0, expected) << i << " split " << within;
      }
    }
  }
  EXPECT_TRUE(CandidatePairs({{0, 0, 1, 1}}, 5).empty());
  EXPECT_EQ(CandidatePairs({{3, 3, 3, 3}, {3, 3, 3, 3}}, 0), (TIndexPairs{{0, 1}}));
}

// Every layout against a plain scan of all pairs, with and without a split
// and kinds: whole-number boxes on a small grid touching at their edges and
// corners, many boxes on one point, boxes spanning the whole field among
// small ones, boxes given with their sides swapped, and a column of boxes
// one above the other. Each layout also comes sorted by left edge, as the
// crossing search hands in a list's pieces (paired by a sweep while that
// meets few boxes, and by the grid once a column makes it meet many).
TEST(WeldIndex, CandidatePairsMatchAPlainScanInEveryLayout) {
  auto grid = [] {
    std::vector<TRect2D> r;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) r.push_back({2.0f * x, 2.0f * y, 2.0f * x + 2, 2.0f * y + 2 * (x % 2)});
    return r;
  };
  auto stacked = [] { return std::vector<TRect2D>(40, TRect2D{7, 7, 7, 7}); };
  auto longOnes = [] {
    std::vector<TRect2D> r;
    for (int k = 0; k < 400; ++k) {
      const auto v = static_cast<float>(k * 17 % 100), w = static_cast<float>(k * 29 % 100);
      r.push_back(k % 40 == 3   ? TRect2D{0, v, 100, v + 10}
                  : k % 40 == 7 ? TRect2D{v, 0, v + 10, 100}
                                : TRect2D{v, w, v + 3, w + 2});
    }
    return r;
  };
  auto swapped = [] {
    std::vector<TRect2D> r;
    for (int k = 0; k < 50; ++k) {
      const auto v = static_cast<float>(k * 7 % 40);
      r.push_back({v + 4, v + 3, v, static_cast<float>(k % 5)});
    }
    return r;
  };
  auto column = [] {
    std::vector<TRect2D> r;
    for (int k = 0; k < 300; ++k) r.push_back({static_cast<float>(k % 3), 3.0f * k, 5, 3.0f * k + 2});
    return r;
  };
  auto sorted = [](const TRect2D& r) {
    return TRect2D{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                   std::max(r.Top, r.Bottom)};
  };
  for (const auto& [make, byLeft] : {std::pair{+grid, false}, {+grid, true}, {+stacked, false}, {+longOnes, false},
                                     {+longOnes, true}, {+swapped, false}, {+swapped, true}, {+column, true}}) {
    std::vector<TRect2D> rects = make();
    if (byLeft)
      std::stable_sort(rects.begin(), rects.end(),
                       [&](const TRect2D& a, const TRect2D& b) { return sorted(a).Left < sorted(b).Left; });
    const auto n = static_cast<int32_t>(rects.size());
    std::vector<int32_t> kinds(rects.size());
    for (int32_t i = 0; i < n; ++i) kinds[static_cast<size_t>(i)] = i / 3;
    for (const float margin : {0.0f, 1.0f}) {
      for (const int32_t split : {0, n / 3}) {
        for (const bool withKinds : {false, true}) {
          const TIndexPairs pairs = CandidatePairs(rects, margin, split, withKinds ? &kinds : nullptr);
          EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));
          EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end());
          for (int32_t i = 0; i < n; ++i) {
            for (int32_t j = i + 1; j < n; ++j) {
              const TRect2D a = sorted(rects[static_cast<size_t>(i)]), b = sorted(rects[static_cast<size_t>(j)]);
              const bool allowed = (split == 0 || (i < split && j >= split)) &&
                                   !(withKinds && kinds[static_cast<size_t>(i)] == kinds[static_cast<size_t>(j)]);
              const bool found = std::binary_search(pairs.begin(), pairs.end(), std::pair{i, j});
              // Pairs within the margin are all there; pairs far apart or
              // not allowed never are.
              if (allowed && RectsOverlap(a, b, margin)) {
                EXPECT_TRUE(found) << i << ", " << j;
              }
              if (!allowed || !RectsOverlap(a, b, margin + 4)) {
                EXPECT_FALSE(found) << i << ", " << j;
              }
              // Exactly the allowed pairs whose boxes grown for pairing meet,
              // whatever the order of the given sides: a search that pairs by
              // those boxes finds the same pairs.
              const double reach = PairReach(margin);
              EXPECT_EQ(found, allowed && BoxesMeet(PairBox(rects[static_cast<size_t>(i)], reach),
                                                    PairBox(rects[static_cast<size_t>(j)], reach)))
                  << i << ", " << j;
            }
          }
        }
      }
    }
  }
}

// Rectangles linked through neighbours within the margin form a group named
// by its smallest index; the pairs within the margin come out as they link.
TEST(WeldIndex, NearGroupsLinkNeighboursAndNameTheirPairs) {
  struct TCase {
    const char* Name;
    std::vector<TRect2D> Rects;
    std::vector<int32_t> Groups;
  };
  const TCase cases[] = {
      {"apart", {{0, 0, 10, 10}, {30, 0, 40, 10}, {60, 0, 70, 10}}, {0, 1, 2}},
      {"a chain through a later one", {{0, 0, 10, 10}, {60, 0, 70, 10}, {14, 0, 56, 10}}, {0, 0, 0}},
      {"touching at the margin and beyond it", {{0, 0, 10, 10}, {15, 0, 20, 10}, {25.5f, 0, 30, 10}}, {0, 0, 2}},
      {"nested and swapped sides", {{40, 40, 0, 0}, {10, 10, 20, 20}, {100, 100, 90, 90}}, {0, 0, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIndexPairs near;
    EXPECT_EQ(NearGroups(c.Rects, 5, &near), c.Groups);
    TIndexPairs expected;
    for (size_t i = 0; i < c.Rects.size(); ++i)
      for (size_t j = i + 1; j < c.Rects.size(); ++j)
        if (RectsOverlap(c.Rects[i], c.Rects[j], 5))
          expected.emplace_back(static_cast<int32_t>(i), static_cast<int32_t>(j));
    EXPECT_EQ(near, expected);
  }
}

// The welder's inline minimum, maximum and union give what the library
// gives: NaNs give way, and a tie of zeros gives a zero of either sign.
TEST(WeldIndex, InlineMinMaxAreTheLibrarys) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Read at run time, so that the library is asked.
  static volatile float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 3.5f, 16777216.0f, -inf, inf, nan};
  const auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  for (const float a : values) {
    for (const float b : values) {
      SCOPED_TRACE(testing::Message() << a << " " << b);
      EXPECT_TRUE(same(MinOf(a, b), std::fmin(a, b)));
      EXPECT_TRUE(same(MaxOf(a, b), std::fmax(a, b)));
      const TRect2D r{a, b, b, a}, q{b, a, a, b};
      const TRect2D u = UnionOf(r, q), expected = RectUnion(r, q);
      EXPECT_TRUE(same(u.Left, expected.Left) && same(u.Top, expected.Top) && same(u.Right, expected.Right) &&
                  same(u.Bottom, expected.Bottom));
    }
  }
}

// A ring of many pieces on a coarse grid, so that sample points fall on
// its corners, on its edges and on their heights.
std::string GridRing(std::mt19937& rng, int corners) {
  std::uniform_int_distribution<int> cell(0, 20);
  std::ostringstream path;
  path << "M " << cell(rng) * 1000 << ' ' << cell(rng) * 1000;
  for (int k = 1; k < corners; ++k) {
    if (k % 5 == 0)
      path << " Q " << cell(rng) * 1000 << ' ' << cell(rng) * 1000;
    else
      path << " L";
    path << ' ' << cell(rng) * 1000 << ' ' << cell(rng) * 1000;
  }
  return path.str();
}

TEST(WeldIndex, BandWindingEqualsThePolygonCount) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> cell(-1, 21);
  for (int trial = 0; trial < 20; ++trial) {
    auto list = test::MakeList({GridRing(rng, 40 + trial)});
    TCurveContour& contour = *list->Contours.front();
    ASSERT_GE(contour.GetSegmentCount(), 32);
    for (int k = 0; k < 400; ++k) {
      const TPoint2D p{cell(rng) * 1000.0f + (k % 3 == 0 ? 500 : 0), cell(rng) * 1000.0f + (k % 4 == 0 ? 500 : 0)};
      TPoint2DArray polygon;
      for (const TQSegment* s : contour.Segments) {
        if (s->InBulge(p)) polygon.push_back(s->CtrlPt);
        polygon.push_back(s->EndPt);
      }
      const bool near = PtInRect2D(p, contour.GetBounds(), 2);
      EXPECT_EQ(contour.Winding(p), near ? PolygonQuarterTurns(polygon, p.X, p.Y) : 0)
          << "trial " << trial << " at " << p.X << ", " << p.Y;
    }
  }
}

// A contour renewed for another ring, after its first one had built its
// band index and taken marks, answers as a contour made for that ring.
TEST(WeldIndex, RenewedContourAnswersAsANewOne) {
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> cell(-1, 21);
  auto list = test::MakeList({GridRing(rng, 60), GridRing(rng, 45)});
  TCurveContour& used = *list->Contours[0];
  const TCurveContour& other = *list->Contours[1];
  ASSERT_GE(other.GetSegmentCount(), 32);
  used.Winding({5000, 5000});
  used.NearOutline({5000, 5000}, 10);
  used.SamplePoint();
  used.Level = 3;
  used.AllRemovable = used.RepeatsJunction = true;
  used.IndexJunctions();
  used.Renew(7);
  TCurveContour fresh(7);
  EXPECT_EQ(used.Index, 7);
  EXPECT_TRUE(used.Segments.empty() && used.JunctionSegs.empty() && used.JunctionIndex.empty());
  EXPECT_FALSE(used.CacheValid || used.AllRemovable || used.RepeatsJunction);
  EXPECT_EQ(used.SampleSeg, nullptr);
  EXPECT_EQ(used.Level, 0);
  EXPECT_EQ(used.BlockSerial, kNoBlockSerial);
  EXPECT_EQ(used.Bounds, fresh.Bounds);
  EXPECT_EQ(used.Area, 0);
  const std::vector<TQSegment*> ring = other.Segments;
  for (TCurveContour* c : {&used, &fresh})
    for (TQSegment* s : ring) c->Add(s);
  EXPECT_EQ(used.GetBounds(), fresh.GetBounds());
  EXPECT_EQ(used.GetArea(), fresh.GetArea());
  for (int k = 0; k < 300; ++k) {
    const TPoint2D p{cell(rng) * 1000.0f + (k % 3 == 0 ? 500 : 0), cell(rng) * 1000.0f + (k % 4 == 0 ? 500 : 0)};
    EXPECT_EQ(used.Winding(p), fresh.Winding(p)) << p.X << ", " << p.Y;
    EXPECT_EQ(used.NearOutline(p, 300), fresh.NearOutline(p, 300)) << p.X << ", " << p.Y;
  }
}

// A long ring answers from its index of runs what a look at every segment
// answers: at grid points, a few units off them, and beside points of its
// pieces, at the distances the classification asks and a wider one.
TEST(WeldIndex, NearOutlineEqualsALookAtEverySegment) {
  std::mt19937 rng(12);
  std::uniform_int_distribution<int> cell(-1, 21), off(-4, 4);
  std::uniform_real_distribution<float> along(0, 1);
  for (int trial = 0; trial < 20; ++trial) {
    auto list = test::MakeList({GridRing(rng, 40 + 7 * trial)});
    TCurveContour& contour = *list->Contours.front();
    ASSERT_GE(contour.GetSegmentCount(), 32);
    for (int k = 0; k < 600; ++k) {
      TPoint2D p{cell(rng) * 1000.0f + off(rng), cell(rng) * 1000.0f + off(rng)};
      if (k % 2 == 0) {
        const TQSegment* s = contour.Segments[static_cast<size_t>(k / 2) % contour.Segments.size()];
        const TPoint2D on = s->PointAt(along(rng));
        p = {std::round(on.X) + off(rng), std::round(on.Y) + off(rng)};
      }
      for (const float dist : {2.0f, 10.0f, 700.0f}) {
        const bool any = std::any_of(contour.Segments.begin(), contour.Segments.end(), [&](const TQSegment* s) {
          return PtInRect2D(p, s->Bounds, dist) && s->NearSegment(p, dist);
        });
        EXPECT_EQ(contour.NearOutline(p, dist), any)
            << "trial " << trial << " at " << p.X << ", " << p.Y << " within " << dist;
      }
    }
  }
}

TEST(WeldIndex, BucketsDrawTheHeldSegmentsInCreationOrder) {
  auto list = test::MakeList({test::Box(0, 0, 10000, 10000), test::Box(20000, 0, 30000, 10000)});
  for (size_t i = 4; i < 8; ++i) list->Segments[i]->WindingClass = 2;
  auto buckets = list->BucketByClass(true);
  buckets->Leave(list->Segments[0].get());
  buckets->Leave(list->Segments[2].get());
  buckets->Leave(list->Segments[2].get());  // no second time
  EXPECT_FALSE(buckets->Holds(list->Segments[2].get()));
  EXPECT_TRUE(buckets->Holds(list->Segments[1].get()));
  // The draws name positions among the held segments of the lowest class.
  for (uint32_t seed = 1; seed < 20; ++seed) {
    TLcgRandom random(seed), twin(seed);
    const TQSegment* drawn = buckets->DrawLowest(random).Segment;
    const TQSegment* expected = twin.Random(2) == 0 ? list->Segments[1].get() : list->Segments[3].get();
    EXPECT_EQ(drawn, expected);
  }
  buckets->Leave(list->Segments[1].get());
  buckets->Leave(list->Segments[3].get());
  TLcgRandom random(kWeldSeed);
  const TQSegment* next = buckets->DrawLowest(random).Segment;  // the lower class is used up
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->WindingClass, 2);
  EXPECT_EQ(buckets->Count(), 1);
  for (size_t i = 4; i < 8; ++i) buckets->Leave(list->Segments[i].get());
  EXPECT_EQ(buckets->DrawLowest(random).Segment, nullptr);
}

// A bucket over several blocks of held marks, many of them gone: every draw
// names the held segment at the drawn rank, across word and block edges.
TEST(WeldIndex, BucketDrawsMatchTheRankOverManyBlocks) {
  std::vector<std::string> boxes;
  for (int i = 0; i < 8400; ++i) boxes.push_back(test::Box(i * 200.0f, 0, i * 200.0f + 100, 100));
  auto list = test::MakeList(boxes);
  const size_t n = list->Segments.size();
  auto buckets = list->BucketByClass(true);
  std::vector<const TQSegment*> held;
  std::mt19937 rng(11);
  for (size_t i = 0; i < n; ++i) {
    // Whole words, single bits and the last segments of a block leave.
    const bool leaves = (i / 64) % 3 == 1 || rng() % 4 == 0 || i % TClassBuckets::kBlockBits >= TClassBuckets::kBlockBits - 6;
    if (leaves) {
      buckets->Leave(list->Segments[i].get());
    } else {
      held.push_back(list->Segments[i].get());
    }
  }
  ASSERT_GT(n, TClassBuckets::kSuperBits);
  for (uint32_t seed = 1; seed < 200; ++seed) {
    TLcgRandom random(seed), twin(seed);
    const auto rank = static_cast<size_t>(twin.Random(static_cast<int32_t>(held.size())));
    EXPECT_EQ(buckets->DrawLowest(random).Segment, held[rank]) << "seed " << seed;
  }
}

// Rings held whole are drawn as their segments held one by one would be,
// and leave whole; rings whose segments were not made along them from their
// contour's first, or that hold copies, are held one by one among them.
TEST(WeldIndex, RingsHeldWholeDrawAsTheirSegmentsOneByOne) {
  std::vector<std::string> rings;
  for (int i = 0; i < 300; ++i) {
    const float x = i * 300.0f;
    if (i % 7 == 3)  // a piece gone out and back: copies
      rings.push_back("M " + std::to_string(x) + " 0 L " + std::to_string(x + 100) + " 0 L " + std::to_string(x + 100) +
                      " 100 L " + std::to_string(x + 100) + " 0 L " + std::to_string(x) + " 100");
    else
      rings.push_back(test::Box(x, 0, x + 100 + i % 5 * 20, 100));
  }
  // The buckets take the contours of the rings held whole over: each seed
  // draws from a list made afresh.
  const auto prepared = [&] {
    auto made = test::MakeList(rings);
    for (auto& s : made->Segments) s->StartJunction = s->EndJunction = -1;
    // Every eleventh ring's contour starts at its third segment.
    for (size_t c = 5; c < made->Contours.size(); c += 11) {
      std::vector<TQSegment*>& ring = made->Contours[c]->Segments;
      std::rotate(ring.begin(), ring.begin() + 2, ring.end());
    }
    // Taken, as the quiet rings are, the rings have their copies counted.
    auto list = made->TakeRings(std::vector<char>(rings.size(), 1));
    for (size_t c = 0; c < list->Contours.size(); ++c) {
      TCurveContour& contour = *list->Contours[c];
      contour.Level = c % 3 == 0 ? 4 : 0;
      for (TQSegment* s : contour.Segments) s->WindingClass = contour.Level;
    }
    return list;
  };
  const auto single = prepared();

  for (const uint32_t seed : {1u, 7u, kWeldSeed}) {
    SCOPED_TRACE(seed);
    const auto whole = prepared();
    size_t held = 0;
    std::vector<const TCurveContour*> contours;
    for (const auto& contour : whole->Contours) {
      held += contour->BlockSerial != kNoBlockSerial;
      contours.push_back(contour.get());
    }
    EXPECT_EQ(held, 300u - 43 - 27 + 4);  // less the rings with copies and the turned ones (4 are both)
    std::map<const TQSegment*, size_t> place;
    for (const TCurveList* list : {whole.get(), single.get()})
      for (size_t i = 0; i < list->Segments.size(); ++i) place[list->Segments[i].get()] = i;

    TCurveList none;
    const auto blocks = none.BucketByClass(false, whole.get());
    EXPECT_TRUE(whole->Contours.empty());
    const auto plain = single->BucketByClass(false);
    TLcgRandom random(seed), twin(seed);
    size_t draws = 0;
    // The draws of rings held whole are kept: their segments must stay at
    // hand while the later draws empty their buckets, as the tracing draws
    // ahead of them.
    std::vector<TClassBuckets::TDraw> ringDraws;
    for (;; ++draws) {
      TClassBuckets::TDraw drawn = blocks->DrawLowest(random);
      const TQSegment* expected = plain->DrawLowest(twin).Segment;
      ASSERT_EQ(drawn.None(), expected == nullptr);
      if (!expected) break;
      ASSERT_EQ(place[drawn.Drawn()], place[expected]);
      // The tracing takes the drawn segment's ring; a ring held whole comes
      // with its contour.
      const auto ring = static_cast<size_t>(expected->Group);
      for (TQSegment* s : single->Contours[ring]->Segments) plain->Leave(s);
      const TCurveContour* contour = contours[ring];
      if (contour->BlockSerial != kNoBlockSerial) {
        EXPECT_EQ(drawn.Ring.get(), contour);
        EXPECT_EQ(drawn.Ring->Segments[drawn.Offset], drawn.Drawn());
        ringDraws.push_back(std::move(drawn));
      } else {
        EXPECT_EQ(drawn.Ring, nullptr);
        for (TQSegment* s : contour->Segments) blocks->Leave(s);
      }
    }
    EXPECT_EQ(draws, rings.size());
    for (const TClassBuckets::TDraw& drawn : ringDraws)
      EXPECT_TRUE(std::ranges::equal(drawn.RingSegments, drawn.Ring->Segments));
  }
}

}  // namespace
}  // namespace zn::weld
