// Invalid-area bookkeeping: merging, splitting, priorities, tiling, scrolling.
#include "drawing/update_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/assertion.h"
#include "print_records.h"

namespace zn {
namespace {

using TAreas = std::vector<TUpdateArea>;

TUpdateList ListOfSize(int32_t width, int32_t height) {
  TUpdateList list;
  list.SetSize(width, height, false);
  return list;
}

TEST(UpdateList, RectanglesThatContinueAnAreaMergeIntoIt) {
  struct TCase {
    TRect first, second, merged;
  };
  const TCase cases[] = {
      {{0, 0, 100, 50}, {0, 50, 100, 80}, {0, 0, 100, 80}},    // below
      {{0, 50, 100, 80}, {0, 0, 100, 50}, {0, 0, 100, 80}},    // above
      {{0, 0, 40, 30}, {40, 0, 90, 30}, {0, 0, 90, 30}},       // right
      {{40, 0, 90, 30}, {0, 0, 40, 30}, {0, 0, 90, 30}},       // left
  };
  for (const TCase& c : cases) {
    TUpdateList list = ListOfSize(200, 200);
    list.AddRect(c.first, false);
    list.AddRect(c.second, false);
    EXPECT_EQ(list.Areas, (TAreas{{c.merged, 1}})) << c.second.Left << "," << c.second.Top;
    EXPECT_EQ(list.NextSeq, 2);
  }
}

TEST(UpdateList, AnOverlappingRectangleCutsTheOlderAreaIntoPieces) {
  TUpdateList list = ListOfSize(200, 200);
  list.AddRect({0, 0, 100, 100}, false);
  list.AddRect({50, 50, 150, 150}, false);
  // The split area's pieces stand in its place, left before top.
  EXPECT_EQ(list.Areas, (TAreas{{{0, 50, 50, 100}, 1}, {{0, 0, 100, 50}, 1}, {{50, 50, 150, 150}, 2}}));
}

TEST(UpdateList, SubtractLeavesUpToFourPiecesRightLeftBottomTop) {
  TUpdateList list = ListOfSize(200, 200);
  list.AddRect({0, 0, 100, 100}, false);
  list.AddRect({150, 150, 160, 160}, true);
  list.Subtract({40, 40, 60, 60});
  EXPECT_EQ(list.Areas, (TAreas{{{60, 40, 100, 60}, 1},
                                {{0, 40, 40, 60}, 1},
                                {{0, 60, 100, 100}, 1},
                                {{0, 0, 100, 40}, 1},
                                {{150, 150, 160, 160}, -2}}));
  list.Subtract({0, 0, 200, 200});
  EXPECT_EQ(list.Count(), 0);
}

TEST(UpdateList, RectanglesAlreadyCoveredEmptyOrOutsideChangeNothing) {
  TUpdateList list = ListOfSize(100, 100);
  list.AddRect({10, 10, 60, 60}, false);
  const TRect ignored[] = {{20, 20, 30, 30}, {10, 10, 60, 60}, {5, 5, 5, 50}, {30, 30, 20, 40}, {150, 0, 200, 50}};
  for (const TRect& r : ignored) list.AddRect(r, false);
  EXPECT_EQ(list.Areas, (TAreas{{{10, 10, 60, 60}, 1}}));
  EXPECT_EQ(list.NextSeq, 2);
  EXPECT_TRUE(list.ContainsRect({20, 20, 60, 60}));
  EXPECT_FALSE(list.ContainsRect({20, 20, 61, 60}));
  // Partly outside: clipped to the view.
  list.AddRect({80, -20, 130, 20}, false);
  EXPECT_EQ(list.Areas.back().Rect, (TRect{80, 0, 100, 20}));
}

TEST(UpdateList, OnlyTheNewestAreasAndRectanglesOfUsableSizeMerge) {
  struct TCase {
    int32_t areasBetween;  // areas added between the neighbour and the new rectangle
    TRect added;
    bool merges;
  };
  const TCase cases[] = {
      {50, {10, 0, 20, 10}, true},     // neighbour is the 51st newest
      {51, {10, 0, 20, 10}, false},    // the 52nd newest is not tried
      {0, {10, 0, 10010, 10}, true},   // 10000 wide still merges
      {0, {10, 0, 10011, 10}, false},  // one pixel more never does
  };
  for (const TCase& c : cases) {
    TUpdateList list = ListOfSize(20000, 20000);
    list.AddRect({0, 0, 10, 10}, false);
    for (int32_t i = 0; i < c.areasBetween; ++i) list.AddRect({0, 100 + 20 * i, 10, 110 + 20 * i}, false);
    const int32_t before = list.Count();
    list.AddRect(c.added, false);
    EXPECT_EQ(list.Count(), c.merges ? before : before + 1) << c.areasBetween << " " << c.added.Right;
  }
}

TEST(UpdateList, TopAreaIsTheFirstOfHighestPriorityUnlessTheLastSharesIt) {
  const TRect a{0, 0, 1, 1}, b{1, 0, 2, 1}, c{2, 0, 3, 1};
  struct TCase {
    TAreas areas;
    TRect top, popped;
  };
  const TCase cases[] = {
      {{{a, 5}, {b, 7}, {c, 7}}, c, b},
      {{{a, 7}, {b, 5}}, a, a},
      {{{a, -2}, {b, -1}, {c, -3}}, b, b},
  };
  for (const TCase& tc : cases) {
    TUpdateList list;
    list.Areas = tc.areas;
    ASSERT_NE(list.GetTopArea(), nullptr);
    EXPECT_EQ(list.GetTopArea()->Rect, tc.top);
    EXPECT_EQ(list.PopTopArea()->Rect, tc.popped);
    EXPECT_EQ(list.Count(), static_cast<int32_t>(tc.areas.size()) - 1);
  }
  TUpdateList empty;
  EXPECT_EQ(empty.GetTopArea(), nullptr);
  EXPECT_FALSE(empty.PopTopArea().has_value());
}

TEST(UpdateList, TiledInvalidationMergesEachRowIntoOneBackgroundStrip) {
  TUpdateList list = ListOfSize(600, 300);
  list.AddRect({0, 0, 10, 10}, false);
  list.InvalidateTiled(256);
  EXPECT_EQ(list.Areas, (TAreas{{{0, 0, 600, 256}, -2}, {{0, 256, 600, 300}, -3}}));
  EXPECT_EQ(list.GetTopArea()->Rect, (TRect{0, 0, 600, 256}));
  EXPECT_THROW(list.InvalidateTiled(0), EAssertionFailed);
}

TEST(UpdateList, ScrollMovesClipsAndDropsAreasAndAddsTheExposedBands) {
  struct TCase {
    int32_t dx, dy;
    TAreas expected;
  };
  // Areas (10,10,50,50) and (0,80,200,100) of a 200 x 100 view.
  const TCase cases[] = {
      {0, 10, {{{10, 20, 50, 60}, 1}, {{0, 90, 200, 100}, 2}, {{0, 0, 200, 10}, 3}}},
      {-30, 0, {{{0, 10, 20, 50}, 1}, {{0, 80, 170, 100}, 2}, {{170, 0, 200, 100}, 3}}},
      // The lower band continues the moved strip and merges into it.
      {0, -60, {{{0, 20, 200, 100}, 2}}},
  };
  for (const TCase& c : cases) {
    TUpdateList list = ListOfSize(200, 100);
    list.AddRect({10, 10, 50, 50}, false);
    list.AddRect({0, 80, 200, 100}, false);
    list.Scroll(c.dx, c.dy, true);
    EXPECT_EQ(list.Areas, c.expected) << c.dx << "," << c.dy;
  }
  TUpdateList list = ListOfSize(200, 100);
  list.AddRect({10, 10, 50, 50}, false);
  list.Scroll(0, 0, true);
  list.Scroll(5, 0, false);
  EXPECT_EQ(list.Areas, (TAreas{{{15, 10, 55, 50}, 1}}));
}

// Offsets as far as the int range reaches: a move beyond the view exposes all
// of it, and a cut reaching far outside leaves the pieces inside.
TEST(UpdateList, FarScrollsAndFarCutsStayExact) {
  for (const int32_t d : {INT32_MAX, INT32_MIN, 200, -200}) {
    TUpdateList list = ListOfSize(200, 100);
    list.AddRect({10, 10, 50, 50}, false);
    list.Scroll(d, d, true);
    ASSERT_EQ(list.Count(), 1) << d;
    EXPECT_EQ(list.Areas[0].Rect, (TRect{0, 0, 200, 100})) << d;
  }
  TUpdateList list = ListOfSize(200, 100);
  list.AddRect({10, 10, 50, 50}, false);
  list.Subtract({INT32_MIN, 20, 30, INT32_MAX});
  EXPECT_EQ(list.Areas, (TAreas{{{30, 20, 50, 50}, 1}, {{10, 10, 50, 20}, 1}}));
}

TEST(UpdateList, ScrollDropsAnAreaTooLargeToMerge) {
  TUpdateList list = ListOfSize(20000, 100);
  list.InvalidateAll();
  list.Scroll(0, 1, false);
  EXPECT_EQ(list.Count(), 0);
}

TEST(UpdateList, SizeChangeInvalidatesAllOnlyWhenAskedAndChanged) {
  TUpdateList list;
  list.SetSize(300, 200, false);
  EXPECT_EQ(list.Count(), 0);
  list.SetSize(300, 200, true);
  EXPECT_EQ(list.Count(), 0);
  list.AddRect({0, 0, 10, 10}, false);
  list.SetSize(320, 200, true);
  EXPECT_EQ(list.Areas, (TAreas{{{0, 0, 320, 200}, 2}}));
}

}  // namespace
}  // namespace zn
