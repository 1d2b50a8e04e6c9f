/*
 * Checks the lines NumberSequence makes from a start, an end, a step and a width, and how
 * WithPrefixAndSuffix extends such lines.
 */
#include "app/text_commands/number_list.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

using TLines = std::vector<std::string>;

TEST(NumberSequence, StartEndStepAndPadding) {
  EXPECT_EQ(NumberSequence(10, 1, 3), (TLines{"1", "4", "7", "10"}));  // swapped
  EXPECT_EQ(NumberSequence(1, 3, 0.4), (TLines{"1", "2", "3"}));       // at least 1
  // The end need not be hit: after 0 comes 2, which is past 1.
  EXPECT_EQ(NumberSequence(-2, 1, 2), (TLines{"-2", "0"}));
  EXPECT_EQ(NumberSequence(8, 11, 1, 3), (TLines{"008", "009", "010", "011"}));
  // The width counts digits only, so the minus sign comes on top.
  EXPECT_EQ(NumberSequence(-5, -5, 1, 3), TLines{"-005"});
  EXPECT_EQ(NumberSequence(5, 5, 1), TLines{"5"});
}

TEST(NumberSequence, StopsAt999LinesAndAtTheIntegerRange) {
  const TLines lines = NumberSequence(1, 5000, 1);
  ASSERT_EQ(lines.size(), 999u);
  EXPECT_EQ(lines.back(), "999");
  // Near the top of the range the sum must not wrap around.
  EXPECT_EQ(NumberSequence(2147483646.0, 1e12, 5), TLines{"2147483646"});
}

TEST(NumberSequence, PrefixAndSuffixDropEmptyLines) {
  EXPECT_EQ(WithPrefixAndSuffix({"1", "", "2"}, "A-", ""), (TLines{"A-1", "A-2"}));
  EXPECT_EQ(WithPrefixAndSuffix({"1", "", "2"}, "", "/x"), (TLines{"1/x", "2/x"}));
  EXPECT_EQ(WithPrefixAndSuffix({"1", "", "2"}, "", ""), (TLines{"1", "", "2"}));
}

}  // namespace
}  // namespace zn
