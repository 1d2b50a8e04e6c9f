/*
 * Checks the two item lists beneath the resource servers: the active list of items in use and the
 * catalogue list. Both give an ID to an item that brings none, but only the active list lets a
 * brought ID raise its counter. The active list also finds or copies items, counts their uses and
 * purges them, while the catalogue remembers its last ID lookup and must verify it. Items are
 * reference counted, and adding one hands its reference to the list.
 */
#include "foundation/resources/storage_lists.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/assertion.h"
#include "resource_server_fakes.h"

namespace zn {
namespace {

using test::NewItem;
using test::TTestItem;

// The index must be valid and the item a TTestItem, as the cast is unchecked and a missing item
// would be dereferenced.
int32_t ResourceAt(const TStorageItemList& list, int32_t index) {
  return static_cast<const TTestItem*>(list.GetItem(index))->Resource;
}

TEST(StorageListsTest, NewIDsStartAboveTheBaseAndBroughtIDsRaiseOnlyTheActiveCounter) {
  auto active = MakeRef<TActiveList>();
  auto choices = MakeRef<TChoiceList>();
  EXPECT_EQ(active->AddItem(NewItem(1)), 0);
  // The first new ID is kItemIDBase + 1, so the base is 67108864.
  EXPECT_EQ(active->GetItem(0)->GetID(), 67108865);
  EXPECT_EQ(active->AddItem(NewItem(2, kItemIDBase + 16)), 1);
  EXPECT_EQ(active->GetItem(1)->GetID(), kItemIDBase + 16);
  active->AddItem(NewItem(3));
  // The brought ID base + 16 raised the counter, so the next new one is base + 17.
  EXPECT_EQ(active->GetItem(2)->GetID(), kItemIDBase + 17);
  // A smaller ID brought along leaves the counter where it is.
  active->AddItem(NewItem(4, 5));
  active->AddItem(NewItem(5));
  EXPECT_EQ(active->GetItem(4)->GetID(), kItemIDBase + 18);

  choices->Add(NewItem(1, kItemIDBase + 16));
  choices->Add(NewItem(2));
  choices->Add(NewItem(3, -4));
  EXPECT_EQ(choices->GetItem(0)->GetID(), kItemIDBase + 16);
  // The catalogue counter ignored the brought base + 16 and starts at base + 1.
  EXPECT_EQ(choices->GetItem(1)->GetID(), kItemIDBase + 1);
  // A negative ID counts as none and is replaced, here by base + 2.
  EXPECT_EQ(choices->GetItem(2)->GetID(), kItemIDBase + 2);
  // The active list answers a null item with -1, while the catalogue treats it as an error.
  EXPECT_EQ(active->AddItem(nullptr), -1);
  EXPECT_THROW(choices->Add(nullptr), EAssertionFailed);
}

// A damaged file may bring the largest ID there is: new IDs then fill the
// lowest gaps above the base instead of counting past it.
TEST(StorageListsTest, NewIDsAfterABroughtLargestIDAreStillUnique) {
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  auto active = MakeRef<TActiveList>();
  active->AddItem(NewItem(1));
  active->AddItem(NewItem(2, kItemIDBase + 3));
  active->AddItem(NewItem(3, kLargest));
  // Counting on from the largest ID would overflow. The three new items take base + 2, skip base +
  // 3, which is in use, and go on with base + 4 and base + 5.
  for (int32_t resource = 4; resource < 7; ++resource) active->AddItem(NewItem(resource));
  const int32_t expected[] = {kItemIDBase + 1, kItemIDBase + 3, kLargest,
                              kItemIDBase + 2, kItemIDBase + 4, kItemIDBase + 5};
  ASSERT_EQ(active->GetCount(), 6);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(active->GetItem(i)->GetID(), expected[i]) << i;
}

TEST(StorageListsTest, ActivatingFindsTheEqualItemOrAppendsACopyKeepingItsID) {
  auto active = MakeRef<TActiveList>();
  auto original = MakeRef<TTestItem>(7, 1234);
  EXPECT_EQ(active->Activate(original.get()), 0);
  auto same = MakeRef<TTestItem>(7);
  // The second object has no ID but the same resource, so it matches the copy and nothing is
  // appended.
  EXPECT_EQ(active->Activate(same.get()), 0);
  ASSERT_EQ(active->GetCount(), 1);
  const TStorageItem* copy = active->GetItem(0);
  EXPECT_NE(copy, original.get());
  EXPECT_EQ(copy->GetID(), 1234);
  // Appending an item is not counted as a change.
  EXPECT_EQ(active->GetChangeCount(), 0);

  auto withoutID = MakeRef<TTestItem>(8);
  EXPECT_EQ(active->Activate(withoutID.get()), 1);
  EXPECT_EQ(active->GetItem(1)->GetID(), kItemIDBase + 1);
  // The new ID goes to the copy in the list; the caller's item is left untouched.
  EXPECT_EQ(withoutID->GetID(), 0);
  EXPECT_EQ(active->Activate(nullptr), kNoItemRef);
}

TEST(StorageListsTest, ActivatingAnItemThatMakesNoCopyFails) {
  class TUncopyable : public TTestItem {
   public:
    using TTestItem::TTestItem;
    TRef<TStorageItem> MakeCopy() const override { return nullptr; }
  };
  auto active = MakeRef<TActiveList>();
  auto item = MakeRef<TUncopyable>(1);
  EXPECT_THROW(active->Activate(item.get()), EAssertionFailed);
  // The failure comes before anything is appended, so the list is left as it was.
  EXPECT_EQ(active->GetCount(), 0);
}

TEST(StorageListsTest, FullListsRefuseMore) {
  auto choices = MakeRef<TChoiceList>();
  for (int32_t i = 0; i < kMaxChoiceItems; ++i) choices->Add(NewItem(i));
  EXPECT_THROW(choices->Add(NewItem(-1)), EAssertionFailed);
  EXPECT_EQ(choices->GetCount(), kMaxChoiceItems);

  // The size check comes before anything looks at the items, so empty slots
  // stand in for sixteen million items.
  auto active = MakeRef<TActiveList>();
  active->Items.Items().resize(kMaxActiveItems, nullptr);
  // A null item would otherwise give kNoItemRef, so the exception proves that the size is checked
  // first.
  EXPECT_THROW(active->Activate(nullptr), EAssertionFailed);
  // Takes the null slots out again before the list goes out of scope and releases what it holds.
  active->Items.Items().clear();
}

TEST(StorageListsTest, LookupsAnswerNoItemAndEmptyNames) {
  auto active = MakeRef<TActiveList>();
  auto choices = MakeRef<TChoiceList>();
  active->AddItem(NewItem(1, 77));
  choices->Add(NewItem(1, 88));
  auto other = MakeRef<TTestItem>(2);
  struct Case {
    int32_t got, expected;
  };
  // Each list understands only its own form of reference: the active list answers 0 for a
  // catalogue reference, and the catalogue answers 0 for a plain index. An ID held only by the
  // other list is not found either.
  for (const Case& c : {Case{active->IndexOfID(77), 0}, Case{active->IndexOfID(88), kNoItemRef},
                        Case{active->FindItem(other.get()), kNoItemRef}, Case{active->FindItem(nullptr), kNoItemRef},
                        Case{active->GetItemID(0), 77}, Case{active->GetItemID(1), 0},
                        Case{active->GetItemID(MakeChoiceRef(0)), 0}, Case{active->GetItemID(kNotFoundRef), 0},
                        Case{choices->GetItemID(MakeChoiceRef(0)), 88}, Case{choices->GetItemID(0), 0},
                        Case{choices->GetItemID(kNotFoundRef), 0}, Case{choices->IndexOfID(77), kNoItemRef}})
    EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(active->GetItem(-1), nullptr);
  EXPECT_EQ(active->GetItem(1), nullptr);
  EXPECT_EQ(active->GetName(0), "Item: 77");
  EXPECT_EQ(active->GetName(5), "");
}

TEST(StorageListsTest, PurgeReleasesItemsBelowTheThresholdAndCountsOneChange) {
  auto active = MakeRef<TActiveList>();
  for (int32_t usage : {0, 2, 0, 1}) {
    // The resource repeats the usage, so the survivors can be recognised after their indexes have
    // moved.
    active->AddItem(NewItem(usage));
    active->GetItem(active->GetCount() - 1)->UsageCount = usage;
  }
  // Items with a usage below 1 go: {0, 2, 0, 1} becomes {2, 1}, in the same order, and two
  // removals count as one change.
  active->Purge(1);
  ASSERT_EQ(active->GetCount(), 2);
  EXPECT_EQ(ResourceAt(*active, 0), 2);
  EXPECT_EQ(ResourceAt(*active, 1), 1);
  EXPECT_EQ(active->GetChangeCount(), 1);
  active->Purge(1);
  EXPECT_EQ(active->GetChangeCount(), 1);
}

TEST(StorageListsTest, AddUsageGoesThroughSetUsageCount) {
  class TCountingItem : public TTestItem {
   public:
    using TTestItem::TTestItem;
    void SetUsageCount(int32_t value) override {
      ++Calls;
      TTestItem::SetUsageCount(value);
    }
    int32_t Calls = 0;
  };
  auto active = MakeRef<TActiveList>();
  auto item = MakeRef<TCountingItem>(1);
  // The reference is moved into the list below; this plain pointer stays valid only as long as the
  // list holds the item.
  TCountingItem* raw = item.get();
  active->AddItem(std::move(item));
  active->AddUsage(0, 3);
  active->AddUsage(0, -1);
  // Index 1 is past the end, so neither the count nor the number of calls changes.
  active->AddUsage(1, 5);
  EXPECT_EQ(raw->UsageCount, 2);
  EXPECT_EQ(raw->Calls, 2);
  // Called on the item itself, AddUsage changes the count directly, 2 + 4 = 6, and the override is
  // not reached.
  raw->AddUsage(4);
  EXPECT_EQ(raw->UsageCount, 6);
  EXPECT_EQ(raw->Calls, 2);
}

TEST(StorageListsTest, RememberedCatalogueLookupNeverAnswersAStaleIndex) {
  auto choices = MakeRef<TChoiceList>();
  // An ID of 0 in an empty list must not be mistaken for a remembered answer.
  EXPECT_EQ(choices->IndexOfID(0), kNoItemRef);
  choices->Add(NewItem(1, 5));
  choices->Add(NewItem(2, 7));
  EXPECT_EQ(choices->IndexOfID(7), 1);
  EXPECT_EQ(choices->IndexOfID(7), 1);

  // A concrete server edits the list directly: the remembered index 1 no
  // longer holds ID 7.
  choices->Items.Extract(0)->Release();
  EXPECT_EQ(choices->IndexOfID(7), 0);
  // Insert takes a plain pointer, so Detach gives up the reference without releasing it and the
  // list becomes its owner. The IDs are now {9, 7}.
  choices->Items.Insert(0, NewItem(3, 9).Detach());
  EXPECT_EQ(choices->IndexOfID(7), 1);
  choices->Items.Extract(1)->Release();
  EXPECT_EQ(choices->IndexOfID(7), kNoItemRef);

  // After Clear and reloading, a known ID is searched again.
  choices->Clear();
  EXPECT_EQ(choices->GetChangeCount(), 1);
  EXPECT_EQ(choices->IndexOfID(9), kNoItemRef);
  choices->Add(NewItem(4, 1));
  choices->Add(NewItem(5, 9));
  // ID 9 was at index 0 before the reload and is at 1 now, so an old position would be wrong.
  EXPECT_EQ(choices->IndexOfID(9), 1);
}

TEST(StorageListsTest, ItemsAreReleasedWithTheList) {
  auto item = MakeRef<TTestItem>(1);
  {
    auto active = MakeRef<TActiveList>();
    active->AddItem(TRef<TStorageItem>(item.get()));
    // Count reads 1 with two holders, item and the list, and 0 once only item is left.
    EXPECT_EQ(item->Count(), 1);
  }
  EXPECT_EQ(item->Count(), 0);
}

TEST(StorageItemTest, CopyStateCopiesUsageListIndexAndID) {
  auto source = MakeRef<TTestItem>(1, 42);
  source->UsageCount = 3;
  source->ListIndex = 2;
  source->SaveMark = 9;
  auto target = MakeRef<TTestItem>(2);
  source->CopyStateTo(*target);
  EXPECT_EQ(target->UsageCount, 3);
  EXPECT_EQ(target->ListIndex, 2);
  EXPECT_EQ(target->GetID(), 42);
  // SaveMark is not part of the copied state, so the 9 stays behind.
  EXPECT_EQ(target->SaveMark, 0);
}

}  // namespace
}  // namespace zn
