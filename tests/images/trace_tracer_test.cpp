// The raster tracer and its fragment graph on small integer grids: every
// character of a row is one pixel's colour index.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "images/trace/frag_graph.h"
#include "images/trace/raster_tracer.h"

namespace zn {
namespace {

// Feeds the rows and one all-zero row below them, so that the bottom
// boundaries are traced too.
void FeedRows(TFragList& list, const std::vector<std::string>& rows) {
  for (std::size_t y = 0; y <= rows.size(); ++y) {
    for (int32_t x = 0; x < list.Width(); ++x)
      list.CurRow[std::size_t(x)] = y < rows.size() ? uint8_t(rows[y][std::size_t(x)] - '0') : 0;
    list.AddRow(list.Row);
  }
}

std::unique_ptr<TFragList> TraceGrid(const std::vector<std::string>& rows) {
  auto list = std::make_unique<TFragList>(int32_t(rows.front().size()));
  FeedRows(*list, rows);
  list->Finish();
  return list;
}

std::vector<TLatticePt> PointsOf(const TFragment& f) {
  std::vector<TLatticePt> pts;
  for (int32_t i = 0; i < f.PointCount(); ++i) pts.push_back(f.GetPoint(i));
  return pts;
}

TEST(RasterTracer, FilledSquareIsOneClosedClockwiseFragment) {
  const auto list = TraceGrid({"00000", "01110", "01110", "01110", "00000"});
  ASSERT_EQ(list->FinishedCount(), 1);
  const TFragment& f = *list->GetFinished(0);
  EXPECT_TRUE(f.HasFlag(kFragClosed));
  EXPECT_EQ(f.RightColor(), 1);
  EXPECT_EQ(f.LeftColor(), 0);
  EXPECT_EQ(f.PointCount(), 5) << "only the four corners, the first repeated";
  EXPECT_EQ(f.GetArea(), 9);
  EXPECT_EQ(f.GetLength(), 12);
  const TRect b = f.GetBounds();
  EXPECT_EQ(b, (TRect{1, 1, 4, 4}));
  // Grid drawing of the traced corners.
  std::vector<std::string> grid(6, std::string(6, '.'));
  for (const TLatticePt& p : PointsOf(f)) grid[std::size_t(p.Y)][std::size_t(p.X)] = '+';
  EXPECT_EQ(grid, (std::vector<std::string>{"......", ".+..+.", "......", "......", ".+..+.", "......"}));
}

TEST(RasterTracer, FragmentPrimitives) {
  TFragment f;
  for (int32_t x = 0; x <= 5; ++x) f.AppendPoint({x, 3});
  EXPECT_EQ(f.PointCount(), 2) << "a straight line keeps its two ends";
  TFragment sq;
  for (const TLatticePt p : {TLatticePt{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}) sq.AppendPoint(p);
  EXPECT_EQ(sq.GetArea(), 4);
  // Halfway down the rows of the square's corners too.
  EXPECT_EQ(sq.Winding2Below({1, 0}, 0, 4), 2);
  EXPECT_EQ(sq.Winding2Below({1, 1}, 0, 4), 2);
  EXPECT_EQ(sq.Winding2Below({1, 2}, 0, 4), 0);
  EXPECT_EQ(sq.Winding2Below({3, 1}, 0, 4), 0);
  sq.SetColors(3, 5);
  sq.RightReversed = true;
  sq.SetFlag(kFragStartAtJunction, true);
  const TFragment before = sq;
  sq.Reverse();
  EXPECT_EQ(sq.GetArea(), -4);
  EXPECT_TRUE(sq.SideReversed(3));
  EXPECT_FALSE(sq.SideReversed(5));
  EXPECT_TRUE(sq.HasFlag(kFragEndAtJunction));
  sq.Reverse();
  EXPECT_EQ(PointsOf(sq), PointsOf(before));
  EXPECT_EQ(sq.Colors, before.Colors);
  EXPECT_EQ(sq.Flags, before.Flags);
  struct Turn {
    uint8_t a, b;
    int32_t steps;
  };
  for (const Turn t : {Turn{kDirEast, kDirEast, 0}, {kDirEast, kDirSouth, 1}, {kDirEast, kDirWest, 2},
                       {kDirEast, kDirNorth, 3}, {kDirNorth, kDirEast, 1}})
    EXPECT_EQ(TurnSteps(t.a, t.b), t.steps) << int(t.a) << "->" << int(t.b);
}

TEST(RasterTracer, DiagonalCornerJoinsTwoStepsPerFragment) {
  // Colour 1 touches itself only diagonally at (2, 2): no junction there.
  const auto list = TraceGrid({"0000", "0100", "0010", "0000"});
  int32_t steps = 0;
  for (int32_t i = 0; i < list->FinishedCount(); ++i) {
    steps += list->GetFinished(i)->GetLength();
    EXPECT_TRUE(list->GetFinished(i)->IsClosed());
  }
  EXPECT_EQ(steps, 8);
}

TEST(RasterTracer, BordersCarriedStraightDownMatchStepsJoinedOneByOne) {
  // Reporting the steps makes the tracer join every step down to the
  // fragment above as a fragment of its own; without it a border that runs
  // straight down is carried on directly. The fragments must come out the
  // same: points in order, colours and junction flags.
  std::mt19937 random(11);
  const auto below = [&random](int32_t n) { return int32_t(random() % uint32_t(n)); };
  for (int32_t grid = 0; grid < 300; ++grid) {
    const int32_t w = 3 + below(12), h = 3 + below(14);
    std::vector<std::string> rows(std::size_t(h), std::string(std::size_t(w), '0'));
    // Overlapping blocks of three colours and a few odd pixels, inside an
    // outside border.
    for (int32_t block = below(5); block >= 0; --block) {
      const int32_t left = 1 + below(w - 2), top = 1 + below(h - 2);
      const int32_t right = left + below(w - 1 - left), bottom = top + below(h - 1 - top);
      const char colour = char('1' + below(3));
      for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) rows[std::size_t(y)][std::size_t(x)] = colour;
    }
    for (int32_t odd = below(4); odd > 0; --odd)
      rows[std::size_t(1 + below(h - 2))][std::size_t(1 + below(w - 2))] = char('0' + below(4));
    TFragList direct(w), stepwise(w);
    stepwise.OnDrawSegment = [](const TLatticePt&, const TLatticePt&, uint32_t) {};
    FeedRows(direct, rows);
    FeedRows(stepwise, rows);
    ASSERT_EQ(direct.FinishedCount(), stepwise.FinishedCount()) << "grid " << grid;
    for (int32_t i = 0; i < direct.FinishedCount(); ++i) {
      const TFragment& a = *direct.GetFinished(i);
      const TFragment& b = *stepwise.GetFinished(i);
      EXPECT_EQ(PointsOf(a), PointsOf(b)) << "grid " << grid << ", fragment " << i;
      EXPECT_EQ(a.Colors, b.Colors) << "grid " << grid << ", fragment " << i;
      EXPECT_EQ(a.Flags, b.Flags) << "grid " << grid << ", fragment " << i;
    }
  }
}

TEST(FragGraph, SquareGivesAContourPerColourEachAnOuter) {
  auto list = TraceGrid({"00000", "01110", "01110", "00000"});
  TFragGraph& g = list->Graph();
  ASSERT_EQ(g.ContourCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_GT(g.GetContour(i)->GetArea(), 0);
    EXPECT_EQ(g.GetContour(i)->Depth, 0);
  }
  g.BuildContourTree();
  ASSERT_EQ(g.GroupCount(), 2);
  EXPECT_EQ(g.GetGroup(0)->HoleCount(), 0);
  g.DeleteContoursOfColors(1u);
  EXPECT_EQ(g.ContourCount(), 1);
  EXPECT_EQ(g.GetContour(0)->Color, 1);
}

// A ring of colour 1 around a core of colour 2 on background 0: colour 1
// has an outer outline and a hole; the border between 1 and 2 is one
// fragment shared by the hole and by the core's outline.
TEST(FragGraph, RingHasOuterAndHoleAndSharesItsBorder) {
  auto list = TraceGrid({"0000000", "0111110", "0122210", "0122210", "0111110", "0000000"});
  list->DeleteContoursOfColors(1u);
  list->Simplify();
  list->BuildGraph();
  list->DeleteContoursOfColors(1u);
  list->Renumber();
  TFragGraph& g = list->Graph();
  g.BuildContourTree();
  ASSERT_EQ(g.GroupCount(), 2);
  const TFragGroup* ring = g.GetGroup(0)->Outer->Color == 1 ? g.GetGroup(0) : g.GetGroup(1);
  const TFragGroup* core = ring == g.GetGroup(0) ? g.GetGroup(1) : g.GetGroup(0);
  ASSERT_EQ(ring->HoleCount(), 1);
  EXPECT_EQ(ring->Outer->GetArea(), 20);
  EXPECT_EQ(ring->GetHole(0)->GetArea(), -6);
  EXPECT_EQ(core->Outer->GetArea(), 6);
  EXPECT_EQ(core->HoleCount(), 0);
  EXPECT_EQ(ring->GetHole(0)->GetFragment(0), core->Outer->GetFragment(0)) << "shared border, no gap or overlap";
}

TEST(FragGraph, TouchingRegionsShareTheirBorderFragments) {
  // Two colours side by side: three junctions where they meet the outside.
  auto list = TraceGrid({"000000", "011220", "011220", "000000"});
  TFragGraph& g = list->Graph();
  g.BuildContourTree();
  int32_t area1 = 0, area2 = 0;
  const TFragContour *c1 = nullptr, *c2 = nullptr;
  for (int32_t i = 0; i < g.ContourCount(); ++i) {
    TFragContour* c = g.GetContour(i);
    if (c->Color == 1) area1 = c->GetArea(), c1 = c;
    if (c->Color == 2) area2 = c->GetArea(), c2 = c;
  }
  EXPECT_EQ(area1, 4);
  EXPECT_EQ(area2, 4);
  int32_t shared = 0;
  for (const TFragment* f : c1->Fragments)
    for (const TFragment* h : c2->Fragments) shared += f == h ? f->GetLength() : 0;
  EXPECT_EQ(shared, 2) << "the common border is walked by both outlines";
}

TEST(FragGraph, SmallRegionIsRecolouredIntoItsNeighbour) {
  auto list = TraceGrid({"00000", "01110", "01210", "01110", "00000"});
  // The spot's outline and the hole around it are both this small; the
  // first one recoloured claims the other, so the spot merges once.
  int32_t calls = 0;
  list->Graph().RecolorSmallRegions(1, [&](int32_t color, uint32_t mask) {
    ++calls;
    EXPECT_EQ(mask, 0b110u);
    return color == 1 ? 2 : 1;
  });
  EXPECT_EQ(calls, 1);
  list->Finish();
  ASSERT_EQ(list->FinishedCount(), 1);
  EXPECT_EQ(list->GetFinished(0)->GetArea(), 9);
}

TEST(FragGraph, FinishingUnlinksTheFragmentsFromTheContoursThatGo) {
  // Recolouring links fragments to the graph's contours; finishing builds a
  // new graph, so no fragment may keep a link to the old contours (the
  // deletion of background contours walked them after they were freed).
  auto list = TraceGrid({"00000", "01110", "01210", "01110", "00000"});
  list->Graph().RecolorSmallRegions(1, [](int32_t color, uint32_t) { return color == 1 ? 2 : 1; });
  auto linked = [&list] {
    int32_t count = 0;
    for (int32_t i = 0; i < list->FinishedCount(); ++i)
      count += (list->GetFinished(i)->RightContour != nullptr) + (list->GetFinished(i)->LeftContour != nullptr);
    return count;
  };
  ASSERT_GT(linked(), 0);
  list->Finish();
  EXPECT_EQ(linked(), 0);
  list->DeleteContoursOfColors(1u << 0);
  EXPECT_EQ(list->Graph().ContourCount(), 1) << "the recoloured square is all that is left besides the outside";
}

TEST(RasterTracer, EmptyAndSinglePixelRasters) {
  EXPECT_EQ(TraceGrid({"0"})->FinishedCount(), 0);
  const auto one = TraceGrid({"000", "010", "000"});
  ASSERT_EQ(one->FinishedCount(), 1);
  EXPECT_EQ(one->GetFinished(0)->GetArea(), 1);
  TFragList none(0);
  none.AddRow(0);
  none.Finish();
  EXPECT_EQ(none.FinishedCount(), 0);
}

}  // namespace
}  // namespace zn
