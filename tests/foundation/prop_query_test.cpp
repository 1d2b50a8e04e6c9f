/*
 * Checks that a link object passes property queries on to a replaceable target, holds a reference
 * to that target only while linked, and answers nothing once the link is cleared.
 */
#include "foundation/commands/prop_query.h"

#include <gtest/gtest.h>

#include "data_test_support.h"
#include "fake_prop_query.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

using test::TFakePropQuery;

using PropQueryLinkTest = DataTest;

TEST_F(PropQueryLinkTest, ForwardsToItsTargetAndCanBeRelinked) {
  const auto first = MakeRef<TFakePropQuery>(1);
  const auto second = MakeRef<TFakePropQuery>(2);
  const auto link = MakeRef<TPropQueryLink>(first.get());
  IPropQuery* query = link.get();
  // The fake target answers reads with its constructor number and logs applied IDs in Applied,
  // which shows where a call ended up.
  TDataInt item(6, 0);
  TDataList list;
  list.Add(std::make_unique<TDataInt>(7, 0));

  int32_t value = 0;
  ASSERT_TRUE(query->GetData(5)->GetInt(value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(query->SetData(&item));
  query->SetDataList(&list);
  EXPECT_EQ(first->Applied, (std::vector<int32_t>{6, 7}));

  link->SetLink(second.get());
  EXPECT_EQ(first->RefCount(), 1) << "the old target is released";
  ASSERT_TRUE(query->GetData(5)->GetInt(value));
  EXPECT_EQ(value, 2);
}

TEST_F(PropQueryLinkTest, WithoutTargetAnswersNothing) {
  const auto target = MakeRef<TFakePropQuery>(1);
  // Starting once without and once with a target also covers ClearLink on a link that is already
  // empty.
  for (IPropQuery* initial : {static_cast<IPropQuery*>(nullptr), static_cast<IPropQuery*>(target.get())}) {
    const auto link = MakeRef<TPropQueryLink>(initial);
    link->ClearLink();
    TDataInt item(6, 0);
    TDataList list;
    list.Add(std::make_unique<TDataInt>(8, 0));
    EXPECT_EQ(link->GetData(5), nullptr);
    EXPECT_FALSE(link->SetData(&item));
    link->SetDataList(&list);
  }
  EXPECT_TRUE(target->Applied.empty());
  // A count of 1 leaves just the test's own reference.
  EXPECT_EQ(target->RefCount(), 1);
}

}  // namespace
}  // namespace zn
