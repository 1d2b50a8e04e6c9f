/*
 * Runs the cutting-layout packer on small item lists and compares the resulting coordinates with
 * values worked out by hand. Lists are filled through NewItem, placed by Pack and closed up by
 * Compact, while the larger cases call Nest and check the finished layout as a whole. Items keep
 * their insertion index through Pack, which lets the tests address them directly afterwards. The
 * random generator is pinned down first, because Crossover draws on it and reproducible nesting
 * depends on repeatable numbers.
 */
#include "output/cutting/pack_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace zn {
namespace {

TPackList OneItem(int32_t W, int32_t H, int32_t Media = 600, int32_t Panel = 2000) {
  TPackList List(Media, Panel);
  List.NewItem({0, 0, W, H}, nullptr, 0, 0, false, false);
  return List;
}

// The generator steps seed = seed * 134775813 + 1 modulo 2^32 before it scales, so a seed of 0
// gives 1 and then 134775814. From 0xFFFFFFFF the step wraps to 4160191484, and times 10 shifted
// right by 32 that gives 9. The multiplication by the range needs 64 bits, but the seed step must
// stay in 32.
TEST(PackRandom, FollowsTheLinearCongruentialSequence) {
  TLcgRandom Rng;
  EXPECT_EQ(Rng.Random(100), 0);  // seed 1 -> 1 * 100 >> 32
  EXPECT_EQ(Rng.Seed(), 1u);
  Rng.Random(1);
  EXPECT_EQ(Rng.Seed(), 134775814u);
  TLcgRandom Other(0xFFFFFFFFu);
  EXPECT_EQ(Other.Random(10), static_cast<int32_t>((uint64_t(0xFFFFFFFFu * 134775813u + 1u) * 10) >> 32));
  TLcgRandom Fraction(0x7FFFFFFFu);
  EXPECT_NEAR(Fraction.Fraction(), ((0x7FFFFFFFu * 134775813u + 1u) & 0xFFFFFFFFu) / 4294967296.0, 1e-12);
}

// Pack insets the item by the margin of 2 on the left and top. Compact then moves the top to twice
// the margin, so an item 50 high ends at 4 + 50 = 54, which is also the used length.
TEST(PackList, SingleItemSitsInsideMarginsAndCompactsToTwoMargins) {
  TPackList List = OneItem(100, 50);
  List.Pack();
  const TPackItem& Item = List.Items[0];
  EXPECT_EQ((TRect{Item.Left, Item.Top, Item.Right, Item.Bottom}), (TRect{2, 2, 102, 52}));
  EXPECT_EQ(Item.Panel, 0);
  List.Compact();
  EXPECT_EQ(List.Items[0].Top, 4);
  EXPECT_EQ(List.UsedLength, 54);
}

// Turning 700 x 100 gives a width of 100, which fits the media of 600. An item of 700 x 800 would
// be 800 wide after a turn, so it stays as it is and still starts at the left margin.
TEST(PackList, TurnsOnlyFlatItemsWiderThanTheMedia) {
  struct Case {
    int32_t W, H, WantW, WantH;
  };
  for (const Case& C : {Case{700, 100, 100, 700}, Case{700, 800, 700, 800}}) {
    TPackList List = OneItem(C.W, C.H);
    List.Pack();
    EXPECT_EQ(List.Items[0].Width, C.WantW) << C.W << "x" << C.H;
    EXPECT_EQ(List.Items[0].Height, C.WantH);
    EXPECT_EQ(List.Items[0].Left, 2);
  }
}

// With margins an item is 84 high, so two cannot share a panel 100 long. The second panel's item
// lands at 107 until Compact drops the unused rest of the first panel and leaves two margins
// between the items.
TEST(PackList, OverflowOpensNextPanelAndCompactionClosesTheGap) {
  TPackList List(100, 100);
  List.NewItem({0, 0, 90, 80}, nullptr, 0, 0, false, false);
  List.NewItem({0, 0, 90, 80}, nullptr, 0, 0, false, false);
  List.Pack();
  EXPECT_EQ(List.Items[0].Panel, 0);
  EXPECT_EQ(List.Items[1].Panel, 1);
  EXPECT_EQ(List.Items[1].Top, 100 + 4 + 1 + 2);
  List.Compact();
  EXPECT_EQ(List.Items[1].Top - List.Items[0].Bottom, 2 * List.MarginY);
  EXPECT_EQ(List.UsedLength, List.Items[1].Bottom);
}

// Both free rectangles would give the same top. The one at x = 300 is listed first on purpose:
// taking the first match would put the item at 302 instead of 2.
TEST(PackList, EqualTopsGoToTheLeftmostFreeRectangle) {
  TPackList List(600, 100);
  List.FreeRects = {{300, 0, 600, 100, 300, 100, 0}, {0, 0, 200, 100, 200, 100, 0}};
  TPackItem Item;
  Item.Width = 50;
  Item.Height = 50;
  ASSERT_TRUE(List.PlaceItem(Item));
  EXPECT_EQ(Item.Left, 2);
}

// The fixed item stands first in the list and FixedCount covers it. Pack leaves its panel at -1,
// and Compact must not shift it either.
TEST(PackList, FixedItemsKeepTheirPlaceAndPanel) {
  TPackList List(200, 100);
  List.NewItem({10, 10, 60, 40}, nullptr, 0, 0, false, true);
  List.NewItem({0, 0, 50, 20}, nullptr, 0, 0, false, false);
  List.FixedCount = 1;
  List.Pack();
  EXPECT_EQ(List.Items[0].Left, 10);
  EXPECT_EQ(List.Items[0].Panel, -1);
  List.Compact();
  EXPECT_EQ(List.Items[0].Top, 10);
}

// Equal sizes leave the priority, the fourth argument, as the deciding difference, and the item
// added second gets the left edge.
TEST(PackList, HigherPriorityPlacedFirst) {
  TPackList List(600, 100);
  List.NewItem({0, 0, 50, 50}, nullptr, 0, 0, false, false);
  List.NewItem({0, 0, 50, 50}, nullptr, 0, 2, false, false);
  List.Pack();
  EXPECT_EQ(List.Items[1].Left, 2);
  EXPECT_GT(List.Items[0].Left, List.Items[1].Right);
}

TEST(PackList, CrossoverKeepsEveryItemOnce) {
  TPackList A(600, 100);
  for (int32_t K = 0; K < 8; ++K) A.NewItem({0, 0, 10 + K, 20}, nullptr, 0, 0, false, false);
  // Numbering comes before cloning so that both parents carry the same indices; the check below
  // recognises items by them.
  A.NumberItems();
  auto B = A.Clone(true);
  std::reverse(B->Items.begin(), B->Items.end());
  TLcgRandom Rng;
  for (int32_t Round = 0; Round < 20; ++Round) {
    auto Child = A.Clone(false);
    EXPECT_EQ(Child->UsedLength, -1);
    TPackList::Crossover(A, *B, *Child, 0, Rng);
    std::vector<int32_t> Seen;
    for (const TPackItem& Item : Child->Items) Seen.push_back(Item.Index);
    std::sort(Seen.begin(), Seen.end());
    EXPECT_EQ(Seen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  }
  // Parents with different item counts cannot be crossed, and the child stays empty.
  TPackList Short(600, 100);
  auto Child = A.Clone(false);
  TPackList::Crossover(A, Short, *Child, 0, Rng);
  EXPECT_TRUE(Child->Items.empty());
}

// Items stay apart by the margins and inside the media width.
void ExpectSoundArrangement(const TPackList& List) {
  // Two rectangles are apart when one ends at or before the start of the other in x or in y.
  // Touching edges therefore count as apart.
  for (size_t I = 0; I < List.Items.size(); ++I) {
    const TPackItem& P = List.Items[I];
    EXPECT_GE(P.Left, 0);
    EXPECT_LE(P.Right, List.MediaWidth);
    EXPECT_GE(P.Top, List.StartY);
    for (size_t J = I + 1; J < List.Items.size(); ++J) {
      const TPackItem& Q = List.Items[J];
      const bool Apart = P.Right <= Q.Left || Q.Right <= P.Left || P.Bottom <= Q.Top ||
                         Q.Bottom <= P.Top;
      EXPECT_TRUE(Apart) << I << " overlaps " << J;
    }
  }
}

// Fills rows from left to right without turning or sorting, which gives an upper bound for the
// nesting. With media 30 and margin 2, sizes 12 x 3 and 12 x 9 become 16 x 7 and 16 x 13; 16 + 16
// exceeds 30, so the second opens a new row and the length is 7 + 13 = 20.
int32_t ShelfLength(const std::vector<TRect>& Sizes, int32_t Media, int32_t Margin) {
  int32_t X = 0, Y = 0, Shelf = 0;
  for (const TRect& R : Sizes) {
    const int32_t W = R.Right + 2 * Margin, H = R.Bottom + 2 * Margin;
    if (X + W > Media) {
      Y += Shelf;
      X = 0;
      Shelf = 0;
    }
    X += W;
    Shelf = std::max(Shelf, H);
  }
  return Y + Shelf;
}

TEST(PackList, SeededNestingNeverOverlapsAndBeatsAShelfPacker) {
  for (uint32_t Seed = 1; Seed <= 6; ++Seed) {
    std::mt19937 Rng(Seed);
    // Odd seeds draw from a small grid so sizes repeat and edges coincide.
    const int32_t Top = Seed % 2 ? 4 : 120;
    std::uniform_int_distribution<int32_t> Size(1, Top);
    const int32_t Media = Seed % 2 ? 30 : 500;
    TPackList List(Media, 200);
    std::vector<TRect> Sizes;
    for (int32_t K = 0; K < 40; ++K) {
      // Braces evaluate from left to right, so the width is drawn before the height. Odd seeds
      // yield 3, 6, 9 or 12.
      Sizes.push_back({0, 0, Size(Rng) * (Seed % 2 ? 3 : 1), Size(Rng) * (Seed % 2 ? 3 : 1)});
      List.NewItem(Sizes.back(), nullptr, 0, 0, false, false);
    }
    const int32_t Length = List.Nest(20, 10);
    ExpectSoundArrangement(List);
    EXPECT_EQ(List.Count(), 40);
    EXPECT_LE(Length, ShelfLength(Sizes, Media, 2)) << "seed " << Seed;
  }
}

// The formulas spread the sizes without a random source: K = 3 gives 31 x 24. Comparing Index as
// well catches a run that reaches the same outline with items swapped.
TEST(PackList, SameInputNestsTheSameWayTwice) {
  auto Make = [] {
    TPackList List(300, 150);
    for (int32_t K = 0; K < 25; ++K)
      List.NewItem({0, 0, 10 + (K * 37) % 90, 5 + (K * 53) % 70}, nullptr, 0, 0, false, false);
    List.Nest(20, 15);
    return List;
  };
  const TPackList A = Make();
  const TPackList B = Make();
  ASSERT_EQ(A.Count(), B.Count());
  EXPECT_EQ(A.UsedLength, B.UsedLength);
  for (int32_t K = 0; K < A.Count(); ++K) {
    EXPECT_EQ(A.Items[K].Left, B.Items[K].Left);
    EXPECT_EQ(A.Items[K].Top, B.Items[K].Top);
    EXPECT_EQ(A.Items[K].Index, B.Items[K].Index);
  }
}

// An item takes 154 with its margins, so three fit side by side (462) and four do not (616). Six
// items therefore need more than one row.
TEST(PackList, AvoidSpansKeepsBottomsOutOfPlacedExtents) {
  TPackList List(600, 300);
  for (int32_t K = 0; K < 6; ++K) List.NewItem({0, 0, 150, 40 + 10 * K}, nullptr, 0, 0, true, false);
  List.Pack();
  ExpectSoundArrangement(List);
}

}  // namespace
}  // namespace zn
