// Welding and punching out rectangles on a small integer grid (edges that
// coincide, touch and repeat): the area of the result equals the number of
// grid cells the operation covers, counted cell by cell.
#include <gtest/gtest.h>

#include <random>

#include "app/welding/punch_out.h"
#include "app/welding/weld_commands.h"
#include "app/welding/weld_fixture.h"

namespace zn::test {
namespace {

// Corners lie at 0 to 5 and sides are at most 3 long, so no edge passes 8 and the 0 to 8 range in
// CountCells takes in each cell a rectangle can cover. Longer sides in RandomRect need a larger +
// 3 there, or cells go uncounted.
constexpr int kGrid = 6;
constexpr int kSeeds = 150;

struct TCellRect {
  int Left, Top, Right, Bottom;
  // Right and bottom are exclusive: a span from 2 to 4 covers cells 2 and 3. The cell count
  // therefore equals the area, and rectangles that only share an edge share no cell.
  bool Covers(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  TRect2D Rect() const {
    return {static_cast<float>(Left), static_cast<float>(Top), static_cast<float>(Right), static_cast<float>(Bottom)};
  }
};

TCellRect RandomRect(std::mt19937& rng) {
  std::uniform_int_distribution<int> coord(0, kGrid - 1);
  std::uniform_int_distribution<int> size(1, 3);
  const int x = coord(rng), y = coord(rng);
  // Braces evaluate left to right, so the width is drawn before the height and a seed keeps naming
  // the same rectangle.
  return {x, y, x + size(rng), y + size(rng)};
}

// The cells the predicate covers.
template <class Covered>
int CountCells(Covered covered) {
  int cells = 0;
  for (int x = 0; x < kGrid + 3; ++x)
    for (int y = 0; y < kGrid + 3; ++y) cells += covered(x, y) ? 1 : 0;
  return cells;
}

class WeldGridProperty : public WeldFixture {
 protected:
  // The seeds of a test share one page, so shapes left behind would enter the child count and area
  // of the next seed.
  void ClearPage() {
    doc->Selection->Clear();
    doc->UndoMan->ClearUndo();
    page->ClearChildren();
  }
  // Count random squares on the page, selected, the k-th filled with the
  // reference 0x10000000 + k.
  std::vector<TCellRect> SelectRandomRects(std::mt19937& rng, int count) {
    // Kept in the order of adding, so back() is the rectangle added last, which the simplify test
    // expects on top.
    std::vector<TCellRect> rects;
    TInterfaceList selection;
    for (int i = 0; i < count; ++i) {
      rects.push_back(RandomRect(rng));
      selection.emplace_back(static_cast<IznLinkObj*>(AddSquare("r", rects.back().Rect(), 0x10000000 + i)));
    }
    doc->Selection->SetList(selection);
    return rects;
  }
  static int UnionCells(const std::vector<TCellRect>& rects) {
    return CountCells([&](int x, int y) {
      for (const TCellRect& r : rects)
        if (r.Covers(x, y)) return true;
      return false;
    });
  }
};

TEST_F(WeldGridProperty, WeldCoversTheUnionOfTheCells) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 rng(seed);
    const int count = 2 + seed % 3;
    const std::vector<TCellRect> rects = SelectRandomRects(rng, count);
    const int cells = UnionCells(rects);
    ASSERT_TRUE(Run(WeldSelected(doc.get()))) << "seed " << seed;
    // The weld leaves a single object even where the random rectangles do not touch.
    ASSERT_EQ(page->GetChildCount(), 1) << "seed " << seed;
    EXPECT_NEAR(AreaOf(page->GetChildObj(0)), cells, 1e-3) << "seed " << seed;
    ClearPage();
  }
}

TEST_F(WeldGridProperty, SimplifiedPiecesTileTheUnionWithTheTopWhole) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 rng(seed);
    const int count = 2 + seed % 4;
    const std::vector<TCellRect> rects = SelectRandomRects(rng, count);
    const int cells = UnionCells(rects);
    ASSERT_TRUE(Run(SimplifySelected(doc.get()))) << "seed " << seed;
    // Overlapping pieces would push this sum above the union, and a gap would pull it below.
    double total = 0;
    for (int32_t i = 0; i < page->GetChildCount(); ++i) total += AreaOf(page->GetChildObj(i));
    EXPECT_NEAR(total, cells, 1e-3) << "seed " << seed << ": the pieces do not overlap and leave nothing out";
    TznCurveObj* top = CurveAt(page, page->GetChildCount() - 1);
    ASSERT_NE(top, nullptr);
    // Seed 3 gives 2 + 3 = 5 rectangles, so the top fill is 0x10000004.
    EXPECT_EQ(top->GetFillData().GetFillRef(), 0x10000000 + count - 1) << "seed " << seed;
    const TCellRect& last = rects.back();
    EXPECT_NEAR(AreaOf(top), (last.Right - last.Left) * (last.Bottom - last.Top), 1e-3) << "seed " << seed;
    ClearPage();
  }
}

TEST_F(WeldGridProperty, PunchOutCoversTheCellsOutsideOrInsideTheCutter) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 rng(seed);
    const TCellRect target = RandomRect(rng), cutter = RandomRect(rng);
    const bool inverted = seed % 2 == 1;
    TCurveSource* t = AddSquare("t", target.Rect(), 0x10000000);
    TCurveSource* c = AddSquare("c", cutter.Rect(), 0x10000001);
    Select({t, c});
    // Even seeds keep the target's cells outside the cutter, odd seeds those inside. With a 3 by 3
    // target and one corner cell under the cutter, that is 8 cells or 1.
    const int cells = CountCells([&](int x, int y) { return target.Covers(x, y) && cutter.Covers(x, y) == inverted; });
    TRef<TznUndo_LinkChange> step = PunchOutSelected(doc.get(), {inverted, true, false, true});
    ASSERT_TRUE(Run(step)) << "seed " << seed;
    // The cutter never remains, and a target cut into two strips still counts as one child. With
    // no cells left the command must succeed and leave the page empty.
    ASSERT_EQ(page->GetChildCount(), cells > 0 ? 1 : 0) << "seed " << seed;
    if (cells > 0) {
      EXPECT_NEAR(AreaOf(page->GetChildObj(0)), cells, 1e-3) << "seed " << seed;
    }
    ClearPage();
  }
}

}  // namespace
}  // namespace zn::test
