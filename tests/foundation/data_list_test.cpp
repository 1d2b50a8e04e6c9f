/*
 * Exercises TDataList, which keeps data items sorted by ID and either owns them or merely
 * references them. The kind is settled by what the list holds, and operations of the other kind
 * fail until it is empty again. The Set functions insert a missing ID or, for an existing one,
 * keep the first value and set flags; Sweep then drops the untouched items, which leaves the IDs
 * common to several sources. LiveDataCount shows whether items given up were freed.
 */
#include "foundation/data/data_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "data_test_support.h"
#include "foundation/assertion.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

using DataListTest = DataTest;

// Masks built from bit numbers. RemoveByFlags takes masks, whereas SetItemsFlag takes the bit
// number itself.
constexpr uint8_t kDiffers = 1u << kDataFlagDiffers;
constexpr uint8_t kTouched = 1u << kDataFlagTouched;

std::vector<int32_t> IDs(const TDataList& list) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetItem(i)->ID);
  return ids;
}

// The ID must be present, as the result of Find is used directly. An item that gives no integer
// leaves -999.
int32_t IntAt(const TDataList& list, int32_t id) {
  int32_t v = -999;
  list.Find(id)->GetInt(v);
  return v;
}

TEST_F(DataListTest, AddKeepsIdsSortedAndFreesDuplicates) {
  TDataList list;
  EXPECT_EQ(list.Add(std::make_unique<TDataInt>(20, 0)), 0);
  EXPECT_EQ(list.Add(std::make_unique<TDataInt>(-5, 0)), 0);
  EXPECT_EQ(list.Add(std::make_unique<TDataInt>(10, 0)), 1);
  // Counted after three insertions, so the rejected duplicate must be freed again for the number
  // to match.
  const int32_t live = LiveDataCount();
  EXPECT_EQ(list.Add(std::make_unique<TDataInt>(10, 99)), -1);
  EXPECT_EQ(LiveDataCount(), live);
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{-5, 10, 20}));
  EXPECT_EQ(IntAt(list, 10), 0);

  int32_t index = -1;
  // For a missing ID the index is the place where it would be inserted: 15 belongs between 10 at
  // index 1 and 20 at index 2.
  EXPECT_FALSE(list.FindIndex(15, index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(list.FindIndex(20, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(list.GetItem(3), nullptr);
  EXPECT_EQ(list.GetItem(-1), nullptr);

  list.Delete(3);
  list.Delete(-1);
  EXPECT_EQ(list.GetCount(), 3);
  list.RemoveID(10);
  list.RemoveID(11);
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{-5, 20}));
  EXPECT_FALSE(list.Contains(10));
}

TEST_F(DataListTest, ReadOnlyListReferencesItsItems) {
  TDataList owner;
  owner.Add(std::make_unique<TDataInt>(2, 0));
  owner.Add(std::make_unique<TDataInt>(1, 0));
  const int32_t live = LiveDataCount();
  {
    TDataList view;
    view.AddReadOnlyList(&owner);
    view.AddReadOnlyList(nullptr);
    EXPECT_TRUE(view.ReadOnly());
    EXPECT_EQ(IDs(view), (std::vector<int32_t>{1, 2}));
    // This item lives on the stack, so a referencing list that freed its items would corrupt
    // memory here.
    TDataInt extra(3, 0);
    EXPECT_EQ(view.AddReadOnly(&extra), 2);
    // The ID is already present through the first AddReadOnlyList, so nothing is added and the
    // result is -1.
    EXPECT_EQ(view.AddReadOnly(owner.GetItem(0)), -1);
    view.AddReadOnlyList(&owner);
    EXPECT_EQ(view.GetCount(), 3);
    // Deleting from the view drops references; the count after the block proves that the owner's
    // items survive.
    view.Delete(0);
    view.DeleteAll();
  }
  EXPECT_EQ(LiveDataCount(), live);
  EXPECT_EQ(owner.GetCount(), 2);
}

// Each operation puts items into a list of the other kind.
TEST_F(DataListTest, MixingOwningAndReferencingIsAConsistencyFailure) {
  TDataInt borrowed(1, 0);
  const struct {
    const char* What;
    bool OwningTarget;
    std::function<void(TDataList&)> Act;
  } cases[] = {
      {"Add", false, [](TDataList& l) { l.Add(std::make_unique<TDataInt>(5, 0)); }},
      {"AddReadOnly", true, [&](TDataList& l) { l.AddReadOnly(&borrowed); }},
      {"AddReadOnlyList", true, [](TDataList& l) { l.AddReadOnlyList(&l); }},
      {"SetInt", false, [](TDataList& l) { l.SetInt(5, 0, false); }},
      {"SetFloat", false, [](TDataList& l) { l.SetFloat(5, 0, true); }},
      {"SetString", false, [](TDataList& l) { l.SetString(5, u"", false); }},
      {"SetBool", false, [](TDataList& l) { l.SetBool(5, false, false); }},
      {"SetData", false, [](TDataList& l) { l.SetData(std::make_unique<TDataInt>(5, 0), 0); }},
  };
  for (const auto& c : cases) {
    TDataList list;
    TDataInt referenced(2, 0);
    // One item is enough to fix the list's kind before the operation under test runs.
    if (c.OwningTarget)
      list.Add(std::make_unique<TDataInt>(2, 0));
    else
      list.AddReadOnly(&referenced);
    EXPECT_THROW(c.Act(list), EAssertionFailed) << c.What;
    // The failure must come before the list is changed, so the count is still 1.
    EXPECT_EQ(list.GetCount(), 1) << c.What;
  }
}

TEST_F(DataListTest, EmptiedListIsDecidedAgainByItsNextInsertion) {
  TDataList list;
  TDataInt borrowed(1, 0);
  list.AddReadOnly(&borrowed);
  // With the last reference gone the list has no kind, so SetInt may make it an owning one.
  list.DeleteAll();
  list.SetInt(4, 4, false);
  EXPECT_FALSE(list.ReadOnly());
  EXPECT_EQ(IntAt(list, 4), 4);
}

TEST_F(DataListTest, MoveFromTakesNewIdsAndFreesDuplicates) {
  TDataList target;
  target.SetInt(1, 10, false);
  target.SetInt(2, 20, false);
  TDataList source;
  source.SetInt(2, 99, false);
  source.SetInt(3, 30, false);
  source.SetHashed(true);
  // Four items are live here. ID 2 exists in both lists, so the source's copy with 99 is freed and
  // three remain.
  const int32_t live = LiveDataCount();
  target.MoveFrom(&source);
  EXPECT_EQ(LiveDataCount(), live - 1);
  EXPECT_EQ(IDs(target), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(IntAt(target, 2), 20);
  EXPECT_EQ(source.GetCount(), 0);
  // The source's table would refer to items it no longer holds, so hashing ends with the move.
  EXPECT_FALSE(source.Hashed());
}

TEST_F(DataListTest, MoveFromChecksBothLists) {
  TDataInt borrowed(1, 0);
  TDataList owning;
  TDataList referencing;
  referencing.AddReadOnly(&borrowed);
  const struct {
    TDataList* Target;
    TDataList* Source;
    const char* Message;
  } cases[] = {
      {&owning, nullptr, "No Datalist"},
      {&owning, &referencing, "Src Must not be ReadOnly"},
      {&referencing, &owning, "Dst Must Not be ReadOnly"},
  };
  for (const auto& c : cases) {
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand to tell the
    // three checks apart.
    try {
      c.Target->MoveFrom(c.Source);
      ADD_FAILURE() << "no failure for " << c.Message;
    } catch (const EAssertionFailed& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST_F(DataListTest, HashedLookupFindsEveryItemUntilTheListChanges) {
  TDataList list;
  std::vector<int32_t> ids;
  // Distinct IDs spread over the whole range, negative ones included.
  for (uint32_t i = 0; i < 300; ++i) ids.push_back(static_cast<int32_t>(i * 2654435761u));
  for (int32_t id : ids) list.SetInt(id, id, false);
  list.SetHashed(true);
  EXPECT_TRUE(list.Hashed());
  for (int32_t id : ids) ASSERT_EQ(list.Find(id), list.HashFind(id)) << id;
  // The loop above would also pass if both lookups returned null, hence this second check.
  for (int32_t id : ids) ASSERT_NE(list.HashFind(id), nullptr) << id;
  EXPECT_EQ(list.Find(5), nullptr);

  // Inserting an item drops the hash table: HashFind then finds nothing, while Find still works
  // from the sorted list.
  list.SetInt(5, 5, false);
  EXPECT_FALSE(list.Hashed());
  EXPECT_EQ(list.HashFind(ids[0]), nullptr);
  EXPECT_NE(list.Find(5), nullptr);
  for (int32_t id : ids) ASSERT_NE(list.Find(id), nullptr) << id;

  // The smallest table (one free slot) still finds and misses correctly.
  list.RebuildHash(-4);
  list.RebuildHash(1);
  for (int32_t id : ids) ASSERT_NE(list.HashFind(id), nullptr) << id;
  EXPECT_EQ(list.HashFind(6), nullptr);
  list.SetHashed(false);
  EXPECT_FALSE(list.Hashed());
}

TEST_F(DataListTest, RemoveByFlagsAndSweep) {
  TDataList list;
  for (int32_t id = 1; id <= 4; ++id) list.SetInt(id, id, false);
  list.GetItem(0)->Flags = kTouched | kDiffers;
  list.GetItem(1)->Flags = kTouched;
  list.GetItem(2)->Flags = kDiffers;
  // Item 1 carries both flags and goes; items 2 and 3 with one flag each stay. The result tells
  // whether something was removed, so the repeated call gives false.
  EXPECT_TRUE(list.RemoveByFlags(kTouched | kDiffers, false));
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_FALSE(list.RemoveByFlags(kTouched | kDiffers, false));

  // Sweep removes items 3 and 4, which are not touched, and clears the touched flag of item 2 so
  // that the next pass starts afresh.
  list.Sweep();
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{2}));
  EXPECT_EQ(list.GetItem(0)->Flags, 0);

  list.SetItemsFlag(kDataFlagDiffers, true);
  EXPECT_EQ(list.GetItem(0)->Flags, kDiffers);
  // With true the test is reversed: the item lacks the touched flag and is removed for that.
  EXPECT_TRUE(list.RemoveByFlags(kTouched, true));
  EXPECT_EQ(list.GetCount(), 0);
}

// Properties of two selected objects: the first sets {A=1, B=2}, the second
// A and C with OnlyExisting, then the pass is swept.
TEST_F(DataListTest, MergingTwoSourcesKeepsCommonIdsAndMarksDifferences) {
  constexpr int32_t A = 100, B = 200, C = 300;
  for (const int32_t secondA : {1, 5}) {
    TDataList list;
    list.SetInt(A, 1, false);
    list.SetInt(B, 2, false);
    // A exists, so it is touched and, when secondA is 5, also marked as differing, but its value
    // stays 1. C is absent and not inserted, and Sweep removes B as untouched.
    list.SetInt(A, secondA, true);
    list.SetInt(C, 3, true);
    list.Sweep();
    ASSERT_EQ(IDs(list), std::vector<int32_t>{A}) << secondA;
    EXPECT_EQ(IntAt(list, A), 1);
    EXPECT_EQ(list.Find(A)->Flags, secondA == 1 ? 0 : kDiffers);
  }
}

TEST_F(DataListTest, DifferenceMarkStaysOnceSetAndFollowsEachKindsComparison) {
  TDataList list;
  list.SetInt(1, 1, false);
  list.SetFloat(2, 1.0f, false);
  list.SetString(3, u"\u0416", false);
  list.SetBool(4, true, false);
  list.SetInt(5, 7, false);

  const float oneUlpUp = std::nextafter(1.0f, 2.0f);
  // Passing false permits insertion, not overwriting: the stored 1 stays and the item is merely
  // marked.
  list.SetInt(1, 2, false);  // differs
  list.SetFloat(2, oneUlpUp, true);  // almost equal: same
  list.SetString(3, u"\u0414", true);  // another letter that 8-bit text would fold
  list.SetBool(4, true, true);
  list.SetFloat(5, 7.0f, true);  // another kind never compares equal
  list.Sweep();
  const uint8_t expected[] = {kDiffers, 0, kDiffers, 0, kDiffers};
  for (int32_t id = 1; id <= 5; ++id) EXPECT_EQ(list.Find(id)->Flags, expected[id - 1]) << id;

  // The second Sweep also removes IDs 2 to 5, which were not touched again, so ID 1 alone is
  // looked at afterwards.
  list.SetInt(1, 1, true);  // equal again, still marked as differing
  list.Sweep();
  EXPECT_EQ(list.Find(1)->Flags, kDiffers);
  EXPECT_EQ(IntAt(list, 1), 1);
}

TEST_F(DataListTest, SetDataInsertsMarksOrFreesByMode) {
  TDataList list;
  // Mode 0 inserts a missing item and mode 1 accepts existing IDs alone; 7 inserts nothing either.
  // The list takes ownership in each case, so an item it does not keep has to be freed.
  list.SetData(std::make_unique<TDataString>(1, u"x"), 0);
  list.SetData(std::make_unique<TDataString>(2, u"y"), 1);  // absent: not inserted
  list.SetData(std::make_unique<TDataString>(3, u"z"), 7);
  EXPECT_EQ(IDs(list), std::vector<int32_t>{1});

  // Marking an existing item must work through the hashed lookup as well.
  list.SetHashed(true);
  list.SetData(std::make_unique<TDataString>(1, u"x"), 1);
  EXPECT_EQ(list.Find(1)->Flags, kTouched);
  list.SetData(std::make_unique<TDataString>(1, u"other"), 0);
  EXPECT_EQ(list.Find(1)->Flags, kTouched | kDiffers);
  std::u16string value;
  list.Find(1)->GetString(value);
  EXPECT_EQ(value, u"x");
  // Five items were passed in and the first one kept, so the other four have been freed.
  EXPECT_EQ(LiveDataCount(), 1);
}

}  // namespace
}  // namespace zn
