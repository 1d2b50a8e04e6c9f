/*
 * Checks the rectangles, separator lines and total sizes that LayoutFlyoutItems and
 * LayoutToolBarItems work out from plain item sizes, so no widget is created here. Button builds
 * an input item, At builds an expected rectangle, and each test compares fields of the returned
 * layout with hand-computed numbers. Tool bar layouts also take a TToolBarMemory, which carries a
 * height from one call to the next, so an independent result needs a fresh one. Two parameterised
 * suites cover grid placement and the hiding of buttons that do not fit.
 */
#include "framework/flyouts/panel_layout.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// The true sets the flag that lets an item take part in grouping; an item built as TPanelItem{w,
// h} leaves it at its default. The last value is the group, and the overflow cases also pack a
// priority into its higher bits.
TPanelItem Button(int32_t w, int32_t h, int32_t group = 0) { return TPanelItem{w, h, true, group}; }
// Takes a position and a size, whereas TRect holds right and bottom edges: At(0, 45, 30, 2) runs
// from 45 down to 47.
TRect At(int32_t x, int32_t y, int32_t w, int32_t h) { return TRect{x, y, x + w, y + h}; }

TEST(FlyoutLayout, ColumnOfNaturalHeightsTakesTheWidestButton) {
  const TFlyoutLayout layout = LayoutFlyoutItems({Button(30, 20), Button(22, 24), Button(18, 20)}, true, 0, false);
  // Each item is stretched to the widest width, 30, but keeps its own height, so the tops are
  // running sums: 0, 20, 20 + 24 = 44, and the column ends at 44 + 20 = 64.
  EXPECT_EQ(layout.Items, (std::vector<TRect>{At(0, 0, 30, 20), At(0, 20, 30, 24), At(0, 44, 30, 20)}));
  EXPECT_TRUE(layout.Separators.empty());
  EXPECT_EQ(layout.Width, 30);
  EXPECT_EQ(layout.Height, 64);
}

TEST(FlyoutLayout, GroupChangePutsASeparatorBetweenButtons) {
  const TFlyoutLayout layout =
      LayoutFlyoutItems({Button(30, 20, 1), Button(22, 24, 1), Button(18, 20, 2)}, true, 0, false);
  // The first group ends at 20 + 24 = 44. One pixel of space and a two-pixel line follow, so the
  // line is at 45 and the next button at 47, which makes the height 47 + 20 = 67.
  EXPECT_EQ(layout.Separators, (std::vector<TPanelSeparator>{{skTopLine, At(0, 45, 30, 2)}}));
  EXPECT_EQ(layout.Items[2], At(0, 47, 30, 20));
  EXPECT_EQ(layout.Height, 67);
}

TEST(FlyoutLayout, ControlsThatAreNotThemedNeitherBreakNorContinueAGroup) {
  TPanelItem plain{10, 10};
  // The group differs from its neighbours on purpose. If this item were compared like a button,
  // the sequence 1, 7, 1 would give two separators; it is passed over instead, and the buttons on
  // both sides count as adjacent members of group 1.
  plain.GroupNo = 7;
  const TFlyoutLayout layout = LayoutFlyoutItems({Button(16, 16, 1), plain, Button(16, 16, 1)}, true, 0, false);
  EXPECT_TRUE(layout.Separators.empty());
}

TEST(FlyoutLayout, RowOfNaturalWidthsCentresVertically) {
  const TFlyoutLayout layout = LayoutFlyoutItems({Button(20, 16, 1), Button(24, 30, 2)}, false, 0, false);
  // The row is as high as its tallest item, 30, and the lower button is centred in it at (30 - 16)
  // / 2 = 7. Sideways the separator takes the same three pixels as in a column: 20, line at 21,
  // next button at 23, end at 23 + 24 = 47.
  EXPECT_EQ(layout.Items, (std::vector<TRect>{At(0, 7, 20, 16), At(23, 0, 24, 30)}));
  EXPECT_EQ(layout.Separators, (std::vector<TPanelSeparator>{{skLeftLine, At(21, 0, 2, 30)}}));
  EXPECT_EQ(layout.Width, 47);
  EXPECT_EQ(layout.Height, 30);
}

struct TGridCase {
  const char* Name;
  bool Vertical;
  // Cells per line before the layout wraps: across when Vertical is true, downwards when it is
  // false. Zero selects the single column or row with natural sizes.
  int32_t Rows;
  bool Docked;
  std::vector<TPanelItem> Items;
  int32_t Width, Height;
  // Expected item rectangles in input order; left empty, they are not compared.
  std::vector<TRect> Places;
  std::vector<TPanelSeparator> Separators;
};

class FlyoutGrid : public testing::TestWithParam<TGridCase> {};

TEST_P(FlyoutGrid, PlacesCellsAndSeparators) {
  const TGridCase& c = GetParam();
  const TFlyoutLayout layout = LayoutFlyoutItems(c.Items, c.Vertical, c.Rows, c.Docked);
  EXPECT_EQ(layout.Width, c.Width);
  EXPECT_EQ(layout.Height, c.Height);
  // The sizes and separators are compared in every case, so a case without places still checks
  // something.
  if (!c.Places.empty()) {
    EXPECT_EQ(layout.Items, c.Places);
  }
  EXPECT_EQ(layout.Separators, c.Separators);
}

// An odd count leaves the last line of a two-cell grid half filled, which shows that the total
// size still covers that line.
const std::vector<TPanelItem> kFive(5, Button(16, 16));

// A 16 x 16 button gets an 18 x 20 cell, so five cells, two per line, need 2 * 18 = 36 by 3 * 20 =
// 60, and as columns of two 54 by 40. A group change starts a new line even when the current one
// has room. The separator spans the full two cells (36 or 40), while the total size counts just
// the cells in use, hence a width of 18. The undocked gap is 3, giving 20 + 3 + 20 = 43; the
// docked gap is 9, giving 20 + 9 + 20 = 49.
INSTANTIATE_TEST_SUITE_P(Cases, FlyoutGrid,
                         testing::Values(TGridCase{"two_per_line",
                                                   true,
                                                   2,
                                                   false,
                                                   kFive,
                                                   36,
                                                   60,
                                                   {At(0, 0, 18, 20), At(18, 0, 18, 20), At(0, 20, 18, 20),
                                                    At(18, 20, 18, 20), At(0, 40, 18, 20)},
                                                   {}},
                                         TGridCase{"columns_of_two",
                                                   false,
                                                   2,
                                                   false,
                                                   kFive,
                                                   54,
                                                   40,
                                                   {At(0, 0, 18, 20), At(0, 20, 18, 20), At(18, 0, 18, 20),
                                                    At(18, 20, 18, 20), At(36, 0, 18, 20)},
                                                   {}},
                                         TGridCase{"empty_column", true, 0, false, {}, 16, 0, {}, {}},
                                         TGridCase{"fly_out_grid_separator",
                                                   true,
                                                   2,
                                                   false,
                                                   {Button(16, 16, 1), Button(16, 16, 2)},
                                                   18,
                                                   43,
                                                   {At(0, 0, 18, 20), At(0, 23, 18, 20)},
                                                   {{skTopLine, At(0, 21, 36, 2)}}},
                                         TGridCase{"docked_grid_separator_is_taller",
                                                   true,
                                                   2,
                                                   true,
                                                   {Button(16, 16, 1), Button(16, 16, 2)},
                                                   18,
                                                   49,
                                                   {At(0, 0, 18, 20), At(0, 29, 18, 20)},
                                                   {{skTopLine, At(0, 24, 36, 8)}}},
                                         TGridCase{"horizontal_grid_separator",
                                                   false,
                                                   2,
                                                   false,
                                                   {Button(16, 16, 1), Button(16, 16, 2)},
                                                   39,
                                                   20,
                                                   {At(0, 0, 18, 20), At(21, 0, 18, 20)},
                                                   {{skLeftLine, At(19, 0, 2, 40)}}}),
                         [](const testing::TestParamInfo<TGridCase>& info) { return std::string(info.param.Name); });

TEST(ToolBarLayout, WrapsBeforeTheButtonThatWouldCrossTheWidth) {
  TToolBarMemory memory;
  const std::vector<TPanelItem> items(13, Button(40, 40));
  const TToolBarLayout layout = LayoutToolBarItems(items, 500, true, memory);
  // 2 + 11 * 42 = 464; the twelfth would end at 504.
  EXPECT_EQ(layout.Items[10].Bounds, At(422, 2, 40, 40));
  // The first line fills 2 to 42. A separator follows at 43 and the second line starts at 45, so
  // its buttons end at 85, and the bar adds two pixels below them for a height of 87. The memory
  // keeps the 85, without that margin.
  EXPECT_EQ(layout.Items[11].Bounds, At(2, 45, 40, 40));
  ASSERT_EQ(layout.Separators.size(), 1u);
  EXPECT_EQ(layout.Separators[0], (TPanelSeparator{skTopLine, At(2, 43, 496, 2)}));
  EXPECT_EQ(layout.Height, 87);
  EXPECT_EQ(memory.LaidOutHeight, 85);
}

TEST(ToolBarLayout, LowerBarsGiveThirtyTwoPixelButtonsThirtySix) {
  TToolBarMemory top, lower;
  EXPECT_EQ(LayoutToolBarItems({Button(32, 32)}, 300, true, top).Items[0].Bounds, At(2, 6, 32, 32));
  // The third argument is false for a lower bar. The top stays at 2 + (40 - 32) / 2 = 6 in both
  // bars, so the larger size extends the button to the right and downwards and does not centre it
  // again.
  EXPECT_EQ(LayoutToolBarItems({Button(32, 32)}, 300, false, lower).Items[0].Bounds, At(2, 6, 36, 36));
}

TEST(ToolBarLayout, GroupsAreSeparatedByALeftLine) {
  TToolBarMemory memory;
  const TToolBarLayout layout = LayoutToolBarItems({Button(20, 20, 1), Button(20, 20, 2)}, 300, true, memory);
  // The first button ends at 22 and a neighbour of the same group would start at 24. The group
  // change moves it to 31, with the line at 27 in between; the line covers the whole 40-pixel row,
  // not just the button height.
  EXPECT_EQ(layout.Separators, (std::vector<TPanelSeparator>{{skLeftLine, At(27, 2, 2, 40)}}));
  EXPECT_EQ(layout.Items[1].Bounds, At(31, 12, 20, 20));
}

TEST(ToolBarLayout, DoubleRowControlsOfOneGroupShareAnEntry) {
  TPanelItem a = Button(50, 20, 3), b = Button(60, 22, 3);
  a.DoubleRow = b.DoubleRow = true;
  TToolBarMemory memory;
  const TToolBarLayout layout = LayoutToolBarItems({a, b, Button(20, 20, 3)}, 300, true, memory);
  // A 60 x 42 pair in a 40-pixel row: T = 2 + (40 - 42) / 2 = 1.
  EXPECT_EQ(layout.Items[0].Bounds, At(2, 4, 50, 18));
  // Both controls start at the same left edge, and each is placed two pixels lower in height than
  // it asked for: 20 becomes 18 and 22 becomes 20. The next button follows the wider of the two,
  // at 2 + 60 + 2 = 64.
  EXPECT_EQ(layout.Items[1].Bounds, At(2, 19, 60, 20));
  EXPECT_EQ(layout.Items[2].Bounds.Left, 64);
}

TEST(ToolBarLayout, RightAlignedControlsMoveToTheEndOfTheLastLine) {
  TPanelItem right = Button(30, 20);
  right.Alignment = 1;
  TToolBarMemory memory;
  const TToolBarLayout layout = LayoutToolBarItems({Button(20, 20), right}, 300, true, memory);
  EXPECT_EQ(layout.Items[0].Bounds.Left, 2);
  // The right edge lies four pixels inside the bar: 300 - 4 - 30 = 266. The vertical place is the
  // usual centring, 2 + (40 - 20) / 2 = 12.
  EXPECT_EQ(layout.Items[1].Bounds, At(266, 12, 30, 20));
}

TEST(ToolBarLayout, KeepsItsHeightWhileTheWidthStays) {
  TToolBarMemory memory;
  // Four buttons fit in 200 pixels, since the fifth would end at 2 + 4 * 42 + 40 = 210, so eight
  // buttons make two lines.
  LayoutToolBarItems(std::vector<TPanelItem>(8, Button(40, 40)), 200, true, memory);
  EXPECT_EQ(memory.LaidOutHeight, 85);
  // One button needs a single line, but the same memory and the same width keep the two-line
  // height. A different width drops it, and the bar falls to 2 + 40 + 2 = 44.
  EXPECT_EQ(LayoutToolBarItems({Button(40, 40)}, 200, true, memory).Height, 87);
  EXPECT_EQ(LayoutToolBarItems({Button(40, 40)}, 300, true, memory).Height, 44);
}

struct TOverflowCase {
  const char* Name;
  int32_t Width;
  std::vector<int32_t> Keys;  // group | priority << 8
  std::vector<bool> Hidden;
};

class ToolBarOverflow : public testing::TestWithParam<TOverflowCase> {};

// The key goes in as the item's group number, so 0x200 means group 0 with priority 2. Hidden flags
// are collected in input order, because a hidden item keeps its entry in the result.
TEST_P(ToolBarOverflow, HidesLowPrioritiesFirst) {
  const TOverflowCase& c = GetParam();
  std::vector<TPanelItem> items;
  for (const int32_t key : c.Keys) items.push_back(Button(40, 40, key));
  TToolBarMemory memory;
  const TToolBarLayout layout = LayoutToolBarItems(items, c.Width, true, memory);
  std::vector<bool> hidden;
  for (const TToolBarPlace& place : layout.Items) hidden.push_back(place.Hidden);
  EXPECT_EQ(hidden, c.Hidden);
}

// Hiding works on a whole priority at a time: in priority_one_first both 0x100 buttons go,
// although the rule is applied only while the bar is too narrow. Priority 0 stays even when five
// buttons cannot fit in 110 pixels. The widths 105 and 104 lie on the two sides of the limit below
// which nothing is hidden, so three buttons of 40 stay visible at 104 despite their priority.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBarOverflow,
    testing::Values(
        // Four 40-pixel buttons need 160 + 16 of 196: one line, nothing hidden.
        TOverflowCase{"fits", 200, {0x100, 0x100, 0x200, 0}, {false, false, false, false}},
        // 176 of 146: priority 1 goes first and is enough.
        TOverflowCase{"priority_one_first", 150, {0x100, 0x100, 0x200, 0}, {true, true, false, false}},
        // 216 of 101, then 136 of 101 after priority 1: priority 2 goes too.
        TOverflowCase{"then_priority_two", 100 + 5, {0x100, 0x200, 0x200, 0, 0}, {true, true, true, false, false}},
        TOverflowCase{"priority_zero_never_hidden", 110, {0, 0, 0, 0, 0}, {false, false, false, false, false}},
        TOverflowCase{"narrow_bars_never_hide", 104, {0x100, 0x100, 0x100}, {false, false, false}}),
    [](const testing::TestParamInfo<TOverflowCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zn
