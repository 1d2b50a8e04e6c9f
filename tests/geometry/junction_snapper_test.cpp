/*
 * Checks how nearby points are pulled together on a grid: points fall into square cells, touching
 * cells are gathered into groups, and the points of a group move to its mean. The snapper works
 * through pointers into a PointSet, so results are read back from store, which must stay alive
 * while the snapper runs. The link checks call BuildBlocks and then LinkBlocks without Snap, to
 * look at the cells before anything moves. A shift of 0 makes cell and coordinate the same, so
 * expected groups can be written out directly.
 */
#include "geometry/junction_snapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "foundation/assertion.h"

namespace zn {
namespace {

// Owns the points and hands the snapper a list of them.
struct PointSet {
  explicit PointSet(const std::vector<std::pair<int32_t, int32_t>>& xy) {
    // Group starts at -7 so that a value set by Snap can be told from one never written.
    for (size_t i = 0; i < xy.size(); ++i)
      store.push_back(TJunctionPt{xy[i].first, xy[i].second, static_cast<int32_t>(i), -7});
    // Addresses are taken only once store is full, because push_back may move earlier elements. A
    // copied PointSet would have a list that still points into the old store.
    for (auto& p : store) list.push_back(&p);
  }
  std::vector<TJunctionPt> store;
  std::vector<TJunctionPt*> list;
};

// Cells are 32 wide here: (31,31) and (32,32) lie in cells (0,0) and (1,1), touch at a corner and
// both end at 63 / 2 = 31. In the knight's move the second cell is (1,2), two rows away, so
// nothing moves.
TEST(JunctionPtSnapper, CloseOrFarPairsMergeOrStay) {
  struct Case {
    const char* name;
    std::pair<int32_t, int32_t> a, b;
    bool merged;
    std::pair<int32_t, int32_t> mean;
  } cases[] = {
      {"same cell", {3, 4}, {10, 21}, true, {6, 12}},
      {"diagonal down", {31, 31}, {32, 32}, true, {31, 31}},
      {"diagonal up", {31, 32}, {32, 31}, true, {31, 31}},
      {"side by side", {30, 0}, {40, 0}, true, {35, 0}},
      {"one above other", {0, 30}, {0, 33}, true, {0, 31}},
      {"one cell between", {0, 0}, {64, 0}, false, {}},
      {"knight's move", {0, 0}, {32, 64}, false, {}},
  };
  for (const Case& c : cases) {
    PointSet s({c.a, c.b});
    TJunctionPtSnapper snapper(&s.list);
    snapper.Snap();
    const TJunctionPt& a = s.store[0];
    const TJunctionPt& b = s.store[1];
    if (c.merged) {
      EXPECT_EQ(a.Group, b.Group) << c.name;
      EXPECT_EQ(std::make_pair(a.X, a.Y), c.mean) << c.name;
      EXPECT_EQ(std::make_pair(b.X, b.Y), c.mean) << c.name;
    } else {
      EXPECT_NE(a.Group, b.Group) << c.name;
      EXPECT_EQ(std::make_pair(a.X, a.Y), c.a) << c.name;
      EXPECT_EQ(std::make_pair(b.X, b.Y), c.b) << c.name;
    }
    EXPECT_EQ(a.Index, 0) << c.name;
    EXPECT_EQ(b.Index, 1) << c.name;
  }
}

TEST(JunctionPtSnapper, LonePointKeepsItsPosition) {
  PointSet s({{1000, 77}});
  TJunctionPtSnapper snapper(&s.list);
  snapper.Snap();
  EXPECT_EQ(s.store[0].X, 1000);
  EXPECT_EQ(s.store[0].Y, 77);
  EXPECT_EQ(s.store[0].Group, 0);
}

// Cells as points at shift 0 (cell = point).
std::vector<std::set<std::pair<int32_t, int32_t>>> GroupCells(const TJunctionPtSnapper& snapper) {
  std::vector<std::set<std::pair<int32_t, int32_t>>> out(snapper.Groups().size());
  // A group number outside Groups(), including a negative one, makes at() throw, so a block left
  // without a valid group fails the test.
  for (const TJBlock& b : snapper.Blocks()) out.at(static_cast<size_t>(b.Group)).insert({b.CellX, b.CellY});
  return out;
}

// (1,3) touches (2,2) at a corner, yet it belongs with (0,3): contact alone does not merge two
// groups that were started separately.
TEST(JunctionPtSnapper, GroupsStartedApartStayApartWhereTheyTouch) {
  PointSet s({{0, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 3}});
  TJunctionPtSnapper snapper(&s.list, 0);
  snapper.Snap();
  using Cells = std::set<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(GroupCells(snapper), (std::vector<Cells>{{{0, 0}, {1, 1}, {2, 2}}, {{0, 3}, {1, 3}}}));
  EXPECT_EQ(s.store[4].X, 0);  // (0,3) and (1,3) meet at their truncated mean
  EXPECT_EQ(s.store[3].X, 0);
  EXPECT_EQ(s.store[3].Y, 3);
  EXPECT_EQ(s.store[0].X, 1);
  EXPECT_EQ(s.store[0].Y, 1);
}

// Each link names exactly the occupied cell in its direction, or null.
void ExpectExactLinks(const std::vector<std::pair<int32_t, int32_t>>& cells, const char* name) {
  PointSet s(cells);
  TJunctionPtSnapper snapper(&s.list, 0);
  snapper.BuildBlocks();
  snapper.LinkBlocks();
  // A plain search over the blocks serves as the independent answer. Links are compared by
  // address, so they must point into Blocks() itself.
  auto blockAt = [&](int32_t x, int32_t y) -> const TJBlock* {
    for (const TJBlock& b : snapper.Blocks())
      if (b.CellX == x && b.CellY == y) return &b;
    return nullptr;
  };
  for (const TJBlock& b : snapper.Blocks()) {
    SCOPED_TRACE(testing::Message() << name << " cell " << b.CellX << "," << b.CellY);
    EXPECT_EQ(b.LinkNE, blockAt(b.CellX + 1, b.CellY - 1));
    EXPECT_EQ(b.LinkE, blockAt(b.CellX + 1, b.CellY));
    EXPECT_EQ(b.LinkSE, blockAt(b.CellX + 1, b.CellY + 1));
    // Four directions are enough, since a neighbour to the left or above holds the link from its
    // own side.
    EXPECT_EQ(b.LinkS, blockAt(b.CellX, b.CellY + 1));
  }
}

TEST(JunctionPtSnapper, LinksNameExactlyTheTouchingCellsToTheRightAndBelow) {
  // A centre cell with all four neighbours, plus cells near but not touching it.
  ExpectExactLinks({{5, 5}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {6, 2}, {6, 8}, {7, 5}, {5, 8}}, "centre");
  ExpectExactLinks({{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 3}, {3, 2}}, "checkerboard");
  std::mt19937 rng(11);
  std::uniform_int_distribution<int32_t> coord(0, 14);
  std::vector<std::pair<int32_t, int32_t>> random;
  // 120 draws over 15 x 15 = 225 cells leave a mix of gaps and neighbours, and a cell may be drawn
  // twice.
  for (int i = 0; i < 120; ++i) random.push_back({coord(rng), coord(rng)});
  ExpectExactLinks(random, "random");
}

TEST(JunctionPtSnapper, LaterBlockJoinsTheGroupItsLinkReaches) {
  // (0,2) is reached by no fill but links north-east into the first group.
  PointSet s({{0, 0}, {0, 2}, {1, 1}});
  TJunctionPtSnapper snapper(&s.list, 0);
  snapper.Snap();
  ASSERT_EQ(snapper.Groups().size(), 1u);
  for (const auto& p : s.store) EXPECT_EQ(std::make_pair(p.X, p.Y), std::make_pair(0, 1));
}

// The column is 100000 cells long, so a fill that recursed once per cell would need that much call
// depth.
TEST(JunctionPtSnapper, LongChainsFormOneGroup) {
  std::vector<std::pair<int32_t, int32_t>> xy;
  for (int32_t i = 0; i < 100000; ++i) xy.push_back({0, i});  // straight down
  for (int32_t i = 0; i < 1000; ++i) xy.push_back({1 + i, 99999 - i % 2});  // zigzag to the right
  PointSet s(xy);
  TJunctionPtSnapper snapper(&s.list, 0);
  snapper.Snap();
  EXPECT_EQ(snapper.Groups().size(), 1u);
}

// The points 0 and 8 share a cell of 32 and meet at 4. With cells of 4 they fall in cells 0 and 2,
// with an empty one between, and stay.
TEST(JunctionPtSnapper, CellShiftBelongsToEachSnapper) {
  PointSet coarse({{0, 0}, {8, 0}});
  PointSet fine({{0, 0}, {8, 0}});
  TJunctionPtSnapper a(&coarse.list);
  TJunctionPtSnapper b(&fine.list, 2);
  EXPECT_EQ(a.CellSize(), 32);
  EXPECT_EQ(b.CellSize(), 4);
  a.Snap();
  b.Snap();
  EXPECT_EQ(coarse.store[1].X, 4);
  EXPECT_EQ(fine.store[1].X, 8);
  EXPECT_THROW(TJunctionPtSnapper(&fine.list, 31), EAssertionFailed);
}

TEST(JunctionPtSnapper, SnapWithoutPointsOrAgainIsSafe) {
  TJunctionPtSnapper none(nullptr);
  none.Snap();
  EXPECT_TRUE(none.Blocks().empty());

  PointSet s({{0, 0}, {5, 5}, {100, 100}});
  TJunctionPtSnapper snapper(&s.list);
  snapper.Snap();
  snapper.Snap();  // rebuilt from the moved points: nothing changes
  EXPECT_EQ(snapper.Groups().size(), 2u);
  EXPECT_EQ(s.store[0].X, 2);
  EXPECT_EQ(s.store[1].Y, 2);
  EXPECT_EQ(s.store[2].X, 100);
}

}  // namespace
}  // namespace zn
