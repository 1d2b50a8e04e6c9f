/*
 * Checks complex arithmetic against fixed results and a nine-knot cubic table against values
 * worked out by hand. The table tests build on one helper that samples i * i at 0 to 8, so
 * interval lookup and evaluation are tried on the same knots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/complex_utils.h"
#include "geometry/solvers/function_approximator.h"

namespace zn {
namespace {

TEST(Complex, ArithmeticTable) {
  struct Case {
    TComplex got, expected;
  };
  const Case cases[] = {
      {ComplexAdd({1, 2}, {3, -5}), {4, -3}}, {ComplexSub({1, 2}, {3, -5}), {-2, 7}},
      {ComplexScale({1, -2}, 3), {3, -6}},    {ComplexMul({0, 1}, {0, 1}), {-1, 0}},
      {ComplexMul({1, 2}, {3, 4}), {-5, 10}}, {ComplexDiv({1, 0}, {0, 1}), {0, -1}},
      {ComplexDiv({2, 2}, {1, 1}), {2, 0}},  // parts tie: divides by the real part
      {ComplexDiv({-5, 10}, {3, 4}), {1, 2}}, {ComplexDiv({-5, 10}, {1, 2}), {3, 4}},
      {MakeComplex(1.5, -2), {1.5, -2}},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.got.Re, c.expected.Re);
    EXPECT_DOUBLE_EQ(c.got.Im, c.expected.Im);
  }
}

TEST(Complex, DivisionAvoidsOverflowAndMarksZeroDivisor) {
  // 1e300 squared exceeds the range of a double, so dividing by Re * Re + Im * Im directly would
  // not give 1.
  const TComplex q = ComplexDiv({1e300, 1e300}, {1e300, 1e300});
  EXPECT_DOUBLE_EQ(q.Re, 1);
  EXPECT_DOUBLE_EQ(q.Im, 0);
  const TComplex z = ComplexDiv({1, 1}, {0, 0});
  // NaN compares unequal even to itself, hence isnan.
  EXPECT_TRUE(std::isnan(z.Re));
  EXPECT_TRUE(std::isnan(z.Im));
}

TCubicTable LinearKnots() {
  // The braces zero D and E, which keeps the pieces straight until a test sets them.
  TCubicTable t{};
  for (int i = 0; i < 9; ++i) {
    t.X[i] = static_cast<float>(i);
    t.Y[i] = static_cast<float>(i * i);
  }
  return t;
}

TEST(CubicTable, IntervalSearch) {
  const TCubicTable t = LinearKnots();
  struct Case {
    float x;
    int32_t interval;
  };
  // An inner knot belongs to the piece on its left: 4 gives 3, while 4.5 gives 4. Values outside
  // the knots go to the end pieces, 0 and 7.
  const Case cases[] = {{-1, 0}, {0.5f, 0}, {1, 0},    {1.5f, 1}, {2, 1},    {3.5f, 3},
                        {4, 3},  {4.5f, 4}, {5.5f, 5}, {6.5f, 6}, {7.5f, 7}, {20, 7}};
  for (const Case& c : cases) EXPECT_EQ(FindTableInterval(t, c.x), c.interval) << c.x;
}

TEST(CubicTable, PiecesJoinTheKnotValues) {
  TCubicTable t = LinearKnots();
  EXPECT_EQ(EvalCubicTable(t, -3), 0);
  EXPECT_EQ(EvalCubicTable(t, 8), 64);
  EXPECT_EQ(EvalCubicTable(t, 99), 64);
  EXPECT_FLOAT_EQ(EvalCubicTable(t, 2.5f), 6.5f);  // straight pieces without D and E
  // The piece over [2, 3] with D = 1, E = -2 runs from 4 to 9 through
  // 4 + u (u (u - 2) + (9 - 4 - 1 + 2)).
  t.D[2] = 1;
  t.E[2] = -2;
  // With u = 0.5 this is 4 + 0.5 * 5.25 = 6.625, against 6.5 on the straight piece.
  EXPECT_FLOAT_EQ(EvalCubicTable(t, 2.5f), 4 + 0.5f * (0.5f * (0.5f - 2) + 6));
  EXPECT_FLOAT_EQ(EvalCubicTable(t, 3), 9);
  EXPECT_NEAR(EvalCubicTable(t, 2.0001f), 4 + 0.0001f * 6, 1e-3f);
}

}  // namespace
}  // namespace zn
