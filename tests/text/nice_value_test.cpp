/*
 * Steps a table of values with StepToNiceValue: the step follows the value's size (12.3 goes up to
 * 13, 0.123 to 0.2), signs mirror (-47 to -50) and 0 stays 0.
 */
#include <gtest/gtest.h>

#include "text/nice_value.h"

namespace zn {
namespace {

TEST(StepToNiceValue, MovesToTheStepsOfTheValuesDecade) {
  struct Case {
    double Value;
    int32_t Direction;
    double Expected;
  };
  const Case cases[] = {
      {47, 0, 45},   {47, 1, 50},    {47, -1, 40},  {12.3, 1, 13},   {100, 0, 100},     {25, 1, 26},
      {-47, 1, -50}, {4.7, 0, 4.5},  {250, -1, 220}, {100, 7, 100}, {0.123, 1, 0.2}, {0, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(StepToNiceValue(c.Value, c.Direction), c.Expected, 1e-9) << c.Value << " " << c.Direction;
}

}  // namespace
}  // namespace zn
