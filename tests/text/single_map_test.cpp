#include "text/single_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zn {
namespace {

TEST(SingleMap, SetSizeKeepsLeadingValuesAndAnswersChange) {
  TSingleMap map;
  EXPECT_TRUE(map.SetSize(3, 2));
  map.Fill(2);
  EXPECT_FALSE(map.SetSize(3, 2));
  EXPECT_FLOAT_EQ(map.GetValue(2, 1), 2);
  EXPECT_TRUE(map.SetSize(4, 2));
  EXPECT_FLOAT_EQ(map.GetValue(0, 0), 2);  // the linear array keeps its head
  EXPECT_FLOAT_EQ(map.GetValue(3, 1), 0);
  EXPECT_TRUE(map.SetSize(-1, 5));
  EXPECT_EQ(map.Width(), 0);
}

TEST(SingleMap, MapsOfThreeRowsAreNotBlurred) {
  TSingleMap map;
  map.SetSize(8, 3);
  map.SetValue(4, 1, 1);
  map.GaussianBlur(2, 0);
  EXPECT_FLOAT_EQ(map.GetValue(4, 1), 1);
  EXPECT_FLOAT_EQ(map.GetValue(3, 1), 0);
}

TEST(SingleMap, ConstantMapWithItsBorderLosesOnlyAtTheRightEdge) {
  TSingleMap map;
  map.SetSize(30, 30);
  map.Fill(1);
  map.GaussianBlur(2, 1);
  // The last three rows see only the forward sweep, which keeps the value.
  for (int32_t x = 0; x < 30; ++x) EXPECT_NEAR(map.GetValue(x, 28), 1, 1e-4);
  // The backward sweep starts its history at 0 on the right.
  EXPECT_NEAR(map.GetValue(0, 10), 1, 1e-3);
  EXPECT_LT(map.GetValue(29, 10), 0.9f);
}

TEST(SingleMap, BlurSpreadsAPointSymmetricallyAndKeepsItsMass) {
  TSingleMap small, tiny;
  for (TSingleMap* m : {&small, &tiny}) {
    m->SetSize(41, 41);
    m->SetValue(20, 20, 1);
  }
  small.GaussianBlur(3, 0);
  tiny.GaussianBlur(0.1f, 0);
  float sum = 0;
  for (float v : small.Data()) sum += v;
  EXPECT_NEAR(sum, 1, 0.02f);
  EXPECT_NEAR(small.GetValue(17, 20), small.GetValue(23, 20), 0.01f);
  EXPECT_NEAR(small.GetValue(20, 17), small.GetValue(20, 23), 0.01f);
  // Sigma below 0.5 counts as 0.5.
  TSingleMap half;
  half.SetSize(41, 41);
  half.SetValue(20, 20, 1);
  half.GaussianBlur(0.5f, 0);
  EXPECT_EQ(tiny.Data(), half.Data());
}

TEST(SingleMap, ForwardSweepKeepsAConstantOnlyWithItsBorder) {
  // The last three rows see only the forward sweep.
  const struct {
    float border;
    bool leftKept;
  } cases[] = {{1.0f, true}, {0.0f, false}};
  for (const auto& c : cases) {
    TSingleMap map;
    map.SetSize(30, 10);
    map.Fill(1);
    map.GaussianBlur(2, c.border);
    EXPECT_EQ(std::abs(map.GetValue(0, 8) - 1) < 1e-4f, c.leftKept) << c.border;
    EXPECT_NEAR(map.GetValue(29, 8), 1, 1e-3f) << c.border;
  }
}

}  // namespace
}  // namespace zn
