/*
 * Checks how a global server's catalogue and the active list of its attached local server work
 * together. The fixture fills a catalogue and attaches one local server, so a call on the global
 * server that concerns active items reaches that local server's list, and finds nothing once it is
 * detached. References come in two forms: a plain number is an index in the active list, while
 * MakeChoiceRef marks a catalogue index. Using a catalogue reference copies the item into the
 * active list and yields its plain index. Usage counts decide what purging and renumbering keep,
 * and change counters decide when a remembered resolution is dropped.
 */
#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "foundation/resources/base_global_server.h"
#include "foundation/resources/local_server.h"
#include "resource_server_fakes.h"

namespace zn {
namespace {

using test::NewItem;
using test::TTestGlobalServer;
using test::TTestItem;

// A colour-like server with catalogue items (resource, ID) (10, 500),
// (11, 501), (12, 502) and one document's local server attached.
class ResourceServersTest : public ::testing::Test {
 protected:
  // Activate must follow CreateLocalServer: a new local server is not attached by itself, and
  // without an attached one the global server has no active list.
  ResourceServersTest() {
    for (int32_t i = 0; i < 3; ++i) server_->AddChoice(NewItem(10 + i, 500 + i));
    local_ = server_->CreateLocalServer();
    local_->Activate();
  }
  // The attached local server was created with a reference to the global server, which in turn
  // counts a reference on it while it is attached. ClearServer therefore runs in the destructor
  // body, before the two members give up their own references.
  ~ResourceServersTest() override { server_->ClearServer(); }

  // Appends items with these usage counts to the local server's list.
  void AddUsedItems(std::initializer_list<int32_t> usages) {
    for (int32_t usage : usages) {
      // The resource is 100 plus the current count, so each added item differs from its neighbours
      // and from catalogue resources 10 to 12. No lookup by equality can then land on one of them
      // by accident. The ID is left at 0 for the list to assign.
      const int32_t index = local_->GetActiveList()->AddItem(NewItem(100 + local_->GetCount()));
      local_->GetItem(index)->UsageCount = usage;
    }
  }
  // Reads through local_ and not through the global server, so the counts stay visible after a
  // detach.
  std::vector<int32_t> Usages() const {
    std::vector<int32_t> usages;
    for (int32_t i = 0; i < local_->GetCount(); ++i) usages.push_back(local_->GetItem(i)->UsageCount);
    return usages;
  }

  // The flag true makes CreateLocalServer return a server; with false it would return null and the
  // constructor could not go on.
  TRef<TTestGlobalServer> server_ = MakeRef<TTestGlobalServer>(kColorServerID, true);
  TRef<TLocalServer> local_;
};

TEST_F(ResourceServersTest, IndexOfIDPrefersActiveItemsThenCatalogueWithFlag) {
  EXPECT_EQ(server_->IndexOfID(501), MakeChoiceRef(1));
  server_->ActivateChoice(1);
  // ID 501 now exists twice, in the catalogue at index 1 and as the active copy at index 0. The
  // active one wins, so the answer carries no catalogue flag.
  EXPECT_EQ(server_->IndexOfID(501), 0);
  EXPECT_EQ(server_->IndexOfID(999), kNotFoundRef);

  local_->Detach();
  EXPECT_EQ(server_->GetActiveList(), nullptr);
  // The active copy still exists in local_, but it is out of reach once detached, so the lookup
  // falls back to the catalogue reference.
  EXPECT_EQ(server_->IndexOfID(501), MakeChoiceRef(1));
  EXPECT_EQ(server_->IndexOfID(0), kNotFoundRef);
}

TEST_F(ResourceServersTest, ActivatingTwiceGivesOneItemAndCatalogueCopiesKeepTheirIDs) {
  // Resource 12 equals the third catalogue item, but this object has no ID. Equality compares the
  // resource alone, so the catalogue item is found and its copy brings ID 502 along.
  auto equalToCatalogue = MakeRef<TTestItem>(12);
  const int32_t index = server_->ActivateItem(equalToCatalogue.get());
  EXPECT_EQ(index, 0);
  EXPECT_EQ(server_->ActivateItem(equalToCatalogue.get()), index);
  EXPECT_EQ(server_->ActivateChoice(2), index);
  ASSERT_EQ(server_->GetActiveCount(), 1);
  EXPECT_EQ(server_->GetActiveItem(0)->GetID(), 502);
  // The active list holds a copy: a change to the used item must not reach the catalogue object.
  EXPECT_NE(server_->GetActiveItem(0), server_->GetChoiceItem(2));

  auto fresh = MakeRef<TTestItem>(99);
  EXPECT_EQ(server_->ActivateItem(fresh.get()), 1);
  // Nothing equals resource 99, so the item gets a new ID. The copy with ID 502 lies below
  // kItemIDBase and did not raise the counter, which gives base + 1.
  EXPECT_EQ(server_->GetActiveItem(1)->GetID(), kItemIDBase + 1);
  EXPECT_EQ(server_->FindActiveItem(fresh.get()), 1);
  EXPECT_EQ(server_->FindChoiceItem(fresh.get()), kNoItemRef);
  EXPECT_EQ(server_->IndexOfActiveID(502), 0);
  EXPECT_EQ(server_->IndexOfChoiceID(502), 2);
}

TEST_F(ResourceServersTest, WithoutActiveListActiveOperationsFindNothing) {
  local_->Detach();
  auto item = MakeRef<TTestItem>(10);
  struct Case {
    int32_t got, expected;
  };
  // Each call in the braces runs before the first comparison. Only the last case has a non-zero ID
  // to report, because a catalogue reference needs no active list.
  for (const Case& c :
       {Case{server_->GetActiveCount(), 0}, Case{server_->ActivateItem(item.get()), kNoItemRef},
        Case{server_->ActivateChoice(0), kNoItemRef}, Case{server_->FindActiveItem(item.get()), kNoItemRef},
        Case{server_->IndexOfActiveID(500), kNoItemRef}, Case{server_->GetActiveChangeCount(), 0},
        Case{server_->GetItemID(0), 0}, Case{server_->GetItemID(MakeChoiceRef(1)), 501}})
    EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(server_->GetActiveItem(0), nullptr);
  EXPECT_EQ(server_->GetActiveName(0), "");
  // These three calls have no result to compare; it is enough that they return without an active
  // list to work on.
  server_->AddUsage(0, 1);
  server_->PurgeUnused(1);
  server_->ActiveChanged();
  EXPECT_EQ(server_->GetChoiceName(1), "Item: 501");
  EXPECT_EQ(server_->GetChoiceName(3), "");
}

TEST_F(ResourceServersTest, ChangeCountersFollowTheirLists) {
  server_->ActiveChanged();
  server_->ChoiceChanged();
  server_->ChoiceChanged();
  EXPECT_EQ(server_->GetActiveChangeCount(), 1);
  EXPECT_EQ(server_->GetChoiceChangeCount(), 2);
  // Clearing the catalogue counts as one change, however many items go: 2 becomes 3.
  server_->ClearChoices();
  EXPECT_EQ(server_->GetChoiceCount(), 0);
  EXPECT_EQ(server_->GetChoiceChangeCount(), 3);
}

TEST_F(ResourceServersTest, AttachingSwitchesLocalServerAndActiveList) {
  TRef<TLocalServer> other = server_->CreateLocalServer();
  EXPECT_EQ(other->GetID(), kColorServerID);
  EXPECT_EQ(server_->GetCurrentLocal(), local_.get());
  EXPECT_EQ(server_->GetActiveList(), local_->GetActiveList());
  const int32_t localCount = local_->Count();

  other->Activate();
  EXPECT_EQ(server_->GetCurrentLocal(), other.get());
  EXPECT_EQ(server_->GetActiveList(), other->GetActiveList());
  // Switching gives back the reference the global server held on the former local server, hence
  // one less.
  EXPECT_EQ(local_->Count(), localCount - 1);

  local_->Detach();  // not the attached one: nothing happens
  EXPECT_EQ(server_->GetCurrentLocal(), other.get());
  other->Detach();
  EXPECT_EQ(server_->GetCurrentLocal(), nullptr);
  EXPECT_EQ(server_->GetActiveList(), nullptr);
}

TEST_F(ResourceServersTest, ChangeReferenceMovesOneUse) {
  AddUsedItems({1, 0});
  int32_t ref = kNoItemRef;
  // The reference held no item before, so nothing is taken away and only item 1 gains a use: {1,
  // 0} becomes {1, 1}.
  EXPECT_TRUE(local_->ChangeReference(ref, 1));
  EXPECT_EQ(ref, 1);
  EXPECT_EQ(Usages(), (std::vector<int32_t>{1, 1}));
  // Setting the same reference again reports no change and must not count the use twice.
  EXPECT_FALSE(local_->ChangeReference(ref, 1));
  EXPECT_EQ(Usages(), (std::vector<int32_t>{1, 1}));

  // The catalogue reference is first turned into an active copy at index 2, and the caller's
  // reference receives that plain index. The use then moves from item 1 to item 2.
  EXPECT_TRUE(local_->ChangeReference(ref, MakeChoiceRef(2)));
  EXPECT_EQ(ref, 2);
  EXPECT_EQ(local_->GetItem(2)->GetID(), 502);
  EXPECT_EQ(Usages(), (std::vector<int32_t>{1, 0, 1}));

  // A reference to nothing is stored as it is; the old item loses its use and no other gains one.
  EXPECT_TRUE(local_->ChangeReference(ref, kNotFoundRef));
  EXPECT_EQ(ref, kNotFoundRef);
  EXPECT_EQ(Usages(), (std::vector<int32_t>{1, 0, 0}));
  EXPECT_TRUE(local_->ChangeReference(ref, 0));
  EXPECT_EQ(Usages(), (std::vector<int32_t>{2, 0, 0}));
}

TEST_F(ResourceServersTest, ResolveReferenceRemembersUntilAListCountsAChange) {
  AddUsedItems({1});
  EXPECT_EQ(local_->ResolveReference(MakeChoiceRef(1)), 1);
  // The second answer must be the same copy; a further append would make the count 3.
  EXPECT_EQ(local_->ResolveReference(MakeChoiceRef(1)), 1);
  EXPECT_EQ(local_->GetCount(), 2);

  // Purging the unused copy counts a change, so the reference is resolved
  // anew rather than answered with the gone index.
  local_->PurgeUnused();
  // Only the item with usage 1 survives; the resolved copy was never given a use.
  EXPECT_EQ(local_->GetCount(), 1);
  EXPECT_EQ(local_->ResolveReference(MakeChoiceRef(1)), 1);
  EXPECT_EQ(local_->GetCount(), 2);

  server_->ClearChoices();
  // The copy still sits at active index 1, but clearing the catalogue counted a change, so the
  // remembered answer no longer holds and catalogue index 1 is gone.
  EXPECT_EQ(local_->ResolveReference(MakeChoiceRef(1)), kNoItemRef);
}

TEST_F(ResourceServersTest, ValidateReferenceResolvesCatalogueReferences) {
  AddUsedItems({1});
  struct Case {
    int32_t ref;
    bool valid;
    int32_t after;
  };
  // The cases share one list and their order matters. Index 1 is invalid only until
  // MakeChoiceRef(0) appends a copy there. A catalogue index past the end, such as 7, is reset to
  // kNoItemRef, whereas kNotFoundRef stays what it was.
  for (const Case& c : {Case{0, true, 0}, Case{1, false, 1}, Case{MakeChoiceRef(0), true, 1},
                        Case{MakeChoiceRef(7), false, kNoItemRef}, Case{kNoItemRef, false, kNoItemRef},
                        Case{kNotFoundRef, false, kNotFoundRef}}) {
    int32_t ref = c.ref;
    EXPECT_EQ(local_->ValidateReference(ref), c.valid) << c.ref;
    EXPECT_EQ(ref, c.after) << c.ref;
  }
}

TEST_F(ResourceServersTest, RenumberGivesUsedItemsConsecutiveListIndexes) {
  AddUsedItems({2, 0, 1});
  // Only items with a use are numbered: usages {2, 0, 1} give list indexes 0, -1 and 1, and the
  // result is the number of used items.
  EXPECT_EQ(local_->Renumber(), 2);
  EXPECT_EQ(local_->GetItem(0)->ListIndex, 0);
  EXPECT_EQ(local_->GetItem(1)->ListIndex, -1);
  EXPECT_EQ(local_->GetItem(2)->ListIndex, 1);
  EXPECT_EQ(local_->GetUsedCount(), 2);
}

TEST_F(ResourceServersTest, PurgeUnusedRemovesUnusedItemsAndCountsOneChange) {
  AddUsedItems({0, 3, -1, 0});
  local_->PurgeUnused();
  // A negative count is treated as unused too, so only the item with usage 3 stays.
  EXPECT_EQ(Usages(), (std::vector<int32_t>{3}));
  EXPECT_EQ(server_->GetActiveChangeCount(), 1);
  local_->PurgeUnused();
  // A purge that removes nothing counts no change, so remembered references stay usable.
  EXPECT_EQ(server_->GetActiveChangeCount(), 1);
}

TEST_F(ResourceServersTest, ClearDetachesAndReleasesEveryItem) {
  AddUsedItems({5, 0});
  local_->Clear();
  // Unlike a purge, Clear also drops the item that still has 5 uses.
  EXPECT_EQ(local_->GetCount(), 0);
  EXPECT_EQ(server_->GetCurrentLocal(), nullptr);
}

TEST_F(ResourceServersTest, CopyItemsFromCopiesOrSharesKeepingIDsAndUsage) {
  AddUsedItems({4});
  local_->GetActiveList()->AddItem(NewItem(7, kItemIDBase + 30));
  TRef<TLocalServer> copied = server_->CreateLocalServer();
  TRef<TLocalServer> shared = server_->CreateLocalServer();
  copied->CopyItemsFrom(*local_, true);
  shared->CopyItemsFrom(*local_, false);
  ASSERT_EQ(copied->GetCount(), 2);
  // With true the target owns separate copies; with false both lists hold the very same objects,
  // so a usage change in one would show in the other.
  EXPECT_NE(copied->GetItem(0), local_->GetItem(0));
  EXPECT_EQ(shared->GetItem(0), local_->GetItem(0));
  for (const TLocalServer* target : {copied.get(), shared.get()}) {
    EXPECT_EQ(target->GetItem(0)->UsageCount, 4);
    EXPECT_EQ(target->GetItem(1)->GetID(), kItemIDBase + 30);
    // The ID counter has to follow the highest ID taken over, or the next new item could receive
    // an ID already in the list.
    EXPECT_EQ(target->GetActiveList()->LastID, kItemIDBase + 30);
  }
}

TEST_F(ResourceServersTest, UsageOfNoItemIsNeverCounted) {
  AddUsedItems({1});
  // Neither special value, nor index 1 just past the end, nor a catalogue reference names an
  // active item, so the only count stays 1.
  for (int32_t index : {kNoItemRef, kNotFoundRef, 1, MakeChoiceRef(0)}) local_->AddUsage(index, 1);
  EXPECT_EQ(Usages(), (std::vector<int32_t>{1}));
  // The global server passes the use on to the attached local list: 1 + 2 = 3.
  server_->AddUsage(0, 2);
  EXPECT_EQ(Usages(), (std::vector<int32_t>{3}));
}

TEST(LocalServerTest, WithoutServerNothingResolvesOrAttaches) {
  auto local = MakeRef<test::TTestLocalServer>(nullptr);
  EXPECT_EQ(local->ResolveReference(MakeChoiceRef(0)), kNoItemRef);
  local->Activate();
  local->Detach();
  // The active list is empty, so item ID 1 has no index and there is nothing to translate.
  EXPECT_EQ(local->TranslateData(TDataInt(test::kTestPropID, 1)), nullptr);
}

TEST(LocalServerTest, BaseTranslatesNothing) {
  class TPlainLocal : public test::TTestLocalServer {
   public:
    using TTestLocalServer::TTestLocalServer;
    // Skips the translation of the test class and calls the base one directly.
    std::unique_ptr<TData> TranslateData(const TData& data) override { return TLocalServer::TranslateData(data); }
  };
  auto local = MakeRef<TPlainLocal>(nullptr);
  // An item with ID 9 is present so that the test class would have answered with index 0. A null
  // result can then only come from the base.
  local->GetActiveList()->AddItem(NewItem(1, 9));
  EXPECT_EQ(local->TranslateData(TDataInt(test::kTestPropID, 9)), nullptr);
}

}  // namespace
}  // namespace zn
