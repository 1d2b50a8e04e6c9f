/*
 * Checks how the property oracle chooses the source of a value. A provider ID above 0 leads to the
 * registered provider, while provider 0 leads to the published action list for action IDs and to
 * the published property list for others. The fixture installs a fresh global oracle for each of
 * its tests and removes it afterwards. GetPropValue hands out copies that the caller owns, while
 * FindPropValue lends the item inside the published list.
 */
#include "foundation/commands/property_orical.h"

#include <gtest/gtest.h>

#include <vector>

#include "data_test_support.h"
#include "fake_prop_query.h"
#include "foundation/assertion.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

using test::TFakePropQuery;

// A null item fails the expectation without being dereferenced, and -999 comes back, a value the
// tests do not expect anywhere.
int32_t IntOf(const std::unique_ptr<TData>& item) {
  int32_t value = -999;
  EXPECT_TRUE(item && item->GetInt(value));
  return value;
}

class OracleTest : public DataTest {
 protected:
  OracleTest() { SetPropertyOrical(std::make_unique<TPropertyOrical>()); }
  // The oracle goes before the check for leaked values.
  void TearDown() override {
    SetPropertyOrical(nullptr);
    DataTest::TearDown();
  }

  static TPropertyOrical& Oracle() { return PropertyOrical(); }

  // Each published list also holds an ID that belongs to the other one, with value -1. A lookup in
  // the wrong list would therefore give -1 instead of 21 or 44.
  static void PublishProperties() {
    auto list = std::make_unique<TPublishedDatalist>();
    list->Add(std::make_unique<TDataInt>(100205, 21));
    list->Add(std::make_unique<TDataInt>(500104, -1));  // an action ID in the property list is not read
    Oracle().PropDispatcher.Publish(std::move(list), nullptr);
  }
  static void PublishActions() {
    auto list = std::make_unique<TActionDatalist>();
    list->Add(std::make_unique<TDataInt>(500104, 44));
    list->Add(std::make_unique<TDataInt>(100205, -1));  // nor a property ID in the action list
    Oracle().ActionDispatcher.Publish(std::move(list), nullptr);
  }
};

TEST_F(OracleTest, RegisterIgnoresIdZeroOrBelowAndNullAndReplacesAnEarlierProvider) {
  const auto first = MakeRef<TFakePropQuery>(1);
  const auto second = MakeRef<TFakePropQuery>(2);
  Oracle().RegisterProvider(0, first.get());
  Oracle().RegisterProvider(-3, first.get());
  Oracle().RegisterProvider(230, nullptr);
  EXPECT_EQ(Oracle().GetProvider(0), nullptr);
  EXPECT_EQ(Oracle().GetProvider(-3), nullptr);
  EXPECT_EQ(Oracle().GetProvider(230), nullptr);
  // Still 1 after the calls with IDs 0 and -3, so a refused registration keeps no reference.
  EXPECT_EQ(first->RefCount(), 1);

  Oracle().RegisterProvider(230, first.get());
  Oracle().RegisterProvider(230, second.get());
  EXPECT_EQ(Oracle().GetProvider(230).get(), second.get());
  EXPECT_EQ(first->RefCount(), 1) << "the replaced provider is released";

  Oracle().UnregisterProvider(230);
  // No provider was registered under 231; removing an unknown ID is harmless.
  Oracle().UnregisterProvider(231);
  EXPECT_EQ(Oracle().GetProvider(230), nullptr);
  EXPECT_EQ(second->RefCount(), 1);
}

TEST_F(OracleTest, NothingIsAnsweredWhileNoPropertyListIsPublished) {
  const auto provider = MakeRef<TFakePropQuery>(7);
  Oracle().RegisterProvider(230, provider.get());
  // Publishing the action list is not enough: without the property list, provider 230 and action
  // 500104 give null as well.
  PublishActions();
  EXPECT_EQ(Oracle().GetPublishedList(), nullptr);
  EXPECT_EQ(Oracle().GetPropValue(230, 100205), nullptr);
  EXPECT_EQ(Oracle().GetPropValue(0, 500104), nullptr);
  EXPECT_EQ(Oracle().GetPropValue(0, 100205), nullptr);
}

TEST_F(OracleTest, GetPropValueRoutesToProviderActionListOrPropertyList) {
  const auto provider = MakeRef<TFakePropQuery>(7);
  Oracle().RegisterProvider(230, provider.get());
  PublishProperties();
  PublishActions();

  EXPECT_EQ(IntOf(Oracle().GetPropValue(0, 500104)), 44);
  EXPECT_EQ(IntOf(Oracle().GetPropValue(0, 100205)), 21);
  // The answer is the provider's 7 and not the published 21, so a provider ID bypasses the lists.
  EXPECT_EQ(IntOf(Oracle().GetPropValue(230, 100205)), 7);
  EXPECT_EQ(Oracle().GetPropValue(231, 100205), nullptr) << "no provider under that ID";
  EXPECT_EQ(Oracle().GetPropValue(0, 100206), nullptr);
  EXPECT_EQ(Oracle().GetPropValue(0, 500105), nullptr);

  auto copy = Oracle().GetPropValue(0, 100205);
  EXPECT_NE(copy.get(), Oracle().FindPropValue(0, 100205)) << "the caller gets a copy of its own";
}

TEST_F(OracleTest, ActionIdsNeedThePublishedActionList) {
  PublishProperties();
  // The property list does hold an item 500104, but an action ID does not fall back to it.
  EXPECT_EQ(Oracle().GetPropValue(0, 500104), nullptr);
  EXPECT_EQ(Oracle().FindPropValue(0, 500104), nullptr);
  EXPECT_EQ(IntOf(Oracle().GetPropValue(0, 100205)), 21);
}

TEST_F(OracleTest, FindPropValueLendsThePublishedItemOfProviderZeroOnly) {
  PublishProperties();
  PublishActions();
  TDataList* properties = Oracle().GetPublishedList();
  ASSERT_NE(properties, nullptr);
  // Comparing pointers shows that the item itself is lent. The list still owns it, so the caller
  // must not free it.
  EXPECT_EQ(Oracle().FindPropValue(0, 100205), properties->Find(100205));
  EXPECT_EQ(Oracle().FindPropValue(0, 500104), Oracle().ActionDispatcher.Current()->Find(500104));
  EXPECT_EQ(Oracle().FindPropValue(230, 100205), nullptr);
  EXPECT_EQ(Oracle().FindPropValue(0, 1), nullptr);
}

TEST_F(OracleTest, ApplyDataListSetsEveryItemInOrder) {
  const auto provider = MakeRef<TFakePropQuery>(0);
  TDataList list;
  // Items are added as 30, 10, 20 and applied as 10, 20, 30, so the order is by ID and not by
  // insertion.
  for (int32_t id : {30, 10, 20}) list.Add(std::make_unique<TDataInt>(id, 0));
  provider->SetDataList(&list);
  EXPECT_EQ(provider->Applied, (std::vector<int32_t>{10, 20, 30}));
  // A null list or a null query applies nothing, and the count stays at 3.
  TPropertyOrical::ApplyDataList(provider.get(), nullptr);
  TPropertyOrical::ApplyDataList(nullptr, &list);
  EXPECT_EQ(provider->Applied.size(), 3u);
}

TEST_F(OracleTest, InvalidateRaisesTheFlagForTheApplicationToClear) {
  EXPECT_FALSE(Oracle().Invalid);
  Oracle().Invalidate();
  EXPECT_TRUE(Oracle().Invalid);
}

// Both ends of the range are inclusive, and the sign counts: -500000 is no action ID.
TEST(Oracle, ActionIdsRunFrom500000To999999) {
  EXPECT_FALSE(TPropertyOrical::IsActionID(499999));
  EXPECT_TRUE(TPropertyOrical::IsActionID(500000));
  EXPECT_TRUE(TPropertyOrical::IsActionID(999999));
  EXPECT_FALSE(TPropertyOrical::IsActionID(1000000));
  EXPECT_FALSE(TPropertyOrical::IsActionID(-500000));
}

// Runs without the fixture, since the fixture would install an oracle. SetPropertyOrical returns
// the previous one with its ownership, so the last call both checks identity and frees the oracle.
TEST(Oracle, AccessorFailsWhileNoneIsSet) {
  ASSERT_EQ(SetPropertyOrical(nullptr), nullptr);
  EXPECT_THROW(PropertyOrical(), EAssertionFailed);
  auto oracle = std::make_unique<TPropertyOrical>();
  TPropertyOrical* raw = oracle.get();
  SetPropertyOrical(std::move(oracle));
  EXPECT_EQ(&PropertyOrical(), raw);
  EXPECT_EQ(SetPropertyOrical(nullptr).get(), raw);
}

}  // namespace
}  // namespace zn
