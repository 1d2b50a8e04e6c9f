#include "geometry/binary_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zn {
namespace {

// Lists of every size up to 9 holding the even slots of Store in shuffled
// order: after Sort each item is found, the odd slots (absent, lying between,
// before and after the items) are not.
TEST(BinaryList, FindsEveryItemAndNoAbsentOneAtEverySize) {
  int store[20];
  std::mt19937 rng(7);
  for (int n = 0; n <= 9; ++n) {
    TBinaryList<int> list;
    std::vector<int*> items;
    for (int i = 0; i < n; ++i) items.push_back(&store[2 * i + 1]);
    std::shuffle(items.begin(), items.end(), rng);
    for (int* p : items) list.Add(p);
    list.Sort();
    for (int i = 0; i < n; ++i) {
      int32_t index = -2;
      ASSERT_TRUE(list.Find(&store[2 * i + 1], index)) << "n=" << n << " i=" << i;
      EXPECT_EQ(index, i);
      EXPECT_EQ(list.IndexOf(&store[2 * i + 1]), i);
    }
    for (int i = 0; i <= n; ++i) EXPECT_EQ(list.IndexOf(&store[2 * i]), -1) << "n=" << n << " gap " << i;
  }
}

TEST(BinaryList, EmptyListFindsNothing) {
  TBinaryList<int> list;
  int x = 0;
  int32_t index = 5;
  EXPECT_FALSE(list.Find(&x, index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(list.Remove(&x));
}

TEST(BinaryList, RemoveDeletesOnlyPresentItemsAndKeepsOrder) {
  int store[6];
  TBinaryList<int> list;
  for (int i = 5; i >= 0; i -= 1)
    if (i != 3) list.Add(&store[i]);
  list.Sort();
  EXPECT_FALSE(list.Remove(&store[3]));
  EXPECT_EQ(list.Count(), 5);
  EXPECT_TRUE(list.Remove(&store[0]));  // first
  EXPECT_TRUE(list.Remove(&store[5]));  // last
  EXPECT_FALSE(list.Remove(&store[5]));
  EXPECT_EQ(list.Items(), (std::vector<int*>{&store[1], &store[2], &store[4]}));
}

}  // namespace
}  // namespace zn
