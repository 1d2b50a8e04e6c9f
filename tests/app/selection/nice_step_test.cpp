/*
 * Checks RoundToNiceStep against a table of directions and values, then with zero, infinities and
 * NaN.
 */
#include "app/selection/nice_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zn {
namespace {

struct TNiceStepCase {
  int Direction;
  float X;
  float Expected;
};

TEST(NiceStep, StepsOnTheOneTwoFiveScale) {
  // Direction acts on the magnitude: 1 takes -12 to -13, and -1 takes -36 to -30. Steps grow with
  // the value, so 12 goes to 13 but 24 to 26.
  const TNiceStepCase cases[] = {
      {1, 12, 13},     {1, 24, 26},    {1, 36, 40},   {-1, 12, 11},    {0, 12, 12},   {0, 12.6f, 12},
      {1, 9, 9.5f},    {1, 0.5f, 0.6f}, {-1, 40, 35}, {1, 100, 110},   {1, 250, 260}, {1, -12, -13},
      {-1, -36, -30},  {1, 1, 1.1f},   {1, 19, 20},   {1, 20, 22},
  };
  for (const TNiceStepCase& c : cases)
    EXPECT_FLOAT_EQ(RoundToNiceStep(c.Direction, c.X), c.Expected) << c.Direction << ", " << c.X;
}

TEST(NiceStep, ZeroAndNonFiniteComeBackUnchanged) {
  const float inf = std::numeric_limits<float>::infinity();
  for (int direction : {-1, 0, 1}) {
    EXPECT_EQ(RoundToNiceStep(direction, 0), 0);
    EXPECT_EQ(RoundToNiceStep(direction, inf), inf);
    EXPECT_EQ(RoundToNiceStep(direction, -inf), -inf);
    // NaN never equals itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(RoundToNiceStep(direction, std::nanf(""))));
  }
}

}  // namespace
}  // namespace zn
